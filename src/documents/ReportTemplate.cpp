/*
 * Turns a report's rows and parameters into painted pages, and builds the phrases the layouts
 * print. A caller sets rows and parameters first; render then lays out the device and drawPages
 * calls the layout's drawPage once per page and copy, under a scale that makes one unit a tenth of
 * a millimetre. Layouts call back into the helpers here: drawPageFrame for what surrounds the
 * content, text for fitting a string to its box, and the row functions for addresses and names.
 * Those functions are static and read just the row they are given, taking an absent column as
 * blank.
 */
#include "documents/ReportTemplate.h"

#include "documents/DocumentRun.h"
#include "documents/PdfStamp.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

// The frame's lower line is the top of the strip a signed copy stamps.
static_assert(ReportTemplate::kPageHeight - ReportTemplate::kFrameBottom == 10 * kSigningStripMm);

namespace {

[[noreturn]] void unknownParameter(const QString& name) {
  throw AppError(ErrorNumber::InvalidCall,
                 QStringLiteral("El informe no tiene el parámetro \"%1\"").arg(name),
                 QStringLiteral("Report"));
}

// A type named in the plural ("picas de acero-cobre", "mallas"), its first
// word in the singular: "-as" and "-os" lose their "s".  Any other word
// stays as it is ("-es" is the plural of words of either ending).
QString singular(const QString& type) {
  // With "picas de acero-cobre" the blank is at 5, so "picas" is tested and loses its last letter,
  // and the rest is put back from the blank on: "pica de acero-cobre". The test is case-sensitive,
  // so a word in capitals stays whole.
  const qsizetype blank = type.indexOf(QLatin1Char(' '));
  const qsizetype end = blank < 0 ? type.size() : blank;
  static const QRegularExpression plural(QStringLiteral("[aoáó]s$"));
  if (!plural.match(type.left(end)).hasMatch()) return type;
  return type.left(end - 1) + type.mid(end);
}
}  // namespace

bool ReportTemplate::hasParameter(const QString& name) const {
  // The list is virtual, so a layout that overrides it decides which names are accepted here and,
  // through this check, in the three methods below.
  for (const QString& known : parameterNames())
    if (known.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void ReportTemplate::clearParameter(const QString& name) {
  if (!hasParameter(name)) unknownParameter(name);
  values_.remove(name.toLower());
}

void ReportTemplate::setParameter(const QString& name, const QVariant& value) {
  if (!hasParameter(name)) unknownParameter(name);
  // Keys are stored in lower case because names are accepted in any case: "pagina" and "Pagina"
  // must reach the same value. Reading and clearing lower the name in the same way.
  values_[name.toLower()] = value;
}

QVariant ReportTemplate::parameter(const QString& name) const {
  if (!hasParameter(name)) unknownParameter(name);
  // A known parameter that was never set, or was cleared, gives an invalid QVariant rather than a
  // failure; pageNumber and totalPages then read it as 0.
  return values_.value(name.toLower());
}

const Row& ReportTemplate::firstRow() const {
  // Static, so the reference returned for a report without rows stays valid after the call. A
  // reference to a real row lasts only until setData replaces the rows.
  static const Row empty;
  return rows_.empty() ? empty : rows_.front();
}

void ReportTemplate::checkCopies(int copies) {
  if (copies < 1)
    throw AppError(ErrorNumber::InvalidCall,
                   QStringLiteral("Número de copias no válido: %1").arg(copies),
                   QStringLiteral("Report"));
}

void ReportTemplate::render(QPagedPaintDevice& device, int copies) const {
  // Checked before the layout is touched, so a bad count leaves the device as it was. drawPages
  // checks again because it can be called on its own.
  checkCopies(copies);
  layOutPage(device);
  drawPages(device, copies);
}

void ReportTemplate::layOutPage(QPagedPaintDevice& device) const {
  const QSizeF page = pageSize();
  // The sheet is A4 whatever pageSize gives; its two sides decide only between landscape and
  // portrait. This has to come before the painter begins, since the scale is taken from the
  // device's size as laid out.
  device.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4),
                  page.width() > page.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                  QMarginsF(0, 0, 0, 0)));
}

void ReportTemplate::drawPages(QPagedPaintDevice& device, int copies) const {
  checkCopies(copies);
  const QSizeF page = pageSize();
  QPainter painter;
  if (!painter.begin(&device))
    throw AppError(482, QStringLiteral("Error de impresora: no se puede empezar a dibujar"),
                   QStringLiteral("Report"));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The smaller ratio keeps the whole page on the sheet with its proportions. On a device of 3508
  // x 2480 dots the ratios for 2970 x 2100 units are 1,1811 and 1,1810, and the second is used.
  const double scale = std::min(device.width() / page.width(), device.height() / page.height());

  const int pages = pageCount();
  // The painter begins on an open page, so newPage is called only between two pages, and no blank
  // sheet comes first or last. Two pages in three copies come out as 1 1 1 2 2 2, with five calls.
  bool first = true;
  for (int index = 0; index < pages; ++index) {
    for (int copy = 0; copy < copies; ++copy) {
      if (!first) {
        // The run's windows live between two pages.
        keepRunAlive();
        device.newPage();
      }
      first = false;
      // Saved and restored around each page: otherwise the scale would multiply from page to page,
      // and a layout's pen, font or clip would carry over into the next one.
      painter.save();
      painter.scale(scale, scale);
      drawPage(painter, index);
      painter.restore();
    }
  }
  painter.end();
}

QFont ReportTemplate::font(double heightTenths, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  // Pixels here are layout units, as the painter is already scaled. The height is rounded to the
  // nearest whole (27,6 gives 28) and kept at 1 or more, since Qt takes no pixel size of zero.
  f.setPixelSize(std::max(1, static_cast<int>(heightTenths + 0.5)));
  f.setBold(bold);
  return f;
}

void ReportTemplate::text(QPainter& p, const QRectF& box, const QString& s, double heightTenths,
                          int flags, bool bold) {
  if (s.isEmpty()) return;
  // Measured with the same font and flags that draw uses, so the line breaks tested are those
  // drawn. Half a unit of excess is let through to absorb rounding in the metrics.
  const auto fits = [&](const QFont& f, int withFlags, const QString& shown) {
    const QRectF needed = QFontMetricsF(f).boundingRect(box, withFlags, shown);
    return needed.width() <= box.width() + 0.5 && needed.height() <= box.height() + 0.5;
  };
  const auto draw = [&](const QFont& f, int withFlags, const QString& shown) {
    p.setFont(f);
    p.drawText(box, withFlags, shown);
  };
  // The sizes tried, from the layout's own down to the smallest type.
  const double largest = std::max(heightTenths, kMinimumTypeHeight);
  std::vector<double> sizes;
  // Each size is 8 % below the last, and the minimum closes the list. A height of 34 gives 34,
  // 31,28, 28,78, 26,48, 24,36 and then 22; a height under 22 gives 22 alone.
  for (double h = largest; h > kMinimumTypeHeight + 0.5; h *= 0.92) sizes.push_back(h);
  sizes.push_back(kMinimumTypeHeight);
  // One line first, down to two thirds of the size; then the text wraps at
  // its blanks, shrinking no further than the smallest type.
  const int oneLine = flags & ~(Qt::TextWordWrap | Qt::TextWrapAnywhere);
  // The caller's own wrap flags are taken off first, so that the one-line attempt really stays on
  // one line even when wrapping was asked for, as verticalText does.
  const int wrapped = oneLine | Qt::TextWordWrap;
  for (const double h : sizes) {
    // The sizes fall, so the first one under the limit ends the search. From 34 the limit is
    // 22,44: 24,36 is the last size tried on one line, and 22 is left for wrapped text.
    if (h < largest * 0.66) break;
    if (const QFont f = font(h, bold); fits(f, oneLine, s)) return draw(f, oneLine, s);
  }
  // Wrapping starts again from the largest size, so a tall box may show two lines in larger type
  // than the single line that failed.
  for (const double h : sizes)
    if (const QFont f = font(h, bold); fits(f, wrapped, s)) return draw(f, wrapped, s);
  // A word longer than the box breaks where the row ends.
  const QFont smallest = font(kMinimumTypeHeight, bold);
  const int anywhere = oneLine | Qt::TextWrapAnywhere;
  if (fits(smallest, anywhere, s)) return draw(smallest, anywhere, s);
  // More than the box holds even so: cut at a word, with an ellipsis (the
  // layouts give every field's longest value its room: this is a last
  // resort that keeps the text off its neighbours).
  const QString ellipsis(QChar(0x2026));
  QStringList words = s.simplified().split(QLatin1Char(' '));
  // The loop stops at one word, so the ellipsis is never drawn alone. A text that does not fit
  // even then is painted whole, clipped to the box within any clip already set.
  while (words.size() > 1) {
    words.removeLast();
    const QString kept = words.join(QLatin1Char(' ')) + ellipsis;
    if (fits(smallest, anywhere, kept)) return draw(smallest, anywhere, kept);
  }
  p.save();
  p.setClipRect(box, Qt::IntersectClip);
  draw(smallest, anywhere, s);
  p.restore();
}

void ReportTemplate::verticalText(QPainter& p, const QRectF& box, const QString& s,
                                  double heightTenths, bool bold) {
  if (s.isEmpty()) return;
  p.save();
  // With the origin at the box's lower left corner and a quarter turn back, x runs up the page and
  // y to the right. The box therefore swaps its sides: one 60 wide and 400 high is fitted as 400 x
  // 60.
  p.translate(box.left(), box.bottom());
  p.rotate(-90);
  text(p, QRectF(0, 0, box.height(), box.width()), s, heightTenths,
       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, bold);
  p.restore();
}

QString ReportTemplate::siteText(const Row& r) {
  QStringList street;
  for (const char* c : {"viaemp", "direccioemp"})
    if (r.hasColumn(QLatin1String(c)) && !r.text(QLatin1String(c)).trimmed().isEmpty())
      street << r.text(QLatin1String(c)).trimmed();
  QString line = street.join(QLatin1Char(' '));
  QStringList rest;
  for (const char* c : {"numemp", "pisemp", "portaemp"})
    if (r.hasColumn(QLatin1String(c)) && !r.text(QLatin1String(c)).trimmed().isEmpty())
      rest << r.text(QLatin1String(c)).trimmed();
  // The comma is written only when a number, floor or door follows: "Calle", "Major", "12" and
  // "Reus" give "Calle Major, 12 - Reus".
  if (!rest.isEmpty()) line += QStringLiteral(", ") + rest.join(QLatin1Char(' '));
  if (r.hasColumn(QStringLiteral("poblacioemp")) &&
      !r.text(QStringLiteral("poblacioemp")).trimmed().isEmpty())
    line += QStringLiteral(" - ") + r.text(QStringLiteral("poblacioemp")).trimmed();
  return line;
}

QString ReportTemplate::ownerText(const Row& r) {
  return r.hasColumn(QStringLiteral("nomtitular")) ? r.text(QStringLiteral("nomtitular")).trimmed()
                                                   : QString();
}

QString ReportTemplate::ownerAddressText(const Row& r) {
  auto field = [&](const char* c) {
    // Read through documentNumber, so a door number or postcode held as a number prints as well as
    // one held as text.
    return r.hasColumn(QLatin1String(c)) ? documentNumber(r, QLatin1String(c)).trimmed()
                                         : QString();
  };
  QStringList street;
  for (const char* c : {"viatitular", "direcciotitular"})
    if (!field(c).isEmpty()) street << field(c);
  QStringList parts{street.join(QLatin1Char(' '))};
  QStringList door;
  for (const char* c : {"numtitular", "pistitular", "portatitular"})
    if (!field(c).isEmpty()) door << field(c);
  if (!door.isEmpty()) parts << door.join(QLatin1Char(' '));
  QString town = (field("cptitular") + QLatin1Char(' ') + field("poblaciotitular")).trimmed();
  // The comparison ignores case, so "Tarragona" in the province "TARRAGONA" is written once, while
  // Reus gets " (Tarragona)".
  if (!field("provinciatitular").isEmpty() &&
      field("provinciatitular").compare(field("poblaciotitular"), Qt::CaseInsensitive) != 0)
    town += QStringLiteral(" (") + field("provinciatitular") + QLatin1Char(')');
  parts << town.trimmed();
  // Blank parts are dropped before joining, so no comma stands next to nothing. An empty string
  // equals QString(), so one call removes them all.
  parts.removeAll(QString());
  return parts.join(QStringLiteral(", "));
}

QString ReportTemplate::companyAddressText(const Row& r) {
  auto field = [&](const char* c) {
    return r.hasColumn(QLatin1String(c)) ? r.text(QLatin1String(c)).simplified() : QString();
  };
  const QString floorAndDoor =
      QStringList{field("pisempre"), field("portaempre")}.join(QLatin1Char(' ')).trimmed();
  QString town = (field("cpostalempre") + QLatin1Char(' ') + field("poblacioempre")).trimmed();
  const QString province = field("provinciaempre");
  if (!province.isEmpty() && province.compare(field("poblacioempre"), Qt::CaseInsensitive) != 0)
    town = (town + QStringLiteral(" (") + province + QLatin1Char(')')).trimmed();
  QStringList parts{field("adrempre"), field("numempre"), floorAndDoor, town};
  parts.removeAll(QString());
  return parts.join(QStringLiteral(", "));
}

QString ReportTemplate::electrodesText(QString type, QString quantity, QString electrodes) {
  type = type.simplified();
  quantity = quantity.simplified();
  electrodes = electrodes.simplified();
  QStringList words;
  // One electrode is named in the singular: "1 placa", "1 pica de 2 m".
  const bool one = NumberText::parse(quantity) == std::optional<double>(1);
  if (!quantity.isEmpty()) {
    words << quantity;
    // A lower-case second letter marks an ordinary word, whose capital can be lowered. An acronym
    // or a one-letter type keeps its form and is not put in the singular either.
    if (type.size() > 1 && type[1].isLower()) {
      type[0] = type[0].toLower();
      if (one) type = singular(type);
    }
  }
  if (!type.isEmpty()) words << type;
  if (electrodes.isEmpty()) return words.join(QLatin1Char(' '));
  // The length of each electrode: a number, in metres, the unit written or not.
  static const QRegularExpression length(QStringLiteral("^(\\d+(?:[.,]\\d+)?) ?[mM]?$"));
  const QRegularExpressionMatch metres = length.match(electrodes);
  const std::optional<double> value =
      metres.hasMatch()
          ? NumberText::parse(metres.captured(1).replace(QLatin1Char('.'), QLatin1Char(',')))
          : std::nullopt;
  // A length of 0 is not written in metres; it falls through to the typed text below.
  if (value && *value > 0) {
    // The noun is supplied when the type is missing: a length of 2 alone gives "Electrodos de 2
    // m", and with a quantity of 2, "2 electrodos de 2 m".
    if (words.isEmpty())
      words << QStringLiteral("Electrodos");
    else if (type.isEmpty())
      words << (one ? QStringLiteral("electrodo") : QStringLiteral("electrodos"));
    return (words << QStringLiteral("de") << NumberText::plain(*value) + QStringLiteral(" m"))
        .join(QLatin1Char(' '));
  }
  // Any other text is the user's own: shown as typed, named by its field.
  if (words.isEmpty()) return QStringLiteral("Electrodos: ") + electrodes;
  return words.join(QLatin1Char(' ')) + QStringLiteral(" (electrodos: ") + electrodes +
         QLatin1Char(')');
}

QString ReportTemplate::technicianText(const Row& r) {
  QStringList parts;
  for (const char* c : {"nomtecnic", "cognomstecnic"})
    if (r.hasColumn(QLatin1String(c)) && !r.text(QLatin1String(c)).trimmed().isEmpty())
      parts << r.text(QLatin1String(c)).trimmed();
  return parts.join(QLatin1Char(' '));
}

QString ReportTemplate::companyText(const Row& r) {
  return r.hasColumn(QStringLiteral("nomempre")) ? r.text(QStringLiteral("nomempre")).trimmed()
                                                 : QString();
}

void ReportTemplate::drawPageFrame(QPainter& p, int index, const QString& title) const {
  const Row& r = firstRow();
  p.setPen(QPen(Qt::black, 4));
  p.setBrush(Qt::NoBrush);
  // The frame runs from 100 to 2870 across and from 100 to 1900 down. The strip ends at 190 and
  // the footer starts at 1820, so a layout has the height between them for its content.
  p.drawRect(QRectF(100, 100, kPageWidth - 200, kFrameBottom - 100));

  // Top strip: project, owner, site.
  const QRectF strip(100, 100, kPageWidth - 200, 90);
  p.drawLine(strip.bottomLeft(), strip.bottomRight());
  const QString project = r.hasColumn(QStringLiteral("idlga")) && !r.isNull(QStringLiteral("idlga"))
                              ? QString::number(r.whole(QStringLiteral("idlga")))
                              : QString();
  // The three boxes of the strip do not overlap (130 to 730, 740 to 1590, 1600 to 2840), and each
  // text shrinks within its own, so a long owner's name cannot run into the site.
  text(p, QRectF(130, 100, 600, 90), QStringLiteral("Proyecto nº %1").arg(project), 34,
       Qt::AlignLeft | Qt::AlignVCenter, true);
  text(p, QRectF(740, 100, 850, 90), QStringLiteral("Titular: ") + ownerText(r), 30,
       Qt::AlignLeft | Qt::AlignVCenter);
  text(p, QRectF(1600, 100, 1240, 90), QStringLiteral("Emplazamiento: ") + siteText(r), 30,
       Qt::AlignLeft | Qt::AlignVCenter);

  // Title and page number at the foot.
  const QRectF foot(100, kContentBottom, kPageWidth - 200, kFooterHeight);
  p.drawLine(foot.topLeft(), foot.topRight());
  text(p, QRectF(130, foot.top(), 2000, foot.height()), title, 30, Qt::AlignLeft | Qt::AlignVCenter,
       true);
  // The index counts from 0 within this report: with "Pagina" at 3, its second page is written as
  // 4.
  text(p, QRectF(2300, foot.top(), 540, foot.height()),
       QStringLiteral("Página %1 de %2").arg(pageNumber(index)).arg(totalPages()), 30,
       Qt::AlignRight | Qt::AlignVCenter, true);
}

QString documentNumber(double value) { return NumberText::plain(value); }

QString documentNumber(const Row& row, const QString& column) {
  if (!row.hasColumn(column)) return QString();
  const QVariant v = row.value(column);
  if (v.isNull()) return QString();
  bool ok = false;
  const double d = v.toDouble(&ok);
  // Text that looks like a number is kept as text: a postcode "08001" in a text column would
  // otherwise lose its leading zero. Only values of other types that convert are written as
  // numbers.
  if (ok && v.typeId() != QMetaType::QString) return NumberText::plain(d);
  return v.toString().trimmed();
}
