/*
 * Reads, signs and checks PDF files through poppler-qt6 and its NSS certificate store. The
 * functions that take a file load a document of their own and answer a standard exception with a
 * plain failure value, -1 or false. openStore has to run before certificates are listed or a file
 * is signed, because the directory and password callback it sets are shared by the whole process.
 */
#include "documents/pdftools/ToolParts.h"

#include <poppler-form.h>
#include <poppler-qt6.h>

#include <exception>
#include <memory>

namespace pdftools {

int pageCount(const QString& path) {
  try {
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(path));
    // A document still locked by a password counts as unreadable; -1 keeps that apart from a real
    // page count.
    if (!document || document->isLocked()) return -1;
    return document->numPages();
  } catch (const std::exception&) {
    return -1;
  }
}

bool canSign() { return Poppler::hasNSSSupport(); }

void openStore(const QString& nssDirectory, const std::function<char*(const char*)>& password) {
  // The store must know where it lives before any other signature call.
  Poppler::setNSSDir(nssDirectory);
  Poppler::setNSSPasswordCallback(password);
}

QList<Certificate> storeCertificates() {
  QList<Certificate> list;
  try {
    const QVector<Poppler::CertificateInfo> found = Poppler::getAvailableSigningCertificates();
    for (const Poppler::CertificateInfo& c : found) {
      if (c.isNull()) continue;
      list.push_back({c.subjectInfo(Poppler::CertificateInfo::DistinguishedName),
                      c.issuerInfo(Poppler::CertificateInfo::CommonName), c.nickName(),
                      c.validityStart(), c.validityEnd()});
    }
  } catch (const std::exception&) {
  }
  // After an exception the list holds what was gathered until then, so an empty list does not
  // prove that the store has no certificates.
  return list;
}

bool sign(const QString& input, const QString& output, const SignatureRequest& request) {
  try {
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(input));
    if (!document || document->isLocked() || document->numPages() < 1) return false;
    // The first page is loaded for its size, from which the request works out the signature
    // field's rectangle.
    std::unique_ptr<Poppler::Page> first(document->page(0));
    if (!first) return false;
    std::unique_ptr<Poppler::PDFConverter> converter = document->pdfConverter();
    converter->setOutputFileName(output);
    Poppler::PDFConverter::NewSignatureData data;
    data.setCertNickname(request.nickname);
    data.setPassword(request.password);
    data.setPage(0);
    data.setBoundingRectangle(request.fieldOnPage(first->pageSizeF()));
    data.setSignatureText(request.text);
    data.setFontSize(request.fontSize);
    data.setBorderWidth(0);
    data.setReason(request.reason);
    data.setLocation(request.location);
    return converter->sign(data);
  } catch (const std::exception&) {
    return false;
  }
}

bool signaturesValid(const QString& path) {
  try {
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(path));
    if (!document || document->isLocked()) return false;
    const std::vector<std::unique_ptr<Poppler::FormFieldSignature>> signatures =
        document->signatures();
    // Without this test a file with no signatures would pass the loop and be reported as valid.
    if (signatures.empty()) return false;
    for (const auto& signature : signatures) {
      const Poppler::SignatureValidationInfo info =
          signature->validate(Poppler::FormFieldSignature::ValidateWithoutOCSPRevocationCheck);
      // Each signature must also cover the whole file. When a second signature is appended, the
      // first no longer does, so such a file gives false.
      if (info.signatureStatus() != Poppler::SignatureValidationInfo::SignatureValid ||
          !info.signsTotalDocument())
        return false;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace pdftools
