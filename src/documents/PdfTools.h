#pragma once

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

// What the documents ask of the PDF libraries (poppler-qt6 for reading and
// signing, qpdf for stamping), held by the module velmora_pdftools
// (documents/pdftools) that the documents load on first use (PdfToolsModule.h).
// Plain types only, and no exception crosses: a failure comes back as the
// library's text, which the documents turn into their own AppError.
namespace pdftools {

// Done, or the library's reason why not.
struct Outcome {
  bool ok = true;
  QString failure;
};

// A certificate of the store that has its private key.
struct Certificate {
  QString subject;           // the subject's distinguished name
  QString issuerCommonName;  // the issuer's common name (CN)
  QString nickname;          // the store's nickname
  QDateTime validFrom;
  QDateTime validUntil;
};

// A visible signature on page 1.
struct SignatureRequest {
  QString nickname;  // the certificate's
  QString password;  // the store's, blank when it asked for none
  QString text;      // shown in the signature's field
  double fontSize = 0;
  QString reason;
  QString location;
  // The field on a page of that size in points, as fractions of the page.
  std::function<QRectF(const QSizeF& page)> fieldOnPage;
};

// Where a stamp page goes on a page of that size in points: from the page's
// lower-left corner, at the stamp page's own size.
using StampPlace = std::function<QRectF(const QSizeF& page)>;

// The table's layout: a module of another version of the program (an update
// replaces the program alone) is refused, not called through a wrong table.
constexpr int kTableVersion = 1;

struct Table {
  // kTableVersion of the program that built the module.
  int version;
  // The pages of a PDF file, -1 when it does not read as an unlocked PDF.
  int (*pageCount)(const QString& path);
  // Whether the signing library can sign (it was built with NSS).
  bool (*canSign)();
  // Points the signing library at its NSS store and at the password question.
  void (*openStore)(const QString& nssDirectory, const std::function<char*(const char*)>& password);
  // The store's certificates with a private key, in its own order.
  QList<Certificate> (*storeCertificates)();
  // Signs page 1 of `input` into `output`; false when it could not.
  bool (*sign)(const QString& input, const QString& output, const SignatureRequest& request);
  // Whether the file has signatures, each valid and covering the whole file.
  bool (*signaturesValid)(const QString& path);
  // The size of each page in points.
  Outcome (*pageSizes)(const QString& path, QList<QSizeF>* sizes);
  // `input` with page i of `stamps` drawn onto its page i, written as `output`.
  Outcome (*placeStamps)(const QString& input, const QString& stamps, const QString& output,
                         const StampPlace& placeOnPage);
  // `input` with the signature's font in its form's default resources.
  Outcome (*addSignatureFont)(const QString& input, const QString& output);
};

}  // namespace pdftools

// The module's one entry point, looked up by this name.
extern "C" const pdftools::Table* velmora_pdftools();
#define VELMORA_PDFTOOLS_ENTRY "velmora_pdftools"
