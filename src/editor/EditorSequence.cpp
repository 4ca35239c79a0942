/*
 * Decides when the main window is usable and when it may close while the editor's five windows
 * come and go. The state is whichever of those windows FormInstance reports as loaded, plus one
 * flag for a close the program makes itself; cancelRun takes that path when runState.DesdePelmor
 * is set.
 */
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
#include <algorithm>
#include <iterator>

namespace EditorSequence {

bool editorWindowOpen() {
  return FormInstance<frmTecnicos>::loaded() || FormInstance<frmTitular>::loaded() ||
         FormInstance<frmMain>::loaded() || FormInstance<frmVuvInicial>::loaded() ||
         FormInstance<frmCarregaTotal>::loaded();
}

// Has an effect only once the last editor window is unloaded; called earlier it changes nothing.
void enableMainWhenSequenceEnds() {
  if (!editorWindowOpen()) MainWindow::enable(true);
}

namespace {
bool programCloses = false;  // the main window closes at the end of a run
}  // namespace

// The flag is up only during close(), so that mainWindowMayClose answers yes without the question
// about lost data.
void closeMainWindow() {
  programCloses = true;
  MainWindow::close();
  programCloses = false;
}

bool confirmDiscard() {
  return MsgBox(QStringLiteral("Se perderán todos los datos, ¿está seguro?"),
                Msg::YesNo | Msg::Critical, QStringLiteral("Atención")) == Msg::Yes;
}

// A disabled editor window refuses the request without a question. With the board disabled under
// an enabled frmMain the board is excused and the user is asked; if frmMain is disabled too, the
// answer is no.
bool mainWindowMayClose() {
  if (programCloses || !editorWindowOpen()) return true;
  const QWidget* board = FormInstance<frmVuvInicial>::ifLoaded();
  const QWidget* overBoard[] = {FormInstance<frmMain>::ifLoaded(),
                                FormInstance<frmCarregaTotal>::ifLoaded()};
  // The board waits on the general data and the total load as on its
  // dialogs, but they are windows of the editor themselves: over them the
  // request asks as over the board.
  const bool boardWaitsOnEditor =
      std::any_of(std::begin(overBoard), std::end(overBoard),
                  [](const QWidget* window) { return window && window->isEnabled(); });
  const QWidget* sequence[] = {FormInstance<frmTecnicos>::ifLoaded(),
                               FormInstance<frmTitular>::ifLoaded(), overBoard[0], board,
                               overBoard[1]};
  for (const QWidget* window : sequence)
    if (window && !window->isEnabled() && !(window == board && boardWaitsOnEditor)) return false;
  if (QApplication::activeModalWidget()) return false;
  return confirmDiscard();
}

// VolverAPelmor gets 0 for a new project, otherwise its IdVUV, and is called before closeWindow().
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
