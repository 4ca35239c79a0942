/*
 * Runs the shared update form modally, then unloads it after closing.
 */
#include "OnlineWindows.h"

#include "FormInstance.h"
#include "frmActualizar.h"

void MostrarFrmActualizar() {
  frmActualizar& form = FormInstance<frmActualizar>::get();
  form.exec();
  FormInstance<frmActualizar>::unload();
}
