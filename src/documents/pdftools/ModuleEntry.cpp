#include "documents/PdfToolsIdentity.h"
#include "documents/pdftools/ToolParts.h"

namespace {
// The build's identity, kept whole in the file: the program reads it there
// before it loads the module, and again through the function below.
__attribute__((used)) const char kIdentity[] = VELMORA_PDFTOOLS_IDENTITY;
}  // namespace

extern "C" __attribute__((visibility("default"))) const char* velmora_pdftools_identity() {
  return kIdentity;
}

extern "C" __attribute__((visibility("default"))) const pdftools::Table* velmora_pdftools() {
  static const pdftools::Table table{
      &pdftools::pageCount,         &pdftools::canSign,     &pdftools::openStore,
      &pdftools::storeCertificates, &pdftools::sign,        &pdftools::signaturesValid,
      &pdftools::pageSizes,         &pdftools::placeStamps, &pdftools::addSignatureFont};
  return &table;
}
