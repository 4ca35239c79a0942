#pragma once

#include <cstdint>

// Empties TempMemoria and writes the technical report's lines of one stored
// project: the general supply line first (orden 1, Tipo 0), then one line per
// meter row whose supply row exists, in board order; a meter row that writes
// nothing still uses up its orden number.  Reads and writes go through the
// local connection; it opens no transaction of its own, so a caller that wants
// all or nothing wraps it in one.  Any failure goes to the caller.
void RellenarTempMemoria(int16_t IdVUV);

// Marks the project whose documents are about to be produced (imprimir, Id 1).
void setPrintMarker(int16_t IdVUV);

// Rounds to two decimals with halves away from zero, as the report lines are stored.
double roundToCents(double value);
