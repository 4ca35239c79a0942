#include "documents/SiteMapPage.h"

#include "documents/DocumentRun.h"
#include "documents/PdfFile.h"
#include "documents/PdfStamp.h"
#include "frame/Connections.h"
#include "frame/SystemServices.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

DocumentRun& documentRun() {
  static DocumentRun run;
  return run;
}

namespace {
const QString kSource = QStringLiteral("GenerarPaginaEmplazamiento");
// The largest picture read whole, where its format cannot be scaled while it
// is read: an A0 plan scanned at 300 dpi, four bytes a pixel.
constexpr qint64 kWholePictureBytes = qint64(14043) * 9933 * 4;
}  // namespace

QRectF fitPicture(const QSizeF& picture, const QRectF& area) {
  if (picture.isEmpty() || area.isEmpty()) return {};
  const QSizeF size = picture.scaled(area.size(), Qt::KeepAspectRatio);
  return QRectF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2,
                size.width(), size.height());
}

QRectF sitePictureArea() {
  const QSizeF page = QPageSize(QPageSize::A4).size(QPageSize::Point);
  // 10 mm from the top and side edges; the signing strip below.
  const double margin = kSigningMargin;
  const double bottom = kSigningStripMm * kPointsPerMm;
  return QRectF(margin, margin, page.width() - 2 * margin, page.height() - margin - bottom);
}

bool checkSiteMapPath(int16_t IdVUV) {
  DocumentRun& run = documentRun();
  run.RutaEmplazamiento.clear();
  const Rows rows = ConexionLocal().select(
      QStringLiteral("SELECT * FROM DadesVUV2 WHERE DadesVUV2.idlga = ?"), {IdVUV});
  if (rows.size() == 1 && !rows.front().isNull(QStringLiteral("rutaemplaza"))) {
    const QString filePath = rows.front().text(QStringLiteral("rutaemplaza"));
    // Only a picture that can be read makes a page; anything else counts as no picture.
    if (!filePath.trimmed().isEmpty() && ExisteFichero(filePath) &&
        QImageReader(nativePath(filePath)).canRead())
      run.RutaEmplazamiento = filePath;
  }
  return !run.RutaEmplazamiento.trimmed().isEmpty();
}

SitePicture readSitePicture(const QString& path, const QSizeF& area) {
  const QString notAPicture = QStringLiteral("no es un archivo de imagen que se pueda leer");
  // A device or a pipe is not opened: it may never end, or never answer.
  if (!QFileInfo(path).isFile()) return {{}, notAPicture};
  QImageReader reader(path);
  reader.setAutoTransform(true);
  if (!reader.canRead()) return {{}, notAPicture};
  const QSize stored = reader.size();
  if (stored.isValid() && !area.isEmpty()) {
    // The reader scales the picture as the file stores it, before turning it upright.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSizeF most = area * (kSitePictureDpi / 72.0);
    const QSizeF upright = turned ? QSizeF(stored).transposed() : QSizeF(stored);
    if (upright.width() > most.width() || upright.height() > most.height()) {
      const QSize fitted =
          upright.scaled(most, Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1));
      reader.setScaledSize(turned ? fitted.transposed() : fitted);
    }
  }
  // A format that cannot scale while it reads holds the picture whole first,
  // which the reader's memory limit allows here up to an A0 plan at 300 dpi.
  const int limit = QImageReader::allocationLimit();
  const qint64 limitBytes = qint64(limit) * 1024 * 1024;
  const qint64 whole = stored.isValid() ? qint64(stored.width()) * stored.height() * 4 : 0;
  const bool scalesWhileReading = reader.supportsOption(QImageIOHandler::ScaledSize);
  const bool allowWhole =
      !scalesWhileReading && limit > 0 && whole > limitBytes && whole <= kWholePictureBytes;
  if (allowWhole) QImageReader::setAllocationLimit(int(whole / (1024 * 1024)) + 1);
  const QImage image = reader.read();
  if (allowWhole) QImageReader::setAllocationLimit(limit);
  if (!image.isNull()) return {image, {}};
  if (!scalesWhileReading && !allowWhole && limit > 0 && whole > limitBytes)
    return {{},
            QStringLiteral("es demasiado grande para usarla (%1 × %2 píxeles)")
                .arg(stored.width())
                .arg(stored.height())};
  return {{}, notAPicture};
}

void GenerarPaginaEmplazamiento(int16_t IdVUV) {
  if (!checkSiteMapPath(IdVUV)) return;
  DocumentRun& run = documentRun();
  const QString path =
      QDir::cleanPath(nativePath(run.CarpetaDestino.trimmed()) + QLatin1Char('/') +
                      QString::number(IdVUV) + QStringLiteral("_Emplazamiento.pdf"));
  const QRectF area = sitePictureArea();
  const SitePicture picture = readSitePicture(nativePath(run.RutaEmplazamiento), area.size());
  if (picture.image.isNull()) {
    // No page, as for a missing picture; the run goes on and tells it at its end.
    run.failedFiles.insert(
        path, QStringLiteral("no se puede usar la imagen del emplazamiento "
                             "'%1', que %2")
                  .arg(QDir::toNativeSeparators(run.RutaEmplazamiento), picture.whyNot));
    return;
  }

  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setResolution(72);  // one unit is one point
    writer.setCreator(QStringLiteral("Velmora"));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
      throw AppError(ErrorNumber::FileAccess,
                     QStringLiteral("No se puede dibujar la página de emplazamiento de ") +
                         run.RutaEmplazamiento,
                     kSource);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fitPicture(picture.image.size(), area), picture.image);
    painter.end();
  }
  try {
    savePdfFile(pdf.data(), 1, path);
  } catch (const DocumentNotSaved& failure) {
    run.failedFiles.insert(path, failure.reason());
  }
}
