#include "online/windows/OnlineWindows.h"

#include "platform/FormInstance.h"
#include "online/windows/frmActualizar.h"

void MostrarFrmActualizar() {
  frmActualizar& form = FormInstance<frmActualizar>::get();
  form.exec();
  FormInstance<frmActualizar>::unload();
}
