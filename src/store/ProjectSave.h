#pragma once

#include <QtGlobal>

class Connection;
class Progress;

// Writes the project in memory under the number `IdVUV` into the local
// database: DadesVUV, DadesVUV2, the meter rows (Contador) and the five
// supply tables, all in one transaction, which also moves the counter of
// NumProyectoVUV up to `IdVUV` when it is behind.  Reports its steps to `progress`
// (the progress window) when given, unless a copy is being made.  Stops at the first failure, which
// reaches the caller after everything has been rolled back and the progress window closed: the rows
// stored before under that number stay as they were. Nothing in memory changes.
void GrabarCabeceraProyecto(qint16 IdVUV, Progress* progress = nullptr);

// Mode 1 rewrites the meter rows of project `IdVUV` from the board in
// memory; mode 2 fills the six diagram tables from the stored meter and
// supply rows (their positions are cleared first).  Any other mode does
// nothing.  Reports its own failures in one box titled "Modulo auxiliar"
// and always returns.
void GrabarContadores(qint16 IdVUV, qint16 mode);

// The meter rows of project `IdVUV` rewritten on `connection`, stopping at the
// first failure (the save uses it inside its own transaction).
void rewriteMeterRows(Connection& connection, qint16 IdVUV);
