#pragma once

#include <QString>
#include <cstdint>

// How many pages a project's document set has.  The three parts of the total
// are counted only on request: the fixed pages of the technical report (1 when
// the set is shown on screen, "SHOW", 5 otherwise), the sheets of the
// single-line diagram and the pages of the report's branch table.  They read
// the stored project through the local connection and hand every failure to
// their caller.
int16_t ContarPaginas(int16_t IdVUV, const QString& Destino, int16_t sinUso, int16_t conFijas,
                      int16_t conEsquema, int16_t conDerivaciones);

// 1 sheet; 2 above 18 meter rows; 3 above 36.
int16_t ContarPaginasEsquema(int16_t IdVUV);

// The general supply line plus one row per stored supply, 22 rows a page,
// the last page counting even when it is not full.
int16_t ContarPaginasDerivaciones(int16_t IdVUV);

// Meter rows a diagram sheet holds, and rows a branch-table page holds.
constexpr int kMetersPerSheet = 18;
constexpr int kBranchRowsPerPage = 22;
