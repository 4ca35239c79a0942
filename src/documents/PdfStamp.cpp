#include "documents/PdfStamp.h"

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

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <exception>
#include <vector>

namespace {
const QString kSource = QStringLiteral("FirmarPDF");

// The stamp's lines laid out in its box: two lines a column, two columns,
// the font made smaller until every line fits its column and the box's height.
void drawStamp(QPainter& painter, const QString& family, const QSizeF& box, const QString& text) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  const int rows = 2;
  const int columns = std::max(1, static_cast<int>((lines.size() + rows - 1) / rows));
  // The first column, which holds the signer and the company, is the wider.
  const double firstShare = columns == 1 ? 1.0 : 0.58;
  auto columnWidth = [&](int column) {
    if (columns == 1) return box.width();
    const double gap = 6;
    const double first = (box.width() - gap) * firstShare;
    return column == 0 ? first : (box.width() - gap - first) / (columns - 1);
  };
  auto columnLeft = [&](int column) {
    return column == 0 ? 0.0 : columnWidth(0) + 6 + (column - 1) * columnWidth(1);
  };

  QFont font(family);
  for (double size = 8; size >= 3; size -= 0.25) {
    font.setPointSizeF(size);
    const QFontMetricsF metrics(font);
    bool fits = rows * metrics.height() <= box.height();
    for (int i = 0; fits && i < lines.size(); ++i)
      fits = metrics.horizontalAdvance(lines[i]) <= columnWidth(i / rows);
    if (fits) break;
  }
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font);
  const double top = (box.height() - rows * metrics.height()) / 2;
  for (int i = 0; i < lines.size(); ++i) {
    const int column = i / rows, row = i % rows;
    painter.drawText(QRectF(columnLeft(column), top + row * metrics.height(), columnWidth(column),
                            metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
  }
}

// One page per stamp, each page exactly the size of its stamp, in points.
void writeStamps(const QString& path, const std::vector<QSizeF>& sizes,
                 const std::function<QString(int)>& textOfPage, const QString& fontFile) {
  const int fontId = QFontDatabase::addApplicationFont(fontFile);
  QString family;
  if (fontId >= 0) {
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (!families.isEmpty()) family = families.first();
  }
  auto layoutOf = [](const QSizeF& size) {
    return QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch),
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
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  const QByteArray inputName = QFile::encodeName(input);
  pdf.processFile(inputName.constData());
  std::vector<QSizeF> sizes;
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
    const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
    sizes.emplace_back(box.urx - box.llx, box.ury - box.lly);
  }
  return sizes;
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

QString signerName(const QString& firmante) {
  // The attributes of a distinguished name, split at the commas that are
  // neither escaped nor quoted.
  QStringList parts;
  QString current;
  bool quoted = false;
  for (int i = 0; i < firmante.size(); ++i) {
    const QChar c = firmante[i];
    if (c == QLatin1Char('\\') && i + 1 < firmante.size()) {
      current += firmante[++i];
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
  return firmante.trimmed();
}

QString stampMomentText(const QDateTime& moment) {
  QString text = moment.date().toString(QStringLiteral("dd/MM/yyyy"));
  if (moment.time() != QTime(0, 0))
    text += QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm"));
  return text;
}

QString stampText(const QString& firmante, const QString& empresa, const QString& poblacion,
                  const QDateTime& moment) {
  return QStringLiteral("Firmado Digitalmente por ") + signerName(firmante) + QLatin1Char('\n') +
         QStringLiteral("Empresa: ") + empresa.trimmed() + QLatin1Char('\n') +
         QStringLiteral("Población: ") + poblacion.trimmed() + QLatin1Char('\n') +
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

    QPDF stamps;
    stamps.setSuppressWarnings(true);
    // qpdf keeps the file names it is given until it is done with the file:
    // each name lives in a variable of its own as long as its document.
    const QByteArray stampsName = QFile::encodeName(stampsFile.fileName());
    stamps.processFile(stampsName.constData());
    const std::vector<QPDFPageObjectHelper> stampPages =
        QPDFPageDocumentHelper(stamps).getAllPages();

    QPDF pdf;
    pdf.setSuppressWarnings(true);
    const QByteArray inputName = QFile::encodeName(input);
    pdf.processFile(inputName.constData());
    std::vector<QPDFPageObjectHelper> targets = QPDFPageDocumentHelper(pdf).getAllPages();
    for (size_t i = 0; i < targets.size() && i < stampPages.size(); ++i) {
      QPDFPageObjectHelper& page = targets[i];
      QPDFObjectHandle form = pdf.copyForeignObject(
          const_cast<QPDFPageObjectHelper&>(stampPages[i]).getFormXObjectForPage());
      QPDFObjectHandle resources = page.getAttribute("/Resources", true);
      if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
      }
      if (!resources.hasKey("/XObject") || !resources.getKey("/XObject").isDictionary())
        resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
      int suffix = 1;
      const std::string name = resources.getUniqueResourceName("/Stamp", suffix);
      resources.getKey("/XObject").replaceKey(name, form);

      // The stamp's area, from the page's lower-left corner whatever its
      // media box's origin.
      const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
      const QRectF area = stampArea(QSizeF(box.urx - box.llx, box.ury - box.lly));
      const QPDFObjectHandle::Rectangle place(box.llx + area.left(), box.lly + area.top(),
                                              box.llx + area.right(), box.lly + area.bottom());
      const std::string drawing = page.placeFormXObject(form, name, place, true, true, true);
      page.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n"), true);
      page.addPageContents(QPDFObjectHandle::newStream(&pdf, "\nQ\nq\n" + drawing + "\nQ\n"),
                           false);
    }
    const QByteArray outputName = QFile::encodeName(output);
    QPDFWriter writer(pdf, outputName.constData());
    writer.write();
  } catch (const AppError&) {
    throw;
  } catch (const std::exception& e) {
    throw AppError(ErrorNumber::FileNotFound, QString::fromLocal8Bit(e.what()), kSource);
  }
}
