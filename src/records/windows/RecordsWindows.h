#pragma once

#include <QString>

// Shows the project list in a mode: "Modificar", "Eliminar", "Copiar" or "Visualizar".
void showFrmModEli(const QString& mode);
// Shows the company and technicians window.
void showFrmEmpresa();
// Shows the client register.
void showFrmClientes();

// Whether the main window may close on a request of the user while the
// company window or the client register is open.  One that holds changes
// not saved asks first ("Se perderán todos los datos, ¿está seguro?"), and
// No keeps it as it is; while a box of theirs is up the request is refused.
bool recordsWindowsMayClose();
