#include "DriverInstall.h"

bool InstalarDriverODBC(const QString& CarpetaSistema) {
  Q_UNUSED(CarpetaSistema);
  // The driver comes with the system's own package of it; nothing to copy yet.
  return false;
}
