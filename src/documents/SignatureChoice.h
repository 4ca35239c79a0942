#pragma once

#include "platform/AppError.h"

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

// Signs a PDF file with a certificate of the user's store: stamps every page
// with the signer, company, town and moment, then signs the stamped document
// visibly on page 1, writing the signed copy beside it (signedCopyPath) and
// checking it by opening it again.  Gives 0 when the copy is signed and 1
// when it is not; then no signed copy is left.  Shows nothing, never fails.
int FirmarPDF(const QString& certificate, const QString& signerName, const QString& company,
              const QString& town, const QString& path);

// The signing routine the report windows call (signPdf,
// documents/reports/SignPdf.h): FirmarPDF unless another is put in its place
// (tests do).  An empty routine goes back to FirmarPDF.  Before FirmarPDF, a
// certificate of the store that is out of its validity is refused: nothing is
// signed and CertificateRefused is thrown, whose description gives the
// certificate's dates; the window shows it.
using PdfSigner =
    std::function<int(const QString& certificate, const QString& signerName, const QString& company,
                      const QString& town, const QString& path)>;
PdfSigner setPdfSigner(PdfSigner signer);
int signPdfOrRefuse(const QString& certificate, const QString& signerName, const QString& company,
                    const QString& town, const QString& path);

// The refusal of a certificate out of its validity; its description is the
// message for the user.
class CertificateRefused : public AppError {
 public:
  explicit CertificateRefused(const QString& reason);
};

// The signed copy's path for a file: its last ".pdf" (letter case counts) in
// the file's own name replaced by "-Signat.pdf"; a ".pdf" in a folder's name
// is never cut.  Blank when the file's name holds no ".pdf".
QString signedCopyPath(const QString& path);
