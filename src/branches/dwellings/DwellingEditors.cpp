#include "DwellingEditors.h"

void MostrarFrmVuvServiciosComunes() {}
void MostrarFrmVuvViviendas() {}
