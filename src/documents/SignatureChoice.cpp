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

CertificateRefused::CertificateRefused(const QString& reason)
    : AppError(ErrorNumber::InvalidCall, reason, QStringLiteral("FirmarPDF")) {}

int signPdfOrRefuse(const QString& certificate, const QString& signerName, const QString& company,
                    const QString& town, const QString& path) {
  if (signerSlot()) return signerSlot()(certificate, signerName, company, town, path);
  // A certificate out of its validity signs nothing, and the user is told
  // why (by the window).
  QString problem;
  try {
    problem = storeCertificateValidityProblem(certificate);
  } catch (const AppError&) {
    // A store that cannot be opened is left to the signing, which answers 1.
  }
  if (!problem.isEmpty()) throw CertificateRefused(problem);
  return FirmarPDF(certificate, signerName, company, town, path);
}
