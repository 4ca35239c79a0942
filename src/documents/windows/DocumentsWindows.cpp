/*
 * Opens the print dialog through the project list, which receives a function returning its window.
 */
#include "documents/windows/DocumentsWindows.h"

#include "documents/windows/frmImprimir.h"
#include "platform/FormInstance.h"
#include "records/windows/ProjectList.h"

void showFrmImprimir() {
  openProjectListWindow([]() -> QWidget& { return FormInstance<frmImprimir>::get(); });
}
