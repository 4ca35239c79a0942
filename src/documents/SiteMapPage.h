#pragma once

#include <QString>
#include <cstdint>

// Whether project IdVUV has a valid site-map picture: exactly one DadesVUV2
// row whose picture path is not blank and names an existing picture file
// that can be read.  Sets
// RutaEmplazamiento of the running document run to the path as stored, or
// blanks it.  Failures of the query reach the caller.
bool ComprobarEmplazamiento(int16_t IdVUV);

// The site-map page of project IdVUV: when its picture is valid, writes into
// the run's CarpetaDestino the file "<IdVUV>_Emplazamiento.pdf" (overwriting),
// one page of the default size with the picture drawn at half its size,
// centred.  Sets RutaEmplazamiento as ComprobarEmplazamiento does.  A picture
// that fails while it is read or a page that cannot be saved throws an AppError.
void GenerarPaginaEmplazamiento(int16_t IdVUV);
