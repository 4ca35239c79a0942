#include "documents/SignatureChoice.h"

#include "documents/CertificateStore.h"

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

int signPdfOrRefuse(const QString& certificado, const QString& firmante, const QString& empresa,
                    const QString& poblacion, const QString& ruta, QString& refused) {
  refused.clear();
  if (signerSlot()) return signerSlot()(certificado, firmante, empresa, poblacion, ruta);
  // A certificate out of its validity signs nothing, and the user is told
  // why (by the window).  A store that cannot be opened is left to the signing, which fails.
  QString problem;
  try {
    problem = storeCertificateValidityProblem(certificado);
  } catch (const std::exception&) {
  }
  if (!problem.isEmpty()) {
    refused = problem;
    return 1;
  }
  return FirmarPDF(certificado, firmante, empresa, poblacion, ruta);
}
