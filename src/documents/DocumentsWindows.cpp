#include "DocumentsWindows.h"

void MostrarFrmImprimir() {}
