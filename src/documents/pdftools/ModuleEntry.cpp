#include "documents/pdftools/ToolParts.h"

extern "C" __attribute__((visibility("default"))) const pdftools::Table* velmora_pdftools() {
  static const pdftools::Table table{pdftools::kTableVersion,      &pdftools::pageCount,
                                     &pdftools::canSign,           &pdftools::openStore,
                                     &pdftools::storeCertificates, &pdftools::sign,
                                     &pdftools::signaturesValid,   &pdftools::pageSizes,
                                     &pdftools::placeStamps,       &pdftools::addSignatureFont};
  return &table;
}
