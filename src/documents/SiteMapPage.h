#pragma once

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
// the run's CarpetaDestino the file "<IdVUV>_Emplazamiento.pdf" (overwriting),
// one A4 portrait page with the picture scaled to fit the page inside its
// margins (sitePictureArea), its proportions kept, centred.  Sets RutaEmplazamiento as
// checkSiteMapPath does.  A picture that fails while it is read or a page that cannot be
// saved throws an AppError.
void GenerarPaginaEmplazamiento(int16_t IdVUV);

// Where a picture of `picture` pixels goes inside `area`: as large as fits,
// its proportions kept, centred.  A scan at any resolution thus shows whole.
QRectF fitPicture(const QSizeF& picture, const QRectF& area);

// The part of the A4 portrait site-map page, in points from its top-left
// corner, that the picture may take: the page inside 10 mm margins at the
// top and the sides and the 20 mm signing strip at the foot, left blank for
// the stamp and the signature of a signed copy (PdfStamp.h).
QRectF sitePictureArea();
