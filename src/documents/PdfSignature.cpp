#include "documents/PdfSignature.h"

#include "documents/CertificateStore.h"
#include "documents/DocumentRun.h"
#include "documents/PdfStamp.h"
#include "documents/PdfToolsModule.h"
#include "documents/SignatureFont.h"
#include "frame/SystemServices.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>

namespace {
// Signs `stamped` into `output` with the store's certificate `identifier`.
// Whether the store holds the certificate with its key, open to us: with a
// password, only after the store took the user's answer.
bool storeHoldsSigningCertificate(const QString& identifier) {
  if (identifier.isEmpty()) return false;
  for (const SigningCertificate& c : listSigningCertificates())
    if (c.identifier == identifier) return true;
  return false;
}

bool signInto(const QString& stamped, const QString& output, const QString& identifier,
              const QString& signer, const QString& company, const QString& town) {
  pdftools::SignatureRequest data;
  data.nickname = identifier;
  // The signing asks the store for the key with this password; a wrong one
  // would be tried again without end, so only a password the store took is
  // ever given.
  data.password = storePassword();
  data.fieldOnPage = &signatureFieldOnPage;
  // The signer by name, in 8-point type: the signing library sets its first
  // line about a fifth of the type size under the field's top and wraps a
  // long name onto the lines below, three of which the strip holds.
  data.text = signerName(signer);
  data.fontSize = kSignatureTypeSize;
  data.reason = company;
  data.location = town;
  const bool signedOk = pdfTools().sign(stamped, output, data);
  endOfStoreOperation();
  return signedOk;
}
}  // namespace

QString signedCopyPath(const QString& filePath) {
  const int nameStart = static_cast<int>(std::max(filePath.lastIndexOf(QLatin1Char('/')),
                                                  filePath.lastIndexOf(QLatin1Char('\\')))) +
                        1;
  const int at = filePath.lastIndexOf(QStringLiteral(".pdf"));
  if (at < nameStart) return QString();
  return filePath.left(at) + QStringLiteral("-Signat.pdf");
}

QRectF signatureFieldOnPage(const QSizeF& page) {
  if (page.width() <= 0 || page.height() <= 0) return {};
  const QRectF area = signatureArea(page);
  return QRectF(area.left() / page.width(), (page.height() - area.bottom()) / page.height(),
                area.width() / page.width(), area.height() / page.height());
}

bool hasValidSignature(const QString& path) {
  try {
    openCertificateStore();
  } catch (const AppError&) {
    return false;  // without the store no signature can be checked
  }
  return pdfTools().signaturesValid(path);
}

int FirmarPDF(const QString& Certificado, const QString& Firmante, const QString& Empresa,
              const QString& Poblacion, const QString& RutaPdf) {
  // The copy is signed under a passing name beside its final one and put in
  // place only once it holds a valid signature: a failed signing leaves an
  // earlier signed copy as it was.
  QString passing;
  // Nothing escapes: any failure shows only in the answer.
  try {
    if (!QFileInfo(RutaPdf).isFile()) return 1;
    const QString signedPath = signedCopyPath(RutaPdf);
    if (signedPath.isEmpty()) return 1;

    openCertificateStore();

    // The stamps go in first, so that the signature covers them; then the
    // standard font the signature's text is set in.
    QTemporaryFile stamped, withFont;
    stamped.setFileTemplate(QDir::tempPath() + QStringLiteral("/velmora-stamped-XXXXXX.pdf"));
    withFont.setFileTemplate(QDir::tempPath() + QStringLiteral("/velmora-stamped-XXXXXX.pdf"));
    if (!stamped.open() || !withFont.open()) return 1;
    stamped.close();
    withFont.close();
    stampEveryPage(
        RutaPdf, stamped.fileName(),
        [&](int) { return stampText(Firmante, Empresa, Poblacion, QDateTime::currentDateTime()); },
        stampFontFile());
    // A document run's windows stay alive between the parts of a signature.
    keepRunAlive();
    addSignatureFont(stamped.fileName(), withFont.fileName());
    keepRunAlive();

    if (!storeHoldsSigningCertificate(Certificado)) return 1;
    {
      QTemporaryFile name;
      name.setFileTemplate(QFileInfo(signedPath).absolutePath() +
                           QStringLiteral("/.velmora-signing-XXXXXX.pdf"));
      if (!name.open()) return 1;
      passing = name.fileName();
      name.setAutoRemove(false);
      name.close();
    }
    const bool signedOk =
        signInto(withFont.fileName(), passing, Certificado, Firmante, Empresa, Poblacion) &&
        (keepRunAlive(), hasValidSignature(passing));
    // A stamped copy stands only when the signature was made and holds.
    if (!signedOk || ::rename(QFile::encodeName(passing).constData(),
                              QFile::encodeName(signedPath).constData()) != 0) {
      QFile::remove(passing);
      return 1;
    }
    return 0;
  } catch (const std::exception&) {
    // The signature never hands a failure on: its answer 1 says it.
    // Whatever was written of the copy is not a signed document.
    if (!passing.isEmpty()) QFile::remove(passing);
    return 1;
  }
}
