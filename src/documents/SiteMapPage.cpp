#include "documents/SiteMapPage.h"

#include "documents/DocumentRun.h"
#include "documents/PdfFile.h"
#include "documents/PdfStamp.h"
#include "frame/Connections.h"
#include "frame/RunAside.h"
#include "frame/SystemServices.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QDir>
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

namespace {
// The page of the picture at `picture` (as stored: `stored`) written as
// `path`; empty, or why no page was made.
QString writeSiteMapPage(const QString& picture, const QString& stored, const QString& path) {
  const QRectF area = sitePictureArea();
  const SitePicture read = readSitePicture(picture, area.size());
  // No page, as for a missing picture; the run goes on and tells it at its end.
  if (read.image.isNull())
    return QStringLiteral("no se puede usar la imagen del emplazamiento '%1', que %2")
        .arg(QDir::toNativeSeparators(stored), read.whyNot);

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
                     QStringLiteral("No se puede dibujar la página de emplazamiento de ") + stored,
                     kSource);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fitPicture(read.image.size(), area), read.image);
    painter.end();
  }
  try {
    savePdfFile(pdf.data(), 1, path);
  } catch (const DocumentNotSaved& failure) {
    return failure.reason();
  }
  return QString();
}
}  // namespace

void GenerarPaginaEmplazamiento(int16_t IdVUV) {
  if (!checkSiteMapPath(IdVUV)) return;
  DocumentRun& run = documentRun();
  const QString path =
      QDir::cleanPath(nativePath(run.CarpetaDestino.trimmed()) + QLatin1Char('/') +
                      QString::number(IdVUV) + QStringLiteral("_Emplazamiento.pdf"));
  // A scanned plan takes seconds to read, scale and write into its page: the
  // page is made on a thread of its own while the run's report keeps the
  // windows alive, and the run's lists are written here.
  const QString picture = nativePath(run.RutaEmplazamiento);
  const QString stored = run.RutaEmplazamiento;
  QString failure;
  runAside([&] { failure = writeSiteMapPage(picture, stored, path); }, keepRunAlive);
  if (!failure.isEmpty()) run.failedFiles.insert(path, failure);
}
