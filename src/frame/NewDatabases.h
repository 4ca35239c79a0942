#pragma once

#include <QString>

// New databases made from the schemas and rows that ship with the program.
// A new database file is readable and writable by its owner alone.

// Creates a new local project database (vuv.mdb) with every table and its
// shipped rows.  An existing file is never overwritten: that is a failure.
void createLocalDatabase(const QString& path);

// Creates a new records database of the sibling program, empty but for its
// company row.  An existing file is never overwritten.
void createRecordsDatabase(const QString& path);

// Prepares a program folder for its first run: vuv.ini, config.ini, a new
// vuv.mdb and a records database in the folder "Quisbel" (its path written
// into vuv.ini).  Whatever already exists is kept.
void prepareProgramFolder(const QString& folder);
