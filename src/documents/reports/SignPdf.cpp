/*
 * Wraps the signing routine so that a refused certificate becomes a message box and an answer of
 * 1.
 */
#include "documents/reports/SignPdf.h"

#include "documents/SignatureChoice.h"
#include "frame/windows/MessageBox.h"

int signPdf(const QString& certificate, const QString& signer, const QString& company,
            const QString& town, const QString& path) {
  // An exception of another type is not caught and reaches the caller.
  try {
    return signPdfOrRefuse(certificate, signer, company, town, path);
  } catch (const CertificateRefused& refused) {
    MsgBox(refused.description(), Msg::Critical, QStringLiteral("Firma digital"));
    return 1;  // not signed
  }
}
