#include "OnlineWindows.h"

void MostrarFrmActualizar() {}
