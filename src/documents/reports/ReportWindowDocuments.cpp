#include "documents/reports/ReportWindowDocuments.h"

#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "platform/FormInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

namespace {
// How long a window manager is given to bring a window to the front.
constexpr int kFrontWaitMs = 1000;

// Shows the window maximised and brings it to the front, and lets the window
// system do so before going on: a window manager raises and activates a
// window some time after it is asked, and the next document's window and the
// closing message (which stands over the active window) must come after this
// one, above it.  A window system that does not make it active within the
// wait leaves it where it put it.
void showInFront(QWidget& window) {
  window.showMaximized();
  window.raise();
  window.activateWindow();
  QElapsedTimer clock;
  clock.start();
  while (!window.isActiveWindow() && clock.elapsed() < kFrontWaitMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!window.isActiveWindow()) QThread::msleep(5);
  }
}

template <class Window>
void make(int16_t n, const DocumentDestination& destination) {
  Window& window = FormInstance<Window>::get();
  if (destination.kind == DocumentDestination::Screen) {
    window.Cargar_Report(n);
    showInFront(window);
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
