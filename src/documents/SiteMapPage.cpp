#include "documents/SiteMapPage.h"

#include "documents/DocumentRun.h"
#include "documents/PdfStamp.h"
#include "frame/AppState.h"
#include "frame/SystemServices.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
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
}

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

void GenerarPaginaEmplazamiento(int16_t IdVUV) {
  if (!checkSiteMapPath(IdVUV)) return;
  const DocumentRun& run = documentRun();

  QImageReader reader(nativePath(run.RutaEmplazamiento));
  reader.setAutoTransform(true);
  const QImage picture = reader.read();
  if (picture.isNull())
    throw AppError(ErrorNumber::FileNotFound,
                   QStringLiteral("No se puede leer la imagen ") + run.RutaEmplazamiento, kSource);

  const QString path =
      QDir::cleanPath(nativePath(run.CarpetaDestino.trimmed()) + QLatin1Char('/') +
                      QString::number(IdVUV) + QStringLiteral("_Emplazamiento.pdf"));
  const QString partial = path + QStringLiteral(".part");
  bool drawn = false;
  {
    QPdfWriter writer(partial);
    writer.setResolution(72);  // one unit is one point
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (painter.begin(&writer)) {
      drawn = true;
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(fitPicture(picture.size(), sitePictureArea()), picture);
      painter.end();
    }
  }
  if (drawn) QFile::remove(path);
  if (!drawn || !QFile::rename(partial, path)) {
    QFile::remove(partial);
    throw AppError(ErrorNumber::PathNotFound, QStringLiteral("No se puede escribir ") + path,
                   kSource);
  }
}
