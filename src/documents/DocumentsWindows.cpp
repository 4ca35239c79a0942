#include "DocumentsWindows.h"

#include "AppError.h"
#include "FormInstance.h"
#include "MDIfrmMenu.h"
#include "MessageBox.h"
#include "frmImprimir.h"

void MostrarFrmImprimir() {
  try {
    frmImprimir& form = FormInstance<frmImprimir>::get();
    form.show();
    form.raise();
    form.activateWindow();
  } catch (const std::exception& e) {
    const MDIfrmMenu* menu = FormInstance<MDIfrmMenu>::ifLoaded();
    showStandardError(AppError::from(e), menu ? menu->windowTitle() : kProgramTitle);
  }
}
