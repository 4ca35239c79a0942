#include "RecordsWindows.h"

#include "AppError.h"
#include "FormInstance.h"
#include "MDIfrmMenu.h"
#include "MessageBox.h"
#include "frmClientes.h"
#include "frmEmpresa.h"

namespace {
// Loads a window (when it is not loaded yet) and shows it.  A failing load is
// reported by the opening command, with the main window's caption, and the
// window is not shown.
template <class Form>
void showForm() {
  try {
    Form& form = FormInstance<Form>::get();
    form.show();
    form.raise();
    form.activateWindow();
  } catch (const std::exception& e) {
    const MDIfrmMenu* menu = FormInstance<MDIfrmMenu>::ifLoaded();
    showStandardError(AppError::from(e), menu ? menu->windowTitle() : kProgramTitle);
  }
}
}  // namespace

void MostrarFrmModEli(const QString& modo) {
  void abrirListaProyectos(const QString& modo);  // frmModEli.cpp
  abrirListaProyectos(modo);
}

void MostrarFrmEmpresa() { showForm<frmEmpresa>(); }

void MostrarFrmClientes() { showForm<frmClientes>(); }
