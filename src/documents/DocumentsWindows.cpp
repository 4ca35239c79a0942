/*
 * Hands the project list window a callback that yields the frmImprimir instance.
 */
#include "DocumentsWindows.h"

#include "FormInstance.h"
#include "ProjectList.h"
#include "frmImprimir.h"

void MostrarFrmImprimir() {
  openProjectListWindow([]() -> QWidget& { return FormInstance<frmImprimir>::get(); });
}
