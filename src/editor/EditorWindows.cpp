#include "EditorWindows.h"

void MostrarFrmTecnicos() {}
