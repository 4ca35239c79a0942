#pragma once

#include <QString>
#include <QStringList>

// The remote database's ODBC driver (the MariaDB driver of the system's own
// package) is registered for this user alone: the program keeps its own ODBC
// driver list in the given system folder and points the driver manager at it.

// The driver's files, copied from the program folder's "System" folder.
QStringList odbcDriverFiles();

// Points the driver manager at the driver list of the given folder.  Called
// before any ODBC use.
void useOdbcDriverList(const QString& CarpetaSistema);

// Reinstalls and registers the remote database's ODBC driver for the given
// system folder.  Fails (AppError) when there is no system folder, a file
// cannot be copied or the installer does not start.
void InstalarDriverODBC(const QString& CarpetaSistema);

// Removes the registration and deletes the driver's files from the folder.
// The files are removed even when the installer does not start, which is
// then a failure.
void DesinstalarDriverODBC(const QString& CarpetaSistema);
