#include "documents/PdfStamp.h"

#include "platform/AppError.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace {
const QString kSource = QStringLiteral("FirmarPDF");

// One page per stamp, each page exactly the stamp's size, in points.
void writeStamps(const QString& path, int pages, const std::function<QString(int)>& textOfPage,
                 const QString& fontFile) {
  const int fontId = QFontDatabase::addApplicationFont(fontFile);
  QString family;
  if (fontId >= 0) {
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (!families.isEmpty()) family = families.first();
  }
  {
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kStampWidth, kStampHeight), QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
      if (fontId >= 0) QFontDatabase::removeApplicationFont(fontId);
      throw AppError(ErrorNumber::PathNotFound, QStringLiteral("No se puede crear el sello"),
                     kSource);
    }
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) writer.newPage();
      const QString text = textOfPage(page);
      if (family.isEmpty()) continue;
      QFont font(family);
      font.setPointSizeF(10);
      painter.setFont(font);
      painter.setPen(Qt::black);
      // The text box's top edge stands 60 points above the lower edge.
      painter.drawText(QRectF(10, kStampHeight - 60, 400, 55),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
    painter.end();
  }
  if (fontId >= 0) QFontDatabase::removeApplicationFont(fontId);
}

int pageCountOf(const QString& input) {
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(input.toLocal8Bit().constData());
  return static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size());
}
}  // namespace

QString stampFontFile() { return inProgramFolder(QStringLiteral("DejaVuSans.ttf")); }

QString stampMomentText(const QDateTime& moment) {
  const QLocale locale = QLocale::system();
  QString text = locale.toString(moment.date(), QLocale::ShortFormat);
  if (moment.time() != QTime(0, 0)) {
    // The long time without the time zone, which the regional time of day
    // does not carry.
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QStringLiteral("(t)")).remove(QLatin1Char('t'));
    text += QLatin1Char(' ') + moment.time().toString(format.trimmed());
  }
  return text;
}

QString stampText(const QString& firmante, const QString& empresa, const QString& poblacion,
                  const QDateTime& moment) {
  return QStringLiteral("Firmado Digitalmente por ") + firmante.trimmed() + QLatin1Char('\n') +
         QStringLiteral("Empresa: ") + empresa.trimmed() + QLatin1Char('\n') +
         QStringLiteral("Población: ") + poblacion.trimmed() + QLatin1Char('\n') +
         QStringLiteral("Fecha: ") + stampMomentText(moment);
}

void stampEveryPage(const QString& input, const QString& output,
                    const std::function<QString(int)>& textOfPage, const QString& fontFile) {
  try {
    const int pages = pageCountOf(input);
    QTemporaryFile stampsFile;
    stampsFile.setFileTemplate(QDir::tempPath() + QStringLiteral("/velmora-stamp-XXXXXX.pdf"));
    if (!stampsFile.open())
      throw AppError(ErrorNumber::PathNotFound, QStringLiteral("No se puede crear el sello"),
                     kSource);
    stampsFile.close();
    writeStamps(stampsFile.fileName(), pages, textOfPage, fontFile);

    QPDF stamps;
    stamps.setSuppressWarnings(true);
    stamps.processFile(stampsFile.fileName().toLocal8Bit().constData());
    const std::vector<QPDFPageObjectHelper> stampPages =
        QPDFPageDocumentHelper(stamps).getAllPages();

    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(input.toLocal8Bit().constData());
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

      // The page's lower-left corner, whatever its media box's origin.
      const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
      const QPDFObjectHandle::Rectangle place(box.llx, box.lly, box.llx + kStampWidth,
                                              box.lly + kStampHeight);
      const std::string drawing = page.placeFormXObject(form, name, place, true, true, true);
      page.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n"), true);
      page.addPageContents(QPDFObjectHandle::newStream(&pdf, "\nQ\nq\n" + drawing + "\nQ\n"),
                           false);
    }
    QPDFWriter writer(pdf, output.toLocal8Bit().constData());
    writer.write();
  } catch (const AppError&) {
    throw;
  } catch (const std::exception& e) {
    throw AppError(ErrorNumber::FileNotFound, QString::fromLocal8Bit(e.what()), kSource);
  }
}
