#pragma once

#include <QString>
#include <functional>

// The certificate the user chose for signing the documents (blank: nothing
// chosen, exports go unsigned) and the texts the signature shows.
struct SignatureChoice {
  QString CertificadoFirma;
  QString FirmanteFirma;
  QString EmpresaFirma;
  QString PoblacionFirma;
};
SignatureChoice& signatureChoice();

// Signs a PDF file with the chosen certificate, writing the signed copy
// beside it (its path up to the first ".pdf" followed by "-Signat.pdf");
// gives 0 when it signed and 1 when it did not.
//
// Signing is not available in this version yet: it signs nothing and gives 1,
// so a document exported for signing is never left behind unsigned.
int FirmarPDF(const QString& certificado, const QString& firmante, const QString& empresa,
              const QString& poblacion, const QString& ruta);

// The signing routine the report windows call: FirmarPDF unless another is
// put in its place (tests do).  An empty routine goes back to FirmarPDF.
using PdfSigner = std::function<int(const QString& certificado, const QString& firmante,
                                    const QString& empresa, const QString& poblacion,
                                    const QString& ruta)>;
PdfSigner setPdfSigner(PdfSigner signer);
int signPdf(const QString& certificado, const QString& firmante, const QString& empresa,
            const QString& poblacion, const QString& ruta);

// The signed copy's path for a file: up to its first ".pdf" (letter case
// counts) followed by "-Signat.pdf".
QString signedCopyPath(const QString& ruta);
