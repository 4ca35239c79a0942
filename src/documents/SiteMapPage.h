#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>

// Whether project IdVUV has a valid site-map picture: exactly one DadesVUV2
// row whose picture path is not blank and names an existing picture file
// that can be read.  Sets
// RutaEmplazamiento of the running document run to the path as stored, or
// blanks it.  Failures of the query reach the caller.
bool checkSiteMapPath(int16_t IdVUV);

// The site-map page of project IdVUV: when its picture is valid, writes into
// the run's CarpetaDestino the file "<IdVUV>_Emplazamiento.pdf", one A4
// portrait page with the picture scaled to fit the page inside its margins
// (sitePictureArea), its proportions kept, centred.  Sets RutaEmplazamiento
// as checkSiteMapPath does.  The page is written as the other documents are
// (savePdfFile): a page that cannot be written, or a picture that still
// cannot be decoded, makes no page, keeps an earlier one and goes into the
// run's failedFiles under the page's path, the picture named in the reason.
// A failing query or a missing folder throws an AppError.  The page is made
// on a thread of its own while the run's report keeps the windows alive.
void GenerarPaginaEmplazamiento(int16_t IdVUV);

// A site-map picture as read for a page: the picture, or (null picture) why
// it cannot be used, in a few words that follow "que" or the picture's path
// ("no es un archivo de imagen que se pueda leer", "es una carpeta, no un
// archivo de imagen", "está dañada o incompleta", "es demasiado grande para
// usarla (W × H píxeles)").
struct SitePicture {
  QImage image;
  QString whyNot;
};
// The print resolution a site-map picture is read at.
constexpr double kSitePictureDpi = 300;
// Reads the picture file at `path` (its EXIF orientation applied) no larger
// than `area` (in points) needs at kSitePictureDpi, its proportions kept.  A
// scanned plan up to A0 at 300 dpi is read in any of the ways scanners store
// it (colour, grey, 16-bit grey, 1-bit, a palette, CMYK JPEG): a JPEG is
// decoded already scaled, other formats are held in the format they are
// stored in and scaled a band at a time, and a colour plan too large for
// that is scaled by its reader while it reads where the format allows.  A
// smaller picture keeps its size.  A file that is no regular file (a folder,
// a device, a pipe) is not opened.
SitePicture readSitePicture(const QString& path, const QSizeF& area);

// Where a picture of `picture` pixels goes inside `area`: as large as fits,
// its proportions kept, centred.  A scan at any resolution thus shows whole.
QRectF fitPicture(const QSizeF& picture, const QRectF& area);

// The part of the A4 portrait site-map page, in points from its top-left
// corner, that the picture may take: the page inside 10 mm margins at the
// top and the sides and the 20 mm signing strip at the foot, left blank for
// the stamp and the signature of a signed copy (PdfStamp.h).
QRectF sitePictureArea();
