#pragma once

#include "documents/PdfTools.h"

// The module's parts: reading and signing with poppler-qt6
// (PopplerTools.cpp), stamping and the signature's font with qpdf
// (QpdfTools.cpp).
namespace pdftools {
int pageCount(const QString& path);
bool canSign();
void openStore(const QString& nssDirectory, const std::function<char*(const char*)>& password);
QList<Certificate> storeCertificates();
bool sign(const QString& input, const QString& output, const SignatureRequest& request);
bool signaturesValid(const QString& path);
Outcome pageSizes(const QString& path, QList<QSizeF>* sizes);
Outcome placeStamps(const QString& input, const QString& stamps, const QString& output,
                    const StampPlace& placeOnPage);
Outcome addSignatureFont(const QString& input, const QString& output);
}  // namespace pdftools
