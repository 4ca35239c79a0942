#pragma once

#include <QVector>
#include <cstdint>

// Deletes stored projects, in the order given, from the local database (the
// project's rows of its eight tables) and unlinks them in the records
// database: their own link rows go, and a sibling project header that names
// one of them is set to name none (ProyectoVuv and ProyectoInterior 0).
// Links of sibling projects to other projects stay.  Everything runs in one
// transaction over both files, so a failure leaves both databases as they
// were; the failure reaches the caller.  IdVUV is left at the last project
// handled.
void deleteProjects(const QVector<int16_t>& projects);

// Sets the kind of a stored project (ProjecteInterior: 1 simple, 0 full);
// true when the project has its second general-data row to hold it.
bool setProjectKind(int16_t project, int16_t value);
