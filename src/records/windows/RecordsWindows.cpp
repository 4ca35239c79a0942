#include "records/windows/RecordsWindows.h"

#include "editor/EditorSequence.h"
#include "platform/FormInstance.h"
#include "records/windows/frmClientes.h"
#include "records/windows/frmEmpresa.h"

#include <QApplication>

namespace {
// Loads a window (when it is not loaded yet) and shows it.  A failing load
// goes to the opening command, which reports it; the window is not made.
template <class Form>
void showForm() {
  FormInstance<Form>::showInFront().activateWindow();
}
}  // namespace

void showFrmModEli(const QString& mode) {
  void openProjectList(const QString& mode);  // frmModEli.cpp
  openProjectList(mode);
}

void showFrmEmpresa() { showForm<frmEmpresa>(); }

void showFrmClientes() { showForm<frmClientes>(); }

bool recordsWindowsMayClose() {
  const frmEmpresa* company = FormInstance<frmEmpresa>::ifLoaded();
  const frmClientes* clients = FormInstance<frmClientes>::ifLoaded();
  if (!company && !clients) return true;
  if (QApplication::activeModalWidget()) return false;
  const bool unsaved =
      (company && company->hasUnsavedChanges()) || (clients && clients->hasUnsavedChanges());
  // The question the project editor asks before its edits are dropped.
  return !unsaved || EditorSequence::confirmDiscard();
}
