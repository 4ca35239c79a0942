/*
 * Hands the work to pdfTools() and turns an unsuccessful outcome into an AppError carrying its
 * failure text.
 */
#include "documents/SignatureFont.h"

#include "documents/PdfToolsModule.h"
#include "platform/AppError.h"

void addSignatureFont(const QString& input, const QString& output) {
  const pdftools::Outcome done = pdfTools().addSignatureFont(input, output);
  if (!done.ok)
    throw AppError(ErrorNumber::FileNotFound, done.failure, QStringLiteral("FirmarPDF"));
}
