#include "documents/windows/DocumentsWindows.h"

#include "platform/FormInstance.h"
#include "records/windows/ProjectList.h"
#include "documents/windows/frmImprimir.h"

void MostrarFrmImprimir() {
  openProjectListWindow([]() -> QWidget& { return FormInstance<frmImprimir>::get(); });
}
