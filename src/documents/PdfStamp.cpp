#include "documents/PdfStamp.h"

#include "documents/CertificateStore.h"
#include "documents/PdfToolsModule.h"
#include "platform/AppError.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

namespace {
const QString kSource = QStringLiteral("FirmarPDF");

// The smallest type a stamp is drawn in, and the largest.
constexpr double kStampMinimumType = 6;
constexpr double kStampMaximumType = 8;

// A font's measures in points on the stamp's page.  The page (72 units to
// the inch) would measure a font at whole pixel sizes, 6,25 points as 6: the
// type is measured 64 times larger instead, so that each quarter point
// measures as itself.
class StampMetrics {
 public:
  StampMetrics(const QFont& font, QPaintDevice* device) : metrics_(enlarged(font), device) {}
  double horizontalAdvance(const QString& text) const {
    return metrics_.horizontalAdvance(text) / kScale;
  }
  double height() const { return metrics_.height() / kScale; }
  QString elidedText(const QString& text, Qt::TextElideMode mode, double width) const {
    return metrics_.elidedText(text, mode, width * kScale);
  }

 private:
  static constexpr double kScale = 64;
  static QFont enlarged(QFont font) {
    font.setPointSizeF(font.pointSizeF() * kScale);
    return font;
  }
  QFontMetricsF metrics_;
};

// The stamp's lines arranged in its box: in columns side by side, each
// column's lines one under another, each line taking one or more rows.
struct StampLayout {
  double size = 0;                   // the type size; 0: not arranged
  std::vector<QStringList> columns;  // the rows of each column
  std::vector<double> widths;        // the width of each column
  int cut = 0;                       // characters left out (ellipsis)
};

// A line broken at its blanks into rows no wider than `width`; a word wider
// than the row is broken where the row ends.
QStringList wrappedRows(const QString& line, double width, const StampMetrics& metrics) {
  QStringList rows;
  QString row;
  for (const QString& word : line.split(QLatin1Char(' '))) {
    const QString joined = row.isEmpty() ? word : row + QLatin1Char(' ') + word;
    if (metrics.horizontalAdvance(joined) <= width) {
      row = joined;
      continue;
    }
    if (!row.isEmpty()) rows << row;
    row = word;
    while (row.size() > 1 && metrics.horizontalAdvance(row) > width) {
      int fits = 1;
      while (fits < row.size() && metrics.horizontalAdvance(row.left(fits + 1)) <= width) ++fits;
      rows << row.left(fits);
      row = row.mid(fits);
    }
  }
  rows << row;
  return rows;
}

// A row cut at a word, with an ellipsis, to fit `width` (at a letter when
// not even its first word fits).
QString cutAtWord(const QString& text, double width, const StampMetrics& metrics) {
  const QString ellipsis(QChar(0x2026));
  QStringList words = text.split(QLatin1Char(' '));
  while (words.size() > 1) {
    words.removeLast();
    const QString kept = words.join(QLatin1Char(' ')).trimmed();
    if (!kept.isEmpty() && metrics.horizontalAdvance(kept + ellipsis) <= width)
      return kept + ellipsis;
  }
  return metrics.elidedText(text, Qt::ElideRight, width);
}

// The widths of columns whose widest lines are `natural`, within `room`:
// their own when they all fit; else a narrow column keeps its own width and
// the wide ones share what is left equally.
std::vector<double> columnWidths(std::vector<double> natural, double room) {
  double sum = 0;
  for (double w : natural) sum += w;
  if (sum <= room) return natural;
  std::vector<bool> fixed(natural.size(), false);
  for (bool changed = true; changed;) {
    changed = false;
    double left = room;
    int open = 0;
    for (size_t i = 0; i < natural.size(); ++i) fixed[i] ? left -= natural[i] : ++open;
    const double share = open > 0 ? left / open : 0;
    for (size_t i = 0; i < natural.size(); ++i)
      if (!fixed[i] && natural[i] <= share) fixed[i] = changed = true;
    if (!changed)
      for (size_t i = 0; i < natural.size(); ++i)
        if (!fixed[i]) natural[i] = std::max(0.0, share);
  }
  return natural;
}

// The lines at type `size` in columns of `perColumn` lines each.  `wrap`:
// a line may take several rows; `cut`: the rows a column cannot hold are
// left out, its lines sharing the rows and the last row of each cut at a
// word.  Gives a layout of size 0 when it does not fit.
StampLayout arranged(QPaintDevice* device, const QString& family, const QSizeF& box,
                     const QStringList& lines, int perColumn, double size, bool wrap, bool cut) {
  QFont font(family);
  font.setPointSizeF(size);
  const StampMetrics metrics(font, device);
  const int rowsInBox = static_cast<int>(std::floor(box.height() / metrics.height() + 1e-9));
  if (rowsInBox < perColumn) return {};
  const int columns = static_cast<int>((lines.size() + perColumn - 1) / perColumn);
  std::vector<double> natural;
  for (int column = 0; column < columns; ++column) {
    double widest = 0;
    for (int i = column * perColumn; i < std::min<int>(lines.size(), (column + 1) * perColumn); ++i)
      widest = std::max(widest, metrics.horizontalAdvance(lines[i]));
    natural.push_back(widest);
  }
  const double room = box.width() - (columns - 1) * metrics.horizontalAdvance(QStringLiteral("MM"));
  if (room <= 0) return {};
  // The columns at the given widths, or a layout of size 0.
  const auto atWidths = [&](const std::vector<double>& widths) {
    StampLayout layout;
    layout.size = size;
    layout.widths = widths;
    for (int column = 0; column < columns; ++column) {
      const double width = widths[column];
      QStringList rows;
      const int first = column * perColumn;
      const int count = std::min<int>(lines.size(), first + perColumn) - first;
      for (int i = first; i < first + count; ++i) {
        if (!wrap && !cut) {
          if (metrics.horizontalAdvance(lines[i]) > width) return StampLayout{};
          rows << lines[i];
          continue;
        }
        QStringList own = wrappedRows(lines[i], width, metrics);
        if (cut) {
          // Each line gets the rows that the column's later lines leave it,
          // each of those keeping its rows up to an equal share.
          int later = 0;
          for (int j = i + 1; j < first + count; ++j)
            later += std::min<int>(rowsInBox / count,
                                   static_cast<int>(wrappedRows(lines[j], width, metrics).size()));
          const int share = std::max(1, rowsInBox - static_cast<int>(rows.size()) - later);
          if (own.size() > share) {
            const int before = static_cast<int>(own.join(QString()).size());
            const QString rest = QStringList(own.mid(share - 1)).join(QLatin1Char(' '));
            own = own.mid(0, share - 1);
            own << cutAtWord(rest, width, metrics);
            layout.cut += before - static_cast<int>(own.join(QString()).size()) + 1;
          }
        }
        rows << own;
      }
      if (rows.size() > rowsInBox) return StampLayout{};
      layout.columns.push_back(rows);
    }
    return layout;
  };
  StampLayout layout = atWidths(columnWidths(natural, room));
  if (columns != 2 || !wrap || cut || layout.size > 0) return layout;
  // Two columns that wrap: the room shared between them two points at a
  // time, the first as wide as it can be while the second holds its lines.
  // A column needs no more rows as it grows, so the first column holds its
  // lines down to some width and the second from some width up: the widest
  // first column that leaves the second enough is found by halving the steps
  // (long names would otherwise wrap both columns at every step).
  const double widest = std::min(room, natural[0]);
  const int steps = static_cast<int>(std::ceil(widest / 2));  // first = widest - 2 * step
  const auto firstAt = [&](int step) { return widest - 2.0 * step; };
  // From the step on which this holds, it holds on every later one: the
  // columns fit, or the first column alone no longer does.
  const auto settled = [&](int step) {
    const double first = firstAt(step);
    return atWidths({first, room - first}).size > 0 ||
           atWidths({first, std::numeric_limits<double>::max()}).size == 0;
  };
  int low = 0, high = steps;  // the first settled step is in [low, high]
  while (low < high) {
    const int middle = low + (high - low) / 2;
    settled(middle) ? high = middle : low = middle + 1;
  }
  if (low < steps && firstAt(low) > 0)
    if (StampLayout split = atWidths({firstAt(low), room - firstAt(low)}); split.size > 0)
      return split;
  return layout;
}

// The stamp's lines in its box, in the largest type from 8 points down to 6
// at which they fit: one under another, two by two in two columns, or side
// by side, each line on one row; when no such arrangement fits, the lines
// wrap onto further rows of their column; when even that does not fit at 6
// points, the rows that do not fit are cut with an ellipsis at a word.  The
// type is never smaller than 6 points.
StampLayout stampLayout(QPaintDevice* device, const QString& family, const QSizeF& box,
                        const QStringList& lines) {
  std::vector<int> groupings;
  for (int perColumn = 1; perColumn <= lines.size(); ++perColumn)
    if (lines.size() % perColumn == 0) groupings.push_back(perColumn);
  for (const bool wrap : {false, true}) {
    StampLayout best;
    for (double size = kStampMaximumType; size >= kStampMinimumType && best.size == 0; size -= 0.25)
      for (const int perColumn : groupings) {
        StampLayout layout = arranged(device, family, box, lines, perColumn, size, wrap, false);
        if (layout.size > 0) {
          best = std::move(layout);
          break;
        }
      }
    if (best.size > 0) return best;
  }
  StampLayout best;
  for (const int perColumn : groupings) {
    StampLayout layout =
        arranged(device, family, box, lines, perColumn, kStampMinimumType, true, true);
    if (layout.size > 0 && (best.size == 0 || layout.cut < best.cut)) best = std::move(layout);
  }
  return best;
}

void drawStamp(QPainter& painter, const QString& family, const QSizeF& box, const QString& text) {
  const StampLayout layout =
      stampLayout(painter.device(), family, box, text.split(QLatin1Char('\n')));
  if (layout.size == 0) return;
  QFont font(family);
  font.setPointSizeF(layout.size);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const StampMetrics metrics(font, painter.device());
  const double gap = metrics.horizontalAdvance(QStringLiteral("MM"));
  size_t tallest = 0;
  for (const QStringList& rows : layout.columns) tallest = std::max<size_t>(tallest, rows.size());
  const double top = (box.height() - tallest * metrics.height()) / 2;
  double left = 0;
  for (size_t column = 0; column < layout.columns.size(); ++column) {
    const QStringList& rows = layout.columns[column];
    for (int i = 0; i < rows.size(); ++i)
      painter.drawText(
          QRectF(left, top + i * metrics.height(), box.width() - left, metrics.height()),
          Qt::AlignLeft | Qt::AlignVCenter, rows[i]);
    left += layout.widths[column] + gap;
  }
}

// The page a stamp is drawn on: its size in whole points (a page size is
// kept in whole points), the stamp in its upper-left corner.
QSizeF stampPageSize(const QSizeF& stamp) {
  return QSizeF(std::ceil(stamp.width()), std::ceil(stamp.height()));
}

// One page per stamp, each drawn in the upper-left corner of its page.
void writeStamps(const QString& path, const std::vector<QSizeF>& sizes,
                 const std::function<QString(int)>& textOfPage, const QString& fontFile) {
  const int fontId = QFontDatabase::addApplicationFont(fontFile);
  QString family;
  if (fontId >= 0) {
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (!families.isEmpty()) family = families.first();
  }
  auto layoutOf = [](const QSizeF& size) {
    return QPageLayout(
        QPageSize(stampPageSize(size), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  };
  {
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(layoutOf(sizes.empty() ? QSizeF(100, 20) : sizes.front()));
    QPainter painter;
    if (!painter.begin(&writer)) {
      if (fontId >= 0) QFontDatabase::removeApplicationFont(fontId);
      throw AppError(ErrorNumber::PathNotFound, QStringLiteral("No se puede crear el sello"),
                     kSource);
    }
    for (size_t page = 1; page <= sizes.size(); ++page) {
      if (page > 1) {
        writer.setPageLayout(layoutOf(sizes[page - 1]));
        writer.newPage();
      }
      const QString text = textOfPage(static_cast<int>(page));
      if (family.isEmpty()) continue;
      drawStamp(painter, family, sizes[page - 1], text);
    }
    painter.end();
  }
  if (fontId >= 0) QFontDatabase::removeApplicationFont(fontId);
}

// The size of each page, in points.
std::vector<QSizeF> pageSizesOf(const QString& input) {
  QList<QSizeF> sizes;
  const pdftools::Outcome read = pdfTools().pageSizes(input, &sizes);
  if (!read.ok) throw AppError(ErrorNumber::FileNotFound, read.failure, kSource);
  return std::vector<QSizeF>(sizes.begin(), sizes.end());
}
}  // namespace

QString stampFontFile() { return inProgramFolder(QStringLiteral("DejaVuSans.ttf")); }

QRectF stampArea(const QSizeF& page) {
  return QRectF(kSigningMargin, kSigningStripBottom,
                std::max(0.0, page.width() - 2 * kSigningMargin - kSignatureWidth - kSigningGap),
                kSigningStripHeight);
}

QRectF signatureArea(const QSizeF& page) {
  return QRectF(page.width() - kSigningMargin - kSignatureWidth, kSigningStripBottom,
                kSignatureWidth, kSigningStripHeight);
}

QString signerName(const QString& signer) {
  // The attributes of a distinguished name, split at the commas that are
  // neither escaped nor quoted.
  QStringList parts;
  QString current;
  bool quoted = false;
  for (int i = 0; i < signer.size(); ++i) {
    const QChar c = signer[i];
    if (c == QLatin1Char('\\') && i + 1 < signer.size()) {
      current += signer[++i];
    } else if (c == QLatin1Char('"')) {
      quoted = !quoted;
    } else if (!quoted && (c == QLatin1Char(',') || c == QLatin1Char(';'))) {
      parts << current;
      current.clear();
    } else {
      current += c;
    }
  }
  parts << current;
  for (const QString& part : parts) {
    const int equals = part.indexOf(QLatin1Char('='));
    if (equals > 0 &&
        part.left(equals).trimmed().compare(QStringLiteral("CN"), Qt::CaseInsensitive) == 0)
      return part.mid(equals + 1).trimmed();
  }
  return signer.trimmed();
}

QString stampMomentText(const QDateTime& moment) {
  QString text = moment.date().toString(QStringLiteral("dd/MM/yyyy"));
  if (moment.time() != QTime(0, 0))
    text += QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm"));
  return text;
}

QString stampText(const QString& signer, const QString& company, const QString& town,
                  const QDateTime& moment) {
  return QStringLiteral("Firmado Digitalmente por ") + subjectText(signer) + QLatin1Char('\n') +
         QStringLiteral("Empresa: ") + company.trimmed() + QLatin1Char('\n') +
         QStringLiteral("Población: ") + town.trimmed() + QLatin1Char('\n') +
         QStringLiteral("Fecha: ") + stampMomentText(moment);
}

void stampEveryPage(const QString& input, const QString& output,
                    const std::function<QString(int)>& textOfPage, const QString& fontFile) {
  try {
    const std::vector<QSizeF> pageSizes = pageSizesOf(input);
    std::vector<QSizeF> stampSizes;
    for (const QSizeF& size : pageSizes) stampSizes.push_back(stampArea(size).size());
    QTemporaryFile stampsFile;
    stampsFile.setFileTemplate(QDir::tempPath() + QStringLiteral("/velmora-stamp-XXXXXX.pdf"));
    if (!stampsFile.open())
      throw AppError(ErrorNumber::PathNotFound, QStringLiteral("No se puede crear el sello"),
                     kSource);
    stampsFile.close();
    writeStamps(stampsFile.fileName(), stampSizes, textOfPage, fontFile);

    // Each stamp's page goes in at its own size, its upper-left corner
    // (where the stamp is drawn) at the upper-left corner of the page's
    // stamp area: nothing is scaled.
    const pdftools::Outcome placed =
        pdfTools().placeStamps(input, stampsFile.fileName(), output, [](const QSizeF& page) {
          const QRectF area = stampArea(page);
          const QSizeF formSize = stampPageSize(area.size());
          return QRectF(QPointF(area.left(), area.bottom() - formSize.height()), formSize);
        });
    if (!placed.ok) throw AppError(ErrorNumber::FileNotFound, placed.failure, kSource);
  } catch (const AppError&) {
    throw;
  } catch (const std::exception& e) {
    throw AppError(ErrorNumber::FileNotFound, QString::fromLocal8Bit(e.what()), kSource);
  }
}
