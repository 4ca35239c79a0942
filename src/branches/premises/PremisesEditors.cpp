#include "branches/premises/PremisesEditors.h"

#include "branches/premises/frmVuvLocalComercial.h"
#include "branches/premises/frmVuvLocalIndustrial.h"
#include "branches/premises/frmVuvParkings.h"
#include "platform/FormInstance.h"

namespace {

// Each opening loads the window's controls afresh and runs its opening; what
// the window object keeps (PotenciaManual) lives on between openings.
template <class T>
void showLoaded() {
  FormInstance<T>::unload();
  FormInstance<T>::get().show();
}

}  // namespace

void showFrmVuvParkings() { showLoaded<frmVuvParkings>(); }
void showFrmVuvLocalComercial() { showLoaded<frmVuvLocalComercial>(); }
void showFrmVuvLocalIndustrial() { showLoaded<frmVuvLocalIndustrial>(); }
