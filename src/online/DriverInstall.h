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

// Whether the driver list of the given system folder names the driver's
// file there, and that file is present: the driver can be used.
bool odbcDriverListed(const QString& CarpetaSistema);

// Whether the driver is listed (odbcDriverListed) and its file holds the
// program folder's driver (when the program folder has one): nothing to
// install.
bool odbcDriverRegistered(const QString& CarpetaSistema);

// Installs and registers the remote database's ODBC driver for the given
// system folder, unless it is already registered there
// (odbcDriverRegistered), when nothing is started.  Fails (AppError) when
// there is no system folder, a file cannot be copied or the installer does
// not start.
void InstalarDriverODBC(const QString& CarpetaSistema);

// Removes the registration and deletes the driver's files from the folder.
// The files are removed even when the installer does not start, which is
// then a failure.
void DesinstalarDriverODBC(const QString& CarpetaSistema);
