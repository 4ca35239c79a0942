#include "RecordsWindows.h"

void MostrarFrmModEli(const QString& modo) { Q_UNUSED(modo); }
void MostrarFrmEmpresa() {}
void MostrarFrmClientes() {}
