/*
 * Builds the technical report from one query whose rows repeat the project's data and add one
 * TempMemoria line each. The project's own values come from the first row, while lines() picks out
 * the report lines that feed the load summary, the power factor and the branch table. fixedPages()
 * and branchPages() split the page count between them, and drawPage uses the same split to choose
 * between a share of the five sections and a page of the table. Sections are measured before they
 * are drawn, so their type can shrink until a column fits.
 */
#include "documents/rptMemoria.h"

#include "documents/PageCount.h"
#include "platform/NumberText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {
// Must equal the number of sections that sections() pushes: drawPage cuts its list by this figure,
// and a larger one would run past the end.
constexpr int kSections = 5;

QString value(const Row& r, const char* column) { return documentNumber(r, QLatin1String(column)); }

// An empty value stays empty, so a missing figure does not print as a unit on its own.
QString withUnit(const QString& v, const QString& unit) {
  return v.isEmpty() ? QString() : v + QLatin1Char(' ') + unit;
}

// A missing column or a null gives an empty text rather than a zero, which withUnit then leaves
// without a unit.
QString twoDecimals(const Row& r, const char* column) {
  if (!r.hasColumn(QLatin1String(column)) || r.isNull(QLatin1String(column))) return QString();
  return NumberText::fixed(r.number(QLatin1String(column)), 2);
}

// Indexed by a report line's Tipo: 0 is the general supply line, 5 the dwellings.
const std::array<QString, 6> kClassNames = {QStringLiteral("Línea general de alimentación"),
                                            QStringLiteral("Servicios comunes"),
                                            QStringLiteral("Aparcamientos"),
                                            QStringLiteral("Locales comerciales"),
                                            QStringLiteral("Locales industriales"),
                                            QStringLiteral("Viviendas")};

// The branch table's columns, their widths in the page's units (2730 in
// all, the page's width inside the margins): each holds its heading in bold
// and its longest value, at the smallest type at most on two lines.
struct Column {
  // May hold line breaks; drawn through fromUtf8 because of its accents and symbols.
  const char* header;
  const char* column;
  // A share rather than a fixed size: drawBranchTable scales the widths so that their sum fills
  // the table.
  double width;
  int decimals;  // -1: as it stands
};
// Column order on the page is the order here. The widths add up to 2640, so the 330 of the first
// column gives it an eighth of the table. Dato1 is also looked for by name when drawing, to label
// the general line, and Dato1 and Dato11 to align their text left.
const Column kColumns[] = {
    {"Designación", "Dato1", 330, -1},
    {"Potencia\n(kW)", "Dato3", 120, 2},
    {"cos φ", "Dato4", 90, 2},
    {"Intens.\n(A)", "Dato5", 100, 2},
    {"Sección\n(mm²)", "Dato6", 150, -1},
    {"Long.\n(m)", "Dato7", 90, -1},
    {"Momento\n(kW·m)", "Dato8", 130, 2},
    {"c.d.t.\nparcial %", "Dato9", 110, 2},
    {"c.d.t.\ntotal %", "Dato10", 110, 2},
    {"Tipo de cable", "Dato11", 230, -1},
    {"Aislam.\n(V)", "Dato12", 100, -1},
    {"Sin\ntubo", "Dato13", 70, -1},
    {"Tubo\nempotr.\n(mm)", "Dato14", 110, -1},
    {"Tubo\nsuperf.\n(mm)", "Dato15", 110, -1},
    {"Enterr.\n(m)", "Dato16", 100, -1},
    {"Aislam.\ninstal.", "Dato17", 100, -1},
    {"Neutro\n(mm²)", "Dato18", 100, -1},
    {"Protec.\n(mm²)", "Dato19", 100, -1},
    {"Protec-\nción (A)", "Dato20", 100, -1},
    {"Diferencial", "Dato21", 190, -1},
    {"Superf.\n(m²)", "Dato22", 100, -1},
};
}  // namespace

// The left joins keep the project's row even when it has no second record or no report lines. The
// subquery counts the project's lines of Tipo 5 and looks up the coefficient for that number; with
// no matching row it yields null, and sections() then works the coefficient out by formula. The
// ordering by orden is what puts the branch table's rows in sequence.
QString rptMemoria::recordSource() const {
  return QStringLiteral(
      "SELECT *, (SELECT coefsimultaneidad FROM coeficiente WHERE numviviendas = "
      "(SELECT COUNT(*) FROM TempMemoria AS t WHERE t.IdVuv = DadesVUV.idlga AND t.Tipo = 5) "
      "ORDER BY rowid LIMIT 1) AS coefviviendas "
      "FROM DadesVUV LEFT JOIN DadesVUV2 ON DadesVUV2.idlga = DadesVUV.idlga "
      "LEFT JOIN TempMemoria ON DadesVUV.idlga = TempMemoria.IdVuv "
      "WHERE DadesVUV.idlga = ? ORDER BY TempMemoria.orden");
}

// A project without report lines still gives one row through the left join, with orden null; that
// row is left out here. The pointers lead into data(), so they must not be kept once those rows
// change.
std::vector<const Row*> rptMemoria::lines() const {
  std::vector<const Row*> out;
  for (const Row& r : data())
    if (r.hasColumn(QStringLiteral("orden")) && !r.isNull(QStringLiteral("orden")))
      out.push_back(&r);
  return out;
}

// Rounds up, with at least one page even for an empty table. At 22 rows a page, 22 lines take one
// page, 23 take (23 + 21) / 22 = 2, and none gives 0, raised to 1.
int rptMemoria::branchPages() const {
  const int n = static_cast<int>(lines().size());
  return std::max(1, (n + kBranchRowsPerPage - 1) / kBranchRowsPerPage);
}

// pageNumber(0) - 1 is the number of pages before this report. With a total of 11, a first page
// numbered 4 and 3 branch pages, 11 - 3 - 3 = 5 fixed pages remain. The lower bound keeps drawPage
// from dividing by zero, the upper one gives each fixed page at least one section.
int rptMemoria::fixedPages() const {
  const int left = totalPages() - (pageNumber(0) - 1) - branchPages();
  return std::clamp(left, 1, kSections);
}

// The order of the pushes is the printed order, since drawPage and drawSections take consecutive
// stretches of the list.
std::vector<rptMemoria::Section> rptMemoria::sections() const {
  const Row& r = firstRow();
  std::vector<Section> out;

  Section project{QStringLiteral("Memoria técnica de la instalación de enlace"), {}};
  // Where two values share a line, simplified() drops the stray space left by an empty half, and
  // the filter on non-blank text prints the slash only when both numbers are there.
  project.lines = {
      {QStringLiteral("Proyecto nº"), value(r, "idlga")},
      {QStringLiteral("Referencia"), value(r, "etiquetalga")},
      {QStringLiteral("Fecha"), value(r, "fechalga")},
      {QStringLiteral("Titular"), ownerText(r)},
      {QStringLiteral("NIF del titular"), value(r, "dnititular")},
      {QStringLiteral("Domicilio del titular"), ownerAddressText(r)},
      {QStringLiteral("Emplazamiento"), siteText(r)},
      {QStringLiteral("Técnico"), technicianText(r)},
      {QStringLiteral("Carné / categoría"),
       (value(r, "numcarnet") + QStringLiteral(" ") + value(r, "categoriatecnic")).simplified()},
      {QStringLiteral("Empresa instaladora"), companyText(r)},
      {QStringLiteral("NIF / nº de registro"),
       QStringList{value(r, "nifempre"), value(r, "reicempre")}
           .filter(QRegularExpression(QStringLiteral("\\S")))
           .join(QStringLiteral(" / "))},
      {QStringLiteral("Domicilio de la empresa"), companyAddressText(r)},
      {QStringLiteral("Teléfono / correo"),
       (value(r, "telfempre") + QStringLiteral(" ") + value(r, "emailempre")).simplified()},
  };
  out.push_back(project);

  // Load per supply class, from the report lines.
  std::array<int, 6> count{};
  // Six places so that Tipo serves as the index directly; the printed classes are 1 to 5.
  std::array<double, 6> power{};
  for (const Row* line : lines()) {
    const int kind = line->whole(QStringLiteral("Tipo"));
    // Leaves out the general supply line (Tipo 0), whose power would otherwise be mixed with the
    // supplies', and keeps unknown kinds from indexing outside the arrays.
    if (kind < 1 || kind > 5) continue;
    ++count[static_cast<size_t>(kind)];
    power[static_cast<size_t>(kind)] += line->number(QStringLiteral("Dato3"));
  }
  Section building{QStringLiteral("Datos generales del edificio y previsión de cargas"), {}};
  building.lines = {
      {QStringLiteral("Características del edificio"), value(r, "caractedifici")},
      {QStringLiteral("Plantas / viviendas por planta"),
       QStringList{value(r, "numplantes"), value(r, "vivendesplanta")}.join(QStringLiteral(" / "))},
      {QStringLiteral("Tensión de suministro"), value(r, "tensioprincipal")},
  };
  // Classes without supplies are listed too, with a count of 0, so the block keeps the same five
  // lines for every building.
  for (size_t c = 1; c <= 5; ++c)
    building.lines.push_back(
        {kClassNames[c],
         QStringLiteral("%1 %2, %3 kW")
             .arg(count[c])
             .arg(count[c] == 1 ? QStringLiteral("suministro") : QStringLiteral("suministros"))
             .arg(NumberText::fixed(power[c], 2))});
  // The dwellings count in the total with their simultaneity coefficient:
  // the mean load of a dwelling times the coefficient of their number.
  const int dwellings = count[5];
  // Without dwellings there is no mean load to take, and the division below would be by zero.
  if (dwellings > 0) {
    // The table's coefficient goes first. Where the query found none, it is worked out from the
    // number of dwellings: 25 give 15.3 + 4 × 0.5 = 17.3.
    const double coefficient =
        r.hasColumn(QStringLiteral("coefviviendas")) && !r.isNull(QStringLiteral("coefviviendas"))
            ? r.number(QStringLiteral("coefviviendas"))
            : 15.3 + (dwellings - 21) * 0.5;
    building.lines.push_back(
        {QStringLiteral("Coeficiente de simultaneidad (ITC-BT-10)"), documentNumber(coefficient)});
    // Prints the whole calculation, not just its result: 25 dwellings adding up to 230 kW have a
    // mean of 9.2 kW, and 9.2 × 17.3 = 159.16 kW.
    building.lines.push_back({QStringLiteral("Carga de las viviendas"),
                              QStringLiteral("%1 kW / %2 × %3 = %4 kW")
                                  .arg(NumberText::fixed(power[5], 2))
                                  .arg(dwellings)
                                  .arg(documentNumber(coefficient))
                                  .arg(NumberText::fixed(power[5] / dwellings * coefficient, 2))});
  }
  // Read from the project's record, not added up from the class lines above, so a change to that
  // summing does not alter this figure.
  building.lines.push_back({QStringLiteral("Potencia total prevista"),
                            withUnit(twoDecimals(r, "potenciatotal"), QStringLiteral("kW"))});
  building.lines.push_back({QStringLiteral("Potencia máxima admisible"),
                            withUnit(value(r, "maxadmissible"), QStringLiteral("kW"))});
  out.push_back(building);

  Section head{QStringLiteral("Cabecera de la instalación"), {}};
  head.lines = {
      {QStringLiteral("Caja general de protección"),
       QStringLiteral("CGP-") + value(r, "cgpesquema")},
      {QStringLiteral("Intensidad de la base"),
       withUnit(value(r, "cgpinbase"), QStringLiteral("A"))},
      {QStringLiteral("Fusibles"), withUnit(value(r, "cgpincartiux"), QStringLiteral("A"))},
      {QStringLiteral("Interruptor general de maniobra"),
       withUnit(value(r, "igmin"), QStringLiteral("A"))},
      {QStringLiteral("Poder de corte"), withUnit(value(r, "podertall"), QStringLiteral("kA"))},
      {QStringLiteral("Línea de enlace con tierra"),
       withUnit(value(r, "terra"), QStringLiteral("mm²"))},
      {QStringLiteral("Electrodos"),
       electrodesText(value(r, "tipusterra"), value(r, "canttipus"), value(r, "electrodes"))},
      {QStringLiteral("Resistencia medida"),
       withUnit(value(r, "valormedicion"), QStringLiteral("Ω"))},
      {QStringLiteral("Contadores: tipo"), value(r, "tipuscontadors")},
      {QStringLiteral("Contadores: ubicación"), value(r, "emplazacontadors")},
      {QStringLiteral("Contadores: emplazamiento"), value(r, "situacontadors")},
      {QStringLiteral("Acometida"), value(r, "tipusescomesa")},
  };
  out.push_back(head);

  // The general supply line's own report line carries its power factor.
  QString cosPhi;
  // Tipo 0 marks that line, as in drawBranchTable. Without one the text stays empty, and should
  // there be several the last one counts.
  for (const Row* line : lines())
    if (line->whole(QStringLiteral("Tipo")) == 0)
      cosPhi = NumberText::fixed(line->number(QStringLiteral("Dato4")), 2);
  const double drop = r.hasColumn(QStringLiteral("caigudaparcialtotal"))
                          ? r.number(QStringLiteral("caigudaparcialtotal"))
                          : 0;
  // A limit of 0 stands for no limit known, and no verdict is given then.
  const double limit = r.hasColumn(QStringLiteral("caigudatensiolga"))
                           ? r.number(QStringLiteral("caigudatensiolga"))
                           : 0;
  // The 1e-9 absorbs rounding in the stored figures, so a drop equal to the limit still complies:
  // 0.5 against 0.5 passes, 0.51 does not. When the verdict stays empty, trimmed() removes the
  // space left before it.
  QString verdict;
  if (limit > 0)
    verdict = drop <= limit + 1e-9 ? QStringLiteral("cumple") : QStringLiteral("NO cumple");
  Section line{QStringLiteral("Línea general de alimentación"), {}};
  line.lines = {
      {QStringLiteral("Potencia de cálculo"),
       withUnit(twoDecimals(r, "potenciatotal"), QStringLiteral("kW"))},
      {QStringLiteral("Factor de potencia"), cosPhi},
      {QStringLiteral("Intensidad de cálculo"),
       withUnit(twoDecimals(r, "intensitattotal"), QStringLiteral("A"))},
      {QStringLiteral("Fusible"), withUnit(value(r, "cgpincartiux"), QStringLiteral("A"))},
      {QStringLiteral("Sección"), value(r, "secciototal")},
      {QStringLiteral("Tipo de cable"), value(r, "tipuscabletotal")},
      {QStringLiteral("Tensión de aislamiento"),
       withUnit(value(r, "tensionominalaillamenttotal"), QStringLiteral("V"))},
      {QStringLiteral("Diámetro del tubo"),
       withUnit(value(r, "diametretubtotal"), QStringLiteral("mm"))},
      {QStringLiteral("Longitud"), withUnit(value(r, "longituttotal"), QStringLiteral("m"))},
      {QStringLiteral("Momento eléctrico"),
       withUnit(value(r, "momenttotal"), QStringLiteral("kW·m"))},
      {QStringLiteral("Caída de tensión"),
       QStringLiteral("%1 % (límite %2 %) %3")
           .arg(twoDecimals(r, "caigudaparcialtotal"), NumberText::plain(limit), verdict)
           .trimmed()},
      {QStringLiteral("Neutro / protección"),
       QStringLiteral("%1 / %2 mm²")
           .arg(value(r, "conducteneutretotal"), value(r, "conducteprotectotal"))},
  };
  out.push_back(line);

  Section remarks{QStringLiteral("Normativa y observaciones"), {}};
  remarks.lines = {
      {QStringLiteral("Reglamento"), QStringLiteral("REBT, RD 842/2002: ITC-BT-12 a ITC-BT-17")},
      {QStringLiteral("Caja general de protección"), QStringLiteral("ITC-BT-13")},
      {QStringLiteral("Línea general de alimentación"), QStringLiteral("ITC-BT-14")},
      {QStringLiteral("Derivaciones individuales"), QStringLiteral("ITC-BT-15")},
      {QStringLiteral("Contadores"), QStringLiteral("ITC-BT-16")},
      {QStringLiteral("Observaciones"), value(r, "observacions")},
  };
  // A budget is printed only when one was given: none shows as 0.
  const bool budget = r.hasColumn(QStringLiteral("pressupost")) &&
                      !r.isNull(QStringLiteral("pressupost")) &&
                      r.number(QStringLiteral("pressupost")) != 0;
  // Inserted before the last entry, so that the remarks still close the section.
  if (budget)
    remarks.lines.insert(
        remarks.lines.end() - 1,
        {QStringLiteral("Presupuesto"),
         NumberText::grouped(r.number(QStringLiteral("pressupost")), 2) + QStringLiteral(" €")});
  out.push_back(remarks);
  return out;
}

// Indexes below fixedPages() show sections; the rest count from 0 again as pages of the branch
// table.
void rptMemoria::drawPage(QPainter& p, int index) const {
  const int fixed = fixedPages();
  drawPageFrame(p, index, QStringLiteral("Memoria técnica"));
  p.setPen(QPen(Qt::black, 3));
  if (index < fixed) {
    const auto all = sections();
    // The sections shared out over the fixed pages, in order.
    const int from = index * kSections / fixed;
    // Integer division shares the five sections without gap or overlap, as each page ends where
    // the next begins. Two fixed pages take sections 0 to 1 and 2 to 4, three take one, two and
    // two, and a single page takes all five.
    const int to = (index + 1) * kSections / fixed;
    drawSections(p, std::vector<Section>(all.begin() + from, all.begin() + to));
  } else {
    drawBranchTable(p, index - fixed);
  }
}

// The 0.42 and 0.58 shares and the 20 units between label and value must match those in
// drawSections, or text would be measured at one width and wrapped at another. The boxes are made
// very tall so that height never limits the measurement.
std::vector<double> rptMemoria::lineHeights(const Section& s, double width, double size) {
  const QRectF label(0, 0, width * 0.42 - 20, 1e6);
  const QRectF value(0, 0, width * 0.58, 1e6);
  const QFontMetricsF bold(font(size, true));
  const QFontMetricsF plain(font(size, false));
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  std::vector<double> heights;
  for (const auto& [l, v] : s.lines) {
    const double needed = std::max(bold.boundingRect(label, flags, l).height(),
                                   plain.boundingRect(value, flags, v).height());
    // An empty label and value still take one line of bold type. The gap grows with the type: 27
    // units at size 30.
    heights.push_back(std::max(needed, bold.height()) + 0.9 * size);
  }
  return heights;
}

void rptMemoria::drawSections(QPainter& p, const std::vector<Section>& list) const {
  // Also keeps the column count below from being 0, by which the width is divided.
  if (list.empty()) return;
  // Down to 50 units above the footer.
  const QRectF area(150, 230, kPageWidth - 300, kContentBottom - 50 - 230);
  const int n = static_cast<int>(list.size());
  // The sections in up to three columns, in order, a column taking one
  // section more where they do not share out evenly (the later columns):
  // five make one column of the project's section and two of two each.
  const int cols = std::min(n, 3);
  const double w = area.width() / cols;
  // A section alone on its page has the full width, so it gets a taller title and starts from
  // larger type.
  const double titleH = n == 1 ? 110 : 70;
  const double largest = n == 1 ? 48 : 31.5;
  int first = 0;
  for (int col = 0; col < cols; ++col) {
    const int count = n / cols + (col >= cols - n % cols ? 1 : 0);
    const std::vector<Section> column(list.begin() + first, list.begin() + first + count);
    first += count;
    const double left = area.left() + col * w + 10;
    const double width = w - 20;
    // The largest type, down to the smallest, at which the column holds
    // every line whole.
    double size = largest;
    std::vector<std::vector<double>> heights;
    // Shrinks by 8 % a pass, from 48 to 44.16 and on, and measures again each time because
    // wrapping changes with the size. The max() lands exactly on the smallest type, where the loop
    // ends whether or not the column fits. Each column settles its own size, so neighbours may
    // differ.
    for (;; size = std::max(kMinimumTypeHeight, size * 0.92)) {
      // Only the last attempt's heights may remain, since the drawing below looks them up by
      // section and line.
      heights.clear();
      double total = 0;
      for (const Section& s : column) {
        heights.push_back(lineHeights(s, width, size));
        // The fixed space of a section: 10 above the title, the title, 20 below its rule and 20
        // after the last line. These are the same steps the drawing takes, so a change to one
        // needs the other.
        total += 10 + titleH + 20 + 20;
        for (double h : heights.back()) total += h;
      }
      if (total <= area.height() || size <= kMinimumTypeHeight) break;
    }
    double y = area.top();
    for (size_t i = 0; i < column.size(); ++i) {
      const Section& s = column[i];
      const QRectF box(left, y + 10, width, area.bottom() - y - 20);
      text(p, QRectF(box.left(), box.top(), box.width(), titleH), s.title, n == 1 ? 60 : 34,
           Qt::AlignLeft | Qt::AlignVCenter, true);
      p.drawLine(QPointF(box.left(), box.top() + titleH), QPointF(box.right(), box.top() + titleH));
      const double labelW = box.width() * 0.42;
      double lineY = box.top() + titleH + 20;
      for (size_t k = 0; k < s.lines.size(); ++k) {
        const auto& [label, v] = s.lines[k];
        // Label and value share the height of the taller one, which keeps them level when either
        // wraps.
        const double lineH = heights[i][k];
        text(p, QRectF(box.left(), lineY, labelW - 20, lineH), label, size,
             Qt::AlignLeft | Qt::AlignVCenter, true);
        text(p, QRectF(box.left() + labelW, lineY, box.width() - labelW, lineH), v, size,
             Qt::AlignLeft | Qt::AlignVCenter);
        lineY += lineH;
      }
      y = lineY + 20;
    }
  }
}

// The page counts from 0 within the table, not within the report.
void rptMemoria::drawBranchTable(QPainter& p, int page) const {
  const auto all = lines();
  double total = 0;
  for (const Column& c : kColumns) total += c.width;
  const double left = 120;
  // Stretches the columns' widths to the page less 120 units on either side, the same span as the
  // header box and the row lines.
  const double scale = (kPageWidth - 240) / total;
  const double top = 260;
  // Row height follows from a full page's row count, so a part-filled last page keeps the same
  // rows and ends higher up.
  const double headerH = 150;
  // The rows end 60 units above the footer.
  const double rowH = (kContentBottom - 60 - top - headerH) / kBranchRowsPerPage;

  text(p, QRectF(left, 195, 2000, 60),
       QStringLiteral(
           "Cálculo de la línea general de alimentación y de las derivaciones individuales"),
       34, Qt::AlignLeft | Qt::AlignVCenter, true);

  double x = left;
  p.setBrush(QColor(230, 230, 230));
  p.drawRect(QRectF(left, top, kPageWidth - 240, headerH));
  // Otherwise the header's grey would carry over to shapes drawn later with this painter.
  p.setBrush(Qt::NoBrush);
  for (const Column& c : kColumns) {
    const double w = c.width * scale;
    text(p, QRectF(x + 4, top, w - 8, headerH), QString::fromUtf8(c.header), 22,
         Qt::AlignCenter | Qt::TextWordWrap, true);
    x += w;
  }

  const size_t first = static_cast<size_t>(page) * kBranchRowsPerPage;
  double y = top + headerH;
  for (size_t i = first; i < all.size() && i < first + kBranchRowsPerPage; ++i) {
    const Row& r = *all[i];
    x = left;
    // This line is set in bold and takes a fixed designation in place of its own Dato1.
    const bool general = r.whole(QStringLiteral("Tipo")) == 0;
    for (const Column& c : kColumns) {
      const double w = c.width * scale;
      // Columns with a set number of decimals use it only when there is a value; a null goes
      // through documentNumber like the unformatted columns.
      QString v;
      const QString column = QLatin1String(c.column);
      if (general && column == QLatin1String("Dato1"))
        v = QStringLiteral("VUV - Línea general");
      else if (c.decimals >= 0 && r.hasColumn(column) && !r.isNull(column))
        v = NumberText::fixed(r.number(column), c.decimals);
      else
        v = documentNumber(r, column);
      text(p, QRectF(x + 6, y, w - 12, rowH), v, 24,
           (column == QLatin1String("Dato1") || column == QLatin1String("Dato11")
                ? Qt::AlignLeft
                : Qt::AlignHCenter) |
               Qt::AlignVCenter,
           general);
      x += w;
    }
    y += rowH;
    p.drawLine(QPointF(left, y), QPointF(kPageWidth - 120, y));
  }
  // Column rules.
  x = left;
  // Drawn after the rows, because y now holds where the last one ended; with no rows the rules
  // stop at the header.
  p.drawLine(QPointF(x, top), QPointF(x, y));
  for (const Column& c : kColumns) {
    x += c.width * scale;
    p.drawLine(QPointF(x, top), QPointF(x, y));
  }
}
