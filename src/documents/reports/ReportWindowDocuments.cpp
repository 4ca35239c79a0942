#include "documents/reports/ReportWindowDocuments.h"

#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "platform/FormInstance.h"

namespace {
template <class Window>
void make(int16_t n, const DocumentDestination& destination) {
  Window& window = FormInstance<Window>::get();
  if (destination.kind == DocumentDestination::Screen) {
    window.Cargar_Report(n);
    window.showMaximized();
    window.raise();
    window.activateWindow();
    return;
  }
  window.ImprimirReport(n, destination.copies, destination.folder, destination.certificate);
}
}  // namespace

DocumentMaker reportWindowDocuments() {
  return [](ProjectDocument document, int16_t n, const DocumentDestination& destination) {
    switch (document) {
      case ProjectDocument::Esquema: make<frmRptImprimirEsquema>(n, destination); break;
      case ProjectDocument::Esquema2: make<frmRptImprimirEsquema2>(n, destination); break;
      case ProjectDocument::Esquema3: make<frmRptImprimirEsquema3>(n, destination); break;
      case ProjectDocument::Memoria: make<frmRptImprimirMemoria>(n, destination); break;
    }
  };
}
