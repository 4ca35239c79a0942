#pragma once

#include <QString>
#include <array>

// The remote database's connection strings: element 0 the primary, element 1
// the fallback.
std::array<QString, 2>& CadenaConexionRemota();

// Builds the online routes from vuv.ini.  False when the program must end
// (the failure has then been shown).
bool AbrirCamino();
