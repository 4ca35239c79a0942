#include "editor/EditorSequence.h"

#include "editor/EditorWindows.h"
#include "editorkit/EditorServices.h"
#include "editor/frmCarregaTotal.h"
#include "editor/frmMain.h"
#include "editor/frmTecnicos.h"
#include "editor/frmTitular.h"
#include "editor/frmVuvInicial.h"
#include "frame/windows/MainWindow.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"

namespace EditorSequence {

bool editorWindowOpen() {
  return FormInstance<frmTecnicos>::loaded() || FormInstance<frmTitular>::loaded() ||
         FormInstance<frmMain>::loaded() || FormInstance<frmVuvInicial>::loaded() ||
         FormInstance<frmCarregaTotal>::loaded();
}

void enableMainWhenSequenceEnds() {
  if (!editorWindowOpen()) MainWindow::enable(true);
}

void closeMainWindow() { MainWindow::close(); }

void cancelRun(const std::function<void()>& closeWindow) {
  if (!runState.DesdePelmor) {
    closeWindow();
    return;
  }
  VolverAPelmor(runState.NuevoProyecto ? 0 : runState.IdVUV);
  closeWindow();
  closeMainWindow();
}

}  // namespace EditorSequence
