#pragma once

#include <QString>

// Shows the project list in a mode: "Modificar", "Eliminar", "Copiar" or "Visualizar".
void showFrmModEli(const QString& mode);
// Shows the company and technicians window.
void showFrmEmpresa();
// Shows the client register.
void showFrmClientes();
