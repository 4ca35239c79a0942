#include "RemoteRoutes.h"

std::array<QString, 2>& CadenaConexionRemota() {
  static std::array<QString, 2> strings;
  return strings;
}

bool AbrirCamino() { return true; }
