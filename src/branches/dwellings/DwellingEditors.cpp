#include "DwellingEditors.h"

#include "FormInstance.h"
#include "frmVuvServiciosComunes.h"
#include "frmVuvViviendas.h"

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

void MostrarFrmVuvServiciosComunes() { showAfresh<frmVuvServiciosComunes>(); }

void MostrarFrmVuvViviendas() { showAfresh<frmVuvViviendas>(); }
