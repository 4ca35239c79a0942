#include "documents/rptEsquema.h"

#include "documents/PageCount.h"
#include "platform/NumberText.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Geometry of a sheet, in tenths of a millimetre.  The rows of the branch
// table give each position's longest values their room at the smallest type
// (ReportTemplate::kMinimumTypeHeight), wrapped on up to four lines: a
// description of 40 characters, a designation such as "4x185+95TT", a
// differential of 20 characters, a comment of 30.
constexpr double kLeft = 100;
constexpr double kRight = ReportTemplate::kPageWidth - 100;
constexpr double kLabelsRight = 780;    // the row labels of the branch table end here
constexpr double kPositionsLeft = 800;  // first meter position; the last ends at the frame
constexpr double kBusY = 470;           // busbar of the meter centralisation
constexpr double kTableTop = 880;       // branch table below the meters
constexpr double kLinkY = 860;          // the IGM's link to the busbar runs here
constexpr double kTitleTop = 1640;      // title block, down to the footer
constexpr double kTitleBottom = ReportTemplate::kContentBottom;

struct TableRow {
  const char* label;
  const char* stem;  // column stem in the record source
  double height;
  bool vertical;
  const char* unit;
};
constexpr TableRow kRows[] = {
    {"Suministro", "Tipo", 200, true, ""},        {"Cable (mm²)", "Seccion", 160, true, ""},
    {"Potencia (kW)", "Potencia", 50, false, ""}, {"Protección (A)", "Iga", 50, false, ""},
    {"Diferencial", "Dif", 130, true, ""},        {"Comentario", "Comen", 170, true, ""},
};
}  // namespace

QString SingleLineDiagram::recordSource() const {
  return QStringLiteral("SELECT * FROM %1 WHERE idlga = ?").arg(view_);
}

QString SingleLineDiagram::cell(const QString& column) const {
  return documentNumber(firstRow(), column);
}

void SingleLineDiagram::drawPage(QPainter& p, int index) const {
  drawPageFrame(
      p, index,
      QStringLiteral("Esquema unifilar de la instalación de enlace - Hoja %1").arg(sheet_));
  p.setPen(QPen(Qt::black, 5));

  const double step = (kRight - kPositionsLeft) / kMetersPerSheet;
  const int firstPosition = (sheet_ - 1) * kMetersPerSheet;

  // Which positions of this sheet hold a meter.
  int lastUsed = -1;
  for (int i = 0; i < kMetersPerSheet; ++i)
    if (!cell(QStringLiteral("Tipo%1").arg(firstPosition + i)).isEmpty()) lastUsed = i;

  // Busbar of the centralisation.
  const double busStart = sheet_ == 1 ? 590 : kLeft + 40;
  const double busEnd =
      lastUsed < 0 ? kPositionsLeft + step : kPositionsLeft + (lastUsed + 0.5) * step + 40;
  p.setPen(QPen(Qt::black, 14));
  p.drawLine(QPointF(busStart, kBusY), QPointF(busEnd, kBusY));
  p.setPen(QPen(Qt::black, 5));
  if (sheet_ == 1) {
    drawHead(p, kBusY);
  } else {
    text(p, QRectF(kLeft + 40, kBusY - 120, 640, 100),
         QStringLiteral("Viene de la hoja %1").arg(sheet_ - 1), 28,
         Qt::AlignLeft | Qt::AlignBottom);
  }
  text(p, QRectF(kPositionsLeft, kBusY - 90, 900, 70),
       QStringLiteral("Centralización de contadores"), 26, Qt::AlignLeft | Qt::AlignTop, true);

  for (int i = 0; i < kMetersPerSheet; ++i) {
    const double x = kPositionsLeft + (i + 0.5) * step;
    drawPosition(p, firstPosition + i, x, kBusY);
  }

  // The branch table: labels on the left, one column per position.
  double y = kTableTop;
  p.setPen(QPen(Qt::black, 3));
  for (const TableRow& row : kRows) {
    const QRectF label(kLeft + 20, y, kLabelsRight - kLeft - 20, row.height);
    text(p, label.adjusted(10, 0, -10, 0), QString::fromUtf8(row.label), 26,
         Qt::AlignLeft | Qt::AlignVCenter, true);
    p.drawLine(QPointF(kLeft, y), QPointF(kRight, y));
    for (int i = 0; i < kMetersPerSheet; ++i) {
      const QString value = cell(QLatin1String(row.stem) + QString::number(firstPosition + i));
      const bool used = !cell(QStringLiteral("Tipo%1").arg(firstPosition + i)).isEmpty();
      if (!used) continue;
      const QRectF box(kPositionsLeft + i * step + 4, y + 6, step - 8, row.height - 12);
      if (row.vertical)
        verticalText(p, box, value, 26);
      else
        text(p, box, value, 26, Qt::AlignCenter);
    }
    y += row.height;
  }
  p.drawLine(QPointF(kLeft, y), QPointF(kRight, y));
  // One rule before each position: the frame closes the table on both sides.
  for (int i = 0; i < kMetersPerSheet; ++i) {
    const double x = kPositionsLeft + i * step;
    p.drawLine(QPointF(x, kTableTop), QPointF(x, y));
  }

  drawTitleBlock(p);
}

void SingleLineDiagram::drawHead(QPainter& p, double busY) const {
  const Row& r = firstRow();
  // Supply from the distribution network.
  const double x = 220;
  text(p, QRectF(kLeft + 20, 200, 400, 50), QStringLiteral("Red de distribución"), 24,
       Qt::AlignLeft | Qt::AlignVCenter);
  p.drawLine(QPointF(x, 250), QPointF(x, 300));

  // CGP: box with its fuse.
  const QRectF cgp(x - 80, 300, 160, 240);
  p.drawRect(cgp);
  p.drawRect(QRectF(x - 20, 360, 40, 110));  // fuse cartridge
  p.drawLine(QPointF(x, 300), QPointF(x, 360));
  p.drawLine(QPointF(x, 470), QPointF(x, 540));
  text(p, QRectF(x + 90, 300, 380, 60),
       QStringLiteral("CGP-%1").arg(documentNumber(r, QStringLiteral("cgpesquema"))), 28,
       Qt::AlignLeft | Qt::AlignVCenter, true);
  text(p, QRectF(x + 90, 360, 380, 55),
       QStringLiteral("Base %1 A").arg(documentNumber(r, QStringLiteral("cgpinbase"))), 24,
       Qt::AlignLeft | Qt::AlignVCenter);
  text(p, QRectF(x + 90, 415, 380, 55),
       QStringLiteral("Fusibles %1 A").arg(documentNumber(r, QStringLiteral("cgpincartiux"))), 24,
       Qt::AlignLeft | Qt::AlignVCenter);

  // General supply line down to the IGM.
  p.drawLine(QPointF(x, 540), QPointF(x, 700));
  text(p, QRectF(x + 30, 560, 330, 140),
       QStringLiteral("LGA %1\n%2\nL = %3 m\nc.d.t. = %4 %")
           .arg(documentNumber(r, QStringLiteral("secciototal")),
                documentNumber(r, QStringLiteral("tipuscabletotal")),
                documentNumber(r, QStringLiteral("longituttotal")),
                r.hasColumn(QStringLiteral("caigudaparcialtotal")) &&
                        !r.isNull(QStringLiteral("caigudaparcialtotal"))
                    ? NumberText::fixed(r.number(QStringLiteral("caigudaparcialtotal")), 2)
                    : QString()),
       24, Qt::AlignLeft | Qt::AlignTop);

  // IGM: a switch symbol in a box.
  const QRectF igm(x - 70, 700, 140, 140);
  p.drawRect(igm);
  p.drawLine(QPointF(x, 720), QPointF(x, 760));
  p.drawLine(QPointF(x, 760), QPointF(x + 40, 810));
  p.drawLine(QPointF(x, 820), QPointF(x, 840));
  text(p, QRectF(x + 80, 720, 280, 100),
       QStringLiteral("IGM %1 A").arg(documentNumber(r, QStringLiteral("igmin"))), 26,
       Qt::AlignLeft | Qt::AlignVCenter, true);

  // From the IGM up to the busbar.
  p.drawLine(QPointF(x, 840), QPointF(x, kLinkY));
  p.drawLine(QPointF(x, kLinkY), QPointF(590, kLinkY));
  p.drawLine(QPointF(590, kLinkY), QPointF(590, busY));
  p.drawLine(QPointF(590, busY), QPointF(700, busY));

  // Earthing of the centralisation, its text below the symbol.
  const double ex = 700;
  const double ground = busY + 100;
  p.drawLine(QPointF(ex, busY), QPointF(ex, ground));
  for (int k = 0; k < 3; ++k) {
    const double w = 60 - k * 20;
    p.drawLine(QPointF(ex - w, ground + k * 20), QPointF(ex + w, ground + k * 20));
  }
  QString earth = QStringLiteral("Puesta a tierra");
  const QString terra = documentNumber(r, QStringLiteral("terra"));
  if (!terra.isEmpty()) earth += QStringLiteral("\nConductor %1 mm²").arg(terra);
  const QString electrodes = electrodesText(documentNumber(r, QStringLiteral("tipusterra")),
                                            documentNumber(r, QStringLiteral("canttipus")),
                                            documentNumber(r, QStringLiteral("electrodes")));
  if (!electrodes.isEmpty()) earth += QStringLiteral("\n") + electrodes;
  const QString measurement = documentNumber(r, QStringLiteral("valormedicion"));
  if (!measurement.isEmpty()) earth += QStringLiteral("\nMedición %1 Ω").arg(measurement);
  text(p, QRectF(605, ground + 60, 190, kTableTop - 10 - ground - 60), earth, 22,
       Qt::AlignLeft | Qt::AlignTop);
}

void SingleLineDiagram::drawPosition(QPainter& p, int position, double x, double busY) const {
  if (cell(QStringLiteral("Tipo%1").arg(position)).isEmpty()) return;
  // Fuse, meter, line down to the branch table.
  p.drawLine(QPointF(x, busY), QPointF(x, busY + 60));
  p.drawRect(QRectF(x - 14, busY + 60, 28, 80));
  p.drawLine(QPointF(x, busY + 140), QPointF(x, busY + 190));
  const double r = 45;
  p.drawEllipse(QPointF(x, busY + 190 + r), r, r);
  text(p, QRectF(x - r, busY + 190, 2 * r, 2 * r), QString::number(position + 1), 26,
       Qt::AlignCenter, true);
  p.drawLine(QPointF(x, busY + 190 + 2 * r), QPointF(x, kTableTop - 120));
  // Protection of the branch: a breaker symbol.
  p.drawLine(QPointF(x, kTableTop - 120), QPointF(x + 30, kTableTop - 70));
  p.drawLine(QPointF(x, kTableTop - 60), QPointF(x, kTableTop));
  // Arrow towards the supply.
  QPainterPath arrow;
  arrow.moveTo(x - 15, kTableTop - 30);
  arrow.lineTo(x + 15, kTableTop - 30);
  arrow.lineTo(x, kTableTop);
  arrow.closeSubpath();
  p.fillPath(arrow, Qt::black);
}

void SingleLineDiagram::drawTitleBlock(QPainter& p) const {
  const Row& r = firstRow();
  p.setPen(QPen(Qt::black, 4));
  const QRectF block(kLeft, kTitleTop, kRight - kLeft, kTitleBottom - kTitleTop);
  p.drawRect(block);
  const double rowH = block.height() / 3;
  // Two wide columns for the names and the site (two lines each at the
  // smallest type), a narrow one for the date, the sheet and the totals.
  const double cols[] = {kLeft, 1235, 2370, kRight};
  for (int i = 1; i < 3; ++i)
    p.drawLine(QPointF(kLeft, kTitleTop + i * rowH), QPointF(kRight, kTitleTop + i * rowH));
  for (double c : {cols[1], cols[2]}) p.drawLine(QPointF(c, kTitleTop), QPointF(c, kTitleBottom));

  const QString project = documentNumber(r, QStringLiteral("idlga"));
  const QString projectLabel = documentNumber(r, QStringLiteral("etiquetalga"));
  const QString fields[3][3] = {
      {QStringLiteral("Proyecto: %1%2")
           .arg(project, projectLabel.isEmpty() ? QString() : QStringLiteral(" - ") + projectLabel),
       QStringLiteral("Titular: ") + ownerText(r),
       QStringLiteral("Fecha: ") + documentNumber(r, QStringLiteral("fechalga"))},
      {QStringLiteral("Emplazamiento: ") + siteText(r),
       QStringLiteral("Empresa instaladora: ") + companyText(r),
       QStringLiteral("Hoja: %1").arg(sheet_)},
      {QStringLiteral("Técnico: ") + technicianText(r),
       QStringLiteral("Tensión: %1").arg(documentNumber(r, QStringLiteral("tensioprincipal"))),
       QStringLiteral("Potencia total: %1 kW")
           .arg(documentNumber(r, QStringLiteral("potenciatotal")))},
  };
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      text(p, QRectF(cols[col] + 20, kTitleTop + row * rowH, cols[col + 1] - cols[col] - 40, rowH),
           fields[row][col], 28, Qt::AlignLeft | Qt::AlignVCenter, col == 0 && row == 0);
}
