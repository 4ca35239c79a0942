#include "documents/reports/SignPdf.h"

#include "documents/SignatureChoice.h"
#include "frame/windows/MessageBox.h"

int signPdf(const QString& certificado, const QString& firmante, const QString& empresa,
            const QString& poblacion, const QString& ruta) {
  try {
    return signPdfOrRefuse(certificado, firmante, empresa, poblacion, ruta);
  } catch (const CertificateRefused& refused) {
    MsgBox(refused.description(), Msg::Critical, QStringLiteral("Firma digital"));
    return 1;  // not signed
  }
}
