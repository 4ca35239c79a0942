#pragma once

#include "documents/SignatureChoice.h"

#include <QRectF>
#include <QSizeF>

// The visible signature field of page 1, in the signature's place of the
// page's signing strip (signatureArea), as fractions of the page from its
// top-left corner (the form the signing library takes).
QRectF signatureFieldOnPage(const QSizeF& pageSizePoints);

// Whether the PDF file carries a signature that is valid and covers the
// whole document (the certificate's trust is not asked).
bool hasValidSignature(const QString& path);
