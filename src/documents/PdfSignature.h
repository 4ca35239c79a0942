#pragma once

#include "documents/SignatureChoice.h"

#include <QRectF>
#include <QSizeF>

// The visible signature field of page 1: 244 x 55 points, 10 points from the
// page's left and lower edges, as fractions of the page from its top-left
// corner (the form the signing library takes).
QRectF signatureFieldOnPage(const QSizeF& pageSizePoints);

// Whether the PDF file carries a signature that is valid and covers the
// whole document (the certificate's trust is not asked).
bool hasValidSignature(const QString& path);
