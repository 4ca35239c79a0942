#pragma once

#include <QString>

// Shows the project list in a mode: "Modificar", "Eliminar", "Copiar" or "Visualizar".
void MostrarFrmModEli(const QString& modo);
// Shows the company and technicians window.
void MostrarFrmEmpresa();
// Shows the client register.
void MostrarFrmClientes();
