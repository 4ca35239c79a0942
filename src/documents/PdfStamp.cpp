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
#include <cmath>
#include <exception>
#include <vector>

namespace {
const QString kSource = QStringLiteral("FirmarPDF");

// The stamp's lines laid out in its box, in columns of `rows` lines each, side
// by side with a gap: the largest font, down to 3 points, at which every
// column keeps its widest line and the rows keep the box's height, measured
// on the device the stamp is drawn on.  Gives that size, or 0 when even the
// smallest does not fit.
double fittingSize(QPaintDevice* device, const QString& family, const QSizeF& box,
                   const QStringList& lines, int rows) {
  const int columns = static_cast<int>((lines.size() + rows - 1) / rows);
  QFont font(family);
  for (double size = 8; size >= 3; size -= 0.25) {
    font.setPointSizeF(size);
    const QFontMetricsF metrics(font, device);
    if (rows * metrics.height() > box.height()) continue;
    double width = (columns - 1) * metrics.horizontalAdvance(QStringLiteral("MM"));
    for (int column = 0; column < columns; ++column) {
      double widest = 0;
      for (int i = column * rows; i < std::min<int>(lines.size(), (column + 1) * rows); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(lines[i]));
      width += widest;
    }
    if (width <= box.width()) return size;
  }
  return 0;
}

// The lines one under another, or in equal columns side by side (the stamp's
// four two by two, or all on one line): whichever gives the larger type.
void drawStamp(QPainter& painter, const QString& family, const QSizeF& box, const QString& text) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  int rows = 1;
  double size = 0;
  for (int tried = 1; tried <= lines.size(); ++tried) {
    if (lines.size() % tried != 0) continue;
    if (const double fits = fittingSize(painter.device(), family, box, lines, tried); fits > size) {
      rows = tried;
      size = fits;
    }
  }
  QFont font(family);
  font.setPointSizeF(size > 0 ? size : 3);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font, painter.device());
  const double gap = metrics.horizontalAdvance(QStringLiteral("MM"));
  const double top = (box.height() - rows * metrics.height()) / 2;
  double left = 0;
  for (int first = 0; first < lines.size(); first += rows) {
    double widest = 0;
    for (int i = first; i < std::min<int>(lines.size(), first + rows); ++i) {
      widest = std::max(widest, metrics.horizontalAdvance(lines[i]));
      painter.drawText(
          QRectF(left, top + (i - first) * metrics.height(), box.width() - left, metrics.height()),
          Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
    left += widest + gap;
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
  return QStringLiteral("Firmado Digitalmente por ") + signerName(signer) + QLatin1Char('\n') +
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
      // The stamp's page goes in at its own size, its upper-left corner (where
      // the stamp is drawn) at the area's: nothing is scaled.
      const QSizeF formSize = stampPageSize(area.size());
      const double left = box.llx + area.left();
      const double bottom = box.lly + area.bottom() - formSize.height();
      const QPDFObjectHandle::Rectangle place(left, bottom, left + formSize.width(),
                                              bottom + formSize.height());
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
