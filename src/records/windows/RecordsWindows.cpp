#include "records/windows/RecordsWindows.h"

#include "platform/FormInstance.h"
#include "records/windows/frmClientes.h"
#include "records/windows/frmEmpresa.h"

namespace {
// Loads a window (when it is not loaded yet) and shows it.  A failing load
// goes to the opening command, which reports it; the window is not made.
template <class Form>
void showForm() {
  FormInstance<Form>::showInFront().activateWindow();
}
}  // namespace

void MostrarFrmModEli(const QString& modo) {
  void abrirListaProyectos(const QString& modo);  // frmModEli.cpp
  abrirListaProyectos(modo);
}

void MostrarFrmEmpresa() { showForm<frmEmpresa>(); }

void MostrarFrmClientes() { showForm<frmClientes>(); }
