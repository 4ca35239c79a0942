/*
 * Looks up a project's site-map picture and draws it on a one-page PDF. The run's state lives in
 * the single object behind documentRun(): CarpetaDestino must be set before the page is made, and
 * the picture's path, or a blank, is left in RutaEmplazamiento. A project with no usable picture
 * is no error and simply gets no file.
 */
#include "GenerarPaginaEmplazamiento.h"

#include "AppError.h"
#include "AppState.h"
#include "Database.h"
#include "SystemServices.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

DocumentRun& documentRun() {
  static DocumentRun run;
  return run;
}

QString rutaEmplazamientoValida(int16_t IdVUV) {
  const Rows rows = ConexionLocal().select(
      QStringLiteral("SELECT rutaemplaza FROM DadesVUV2 WHERE idlga = ?"), {IdVUV});
  if (rows.size() != 1) return QString();
  const QVariant value = rows.front().value(QStringLiteral("rutaemplaza"));
  if (value.isNull()) return QString();
  const QString ruta = value.toString();
  if (ruta.trimmed().isEmpty() || !ExisteFichero(ruta)) return QString();
  // Only a picture that can be read makes a page.
  QImageReader reader(ruta);
  // canRead() does not decode the whole picture, so a damaged one can pass here and still fail
  // when it is read.
  if (!reader.canRead()) return QString();
  return ruta;
}

void GenerarPaginaEmplazamiento(int16_t IdVUV) {
  DocumentRun& run = documentRun();
  // Cleared before the lookup, so that a query that throws does not leave the previous project's
  // picture in the shared run.
  run.RutaEmplazamiento.clear();
  run.RutaEmplazamiento = rutaEmplazamientoValida(IdVUV);
  if (run.RutaEmplazamiento.trimmed().isEmpty()) return;

  const QString source = QStringLiteral("GenerarPaginaEmplazamiento");
  QImageReader reader(run.RutaEmplazamiento);
  const QImage imagen = reader.read();
  if (imagen.isNull())
    throw AppError(ErrorNumber::FileNotFound,
                   QStringLiteral("No se puede abrir la imagen '%1': %2")
                       .arg(run.RutaEmplazamiento, reader.errorString()),
                   source);

  const QString destino = QDir::cleanPath(run.CarpetaDestino.trimmed() + QLatin1Char('/') +
                                          QString::number(IdVUV) +
                                          QStringLiteral("_Emplazamiento.pdf"));
  if (QFile::exists(destino) && !QFile::remove(destino))
    throw AppError(75, QStringLiteral("No se puede reemplazar el archivo '%1'").arg(destino), source);

  QPdfWriter pdf(destino);
  pdf.setResolution(72);  // one unit, one point
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter canvas;
  if (!canvas.begin(&pdf))
    throw AppError(ErrorNumber::PathNotFound,
                   QStringLiteral("No se puede escribir el archivo '%1'").arg(destino), source);
  // At 72 units to the inch these points are also the painter's units, so the sizes below need no
  // conversion.
  const QRectF page = pdf.pageLayout().fullRectPoints();
  const float anchoPagina = float(page.width());
  const float altoPagina = float(page.height());
  const float anchoImagen = float(imagen.width());
  const float altoImagen = float(imagen.height());
  // The picture is drawn at half size, so half its drawn width is a quarter of its pixels. On a
  // page 595 wide, 400 pixels are drawn 200 wide from x = 197.5 to 397.5. Above 1190 pixels x
  // turns negative and the sides fall off the page.
  const float x = anchoPagina / 2 - anchoImagen / 4;
  const float y = altoPagina / 2 - altoImagen / 4;
  const float ScaleX = 0.5f, ScaleY = 0.5f;
  canvas.drawImage(QRectF(x, y, anchoImagen * ScaleX, altoImagen * ScaleY), imagen);
  if (!canvas.end())
    throw AppError(ErrorNumber::PathNotFound,
                   QStringLiteral("No se puede escribir el archivo '%1'").arg(destino), source);
}
