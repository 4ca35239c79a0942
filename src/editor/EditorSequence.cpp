#include "editor/EditorSequence.h"

#include "editor/EditorWindows.h"
#include "editor/frmCarregaTotal.h"
#include "editor/frmMain.h"
#include "editor/frmTecnicos.h"
#include "editor/frmTitular.h"
#include "editor/frmVuvInicial.h"
#include "editorkit/EditorServices.h"
#include "frame/windows/MainWindow.h"
#include "frame/windows/MessageBox.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"

#include <QApplication>

namespace EditorSequence {

bool editorWindowOpen() {
  return FormInstance<frmTecnicos>::loaded() || FormInstance<frmTitular>::loaded() ||
         FormInstance<frmMain>::loaded() || FormInstance<frmVuvInicial>::loaded() ||
         FormInstance<frmCarregaTotal>::loaded();
}

void enableMainWhenSequenceEnds() {
  if (!editorWindowOpen()) MainWindow::enable(true);
}

namespace {
bool programCloses = false;  // the main window closes at the end of a run
}  // namespace

void closeMainWindow() {
  programCloses = true;
  MainWindow::close();
  programCloses = false;
}

bool confirmDiscard() {
  return MsgBox(QStringLiteral("Se perderán todos los datos, ¿está seguro?"),
                Msg::YesNo | Msg::Critical, QStringLiteral("Atención")) == Msg::Yes;
}

bool mainWindowMayClose() {
  if (programCloses || !editorWindowOpen()) return true;
  const QWidget* sequence[] = {
      FormInstance<frmTecnicos>::ifLoaded(), FormInstance<frmTitular>::ifLoaded(),
      FormInstance<frmMain>::ifLoaded(), FormInstance<frmVuvInicial>::ifLoaded(),
      FormInstance<frmCarregaTotal>::ifLoaded()};
  for (const QWidget* window : sequence)
    if (window && !window->isEnabled()) return false;
  if (QApplication::activeModalWidget()) return false;
  return confirmDiscard();
}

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
