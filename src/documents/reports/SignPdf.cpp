#include "documents/reports/SignPdf.h"

#include "documents/SignatureChoice.h"
#include "frame/windows/MessageBox.h"

int signPdf(const QString& certificado, const QString& firmante, const QString& empresa,
            const QString& poblacion, const QString& ruta) {
  QString refused;
  const int answer = signPdfOrRefuse(certificado, firmante, empresa, poblacion, ruta, refused);
  if (!refused.isEmpty()) MsgBox(refused, Msg::Critical, QStringLiteral("Firma digital"));
  return answer;
}
