#include "EditorSequence.h"

#include "AppError.h"
#include "DatosProyecto.h"
#include "EditorServices.h"
#include "FormInstance.h"
#include "MDIfrmMenu.h"
#include "EditorWindows.h"
#include "frmCarregaTotal.h"
#include "frmMain.h"
#include "frmTecnicos.h"
#include "frmTitular.h"
#include "frmVuvInicial.h"

namespace EditorSequence {

void runEvent(const QString& caption, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const AppError& error) {
    showStandardError(error, caption);
  } catch (const std::exception& error) {
    showStandardError(AppError::from(error), caption);
  }
}

bool editorWindowOpen() {
  return FormInstance<frmTecnicos>::loaded() || FormInstance<frmTitular>::loaded() ||
         FormInstance<frmMain>::loaded() || FormInstance<frmVuvInicial>::loaded() ||
         FormInstance<frmCarregaTotal>::loaded();
}

void enableMainWhenSequenceEnds() {
  if (!editorWindowOpen()) EditorServices::enableMainWindow(true);
}

void closeMainWindow() {
  if (MDIfrmMenu* menu = FormInstance<MDIfrmMenu>::ifLoaded()) menu->close();
}

void cancelRun(const std::function<void()>& closeWindow) {
  if (!Estado.DesdePelmor) {
    closeWindow();
    return;
  }
  VolverAPelmor(Estado.NuevoProyecto ? 0 : Estado.IdVUV);
  closeWindow();
  closeMainWindow();
}

}  // namespace EditorSequence
