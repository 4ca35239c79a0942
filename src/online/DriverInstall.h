#pragma once

#include <QString>

// Reinstalls and registers the remote database's ODBC driver for the given
// system folder.  True when that failed; reports nothing.
bool InstalarDriverODBC(const QString& CarpetaSistema);
