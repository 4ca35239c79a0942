#include "branches/dwellings/DwellingEditors.h"

#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "platform/FormInstance.h"

namespace {

// Every opening creates the editor afresh: a window still loaded from an
// earlier opening goes first.
template <class T>
void showAfresh() {
  FormInstance<T>::unload();
  T& editor = FormInstance<T>::get();
  editor.show();
}

}  // namespace

void showFrmVuvServiciosComunes() { showAfresh<frmVuvServiciosComunes>(); }

void showFrmVuvViviendas() { showAfresh<frmVuvViviendas>(); }
