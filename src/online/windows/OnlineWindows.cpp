#include "online/windows/OnlineWindows.h"

#include "online/windows/frmActualizar.h"
#include "platform/FormInstance.h"

void MostrarFrmActualizar() {
  frmActualizar& form = FormInstance<frmActualizar>::get();
  form.exec();
  FormInstance<frmActualizar>::unload();
}
