#include "SignatureChoice.h"

SignatureChoice& signatureChoice() {
  static SignatureChoice choice;
  return choice;
}

int FirmarPDF(const QString& /*certificado*/, const QString& /*firmante*/, const QString& /*empresa*/,
              const QString& /*poblacion*/, const QString& /*ruta*/) {
  return 1;
}

QString signedCopyPath(const QString& ruta) {
  const int at = ruta.indexOf(QStringLiteral(".pdf"));
  return (at < 0 ? ruta : ruta.left(at)) + QStringLiteral("-Signat.pdf");
}
