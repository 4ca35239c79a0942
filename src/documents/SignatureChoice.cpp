#include "documents/SignatureChoice.h"

SignatureChoice& signatureChoice() {
  static SignatureChoice choice;
  return choice;
}

namespace {
PdfSigner& signerSlot() {
  static PdfSigner signer;
  return signer;
}
}  // namespace

PdfSigner setPdfSigner(PdfSigner signer) {
  PdfSigner previous = std::move(signerSlot());
  signerSlot() = std::move(signer);
  return previous;
}

int signPdf(const QString& certificado, const QString& firmante, const QString& empresa,
            const QString& poblacion, const QString& ruta) {
  if (signerSlot()) return signerSlot()(certificado, firmante, empresa, poblacion, ruta);
  return FirmarPDF(certificado, firmante, empresa, poblacion, ruta);
}
