#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The check of a database file before the program uses it: a SQLite file
// holding the tables that the program reads and writes.

// The tables of the local project database (TempQuisbel1 is not among them:
// the schema upgrade adds it to a database without it).
const QStringList& localDatabaseTables();
// The tables of the sibling program's records database.
const QStringList& recordsDatabaseTables();

// Opens `path` on `connection` when it is a SQLite database holding every
// table of `tables`.  Any other file (empty, no database, another database)
// is closed again untouched, and a pipe or a device is never opened; the failure names the file and
// what it lacks, and the connection keeps the reason for its later uses.  `whose` completes "es una
// base de datos, pero no ..." ("la de este programa").
void openCheckedDatabase(Connection& connection, const QString& path, const QStringList& tables,
                         const QString& whose);

// The same for the program's two databases on their connections: the local
// project database and the sibling program's records database.
void openCheckedLocalDatabase(const QString& path);
void openCheckedRecordsDatabase(const QString& path);
