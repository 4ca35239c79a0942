#pragma once

#include <QString>
#include <cstdint>

// The output folder of the running document run (blank: print) and the
// site-map picture of the project being produced (blank: none).
struct DocumentRun {
  QString CarpetaDestino;
  QString RutaEmplazamiento;
};
DocumentRun& documentRun();

// The project's site-map picture as stored, when it can be used: the project
// has exactly one second general-data row, its RutaEmplaza is not blank and
// names a picture file that can be read.  Anything else gives a blank text.
QString rutaEmplazamientoValida(int16_t IdVUV);

// Sets RutaEmplazamiento for project IdVUV and, when the project has a
// usable picture, writes the one-page site-map PDF into CarpetaDestino as
// "<IdVUV>_Emplazamiento.pdf", replacing a file of that name: an A4 page
// with the picture drawn at half its size (one pixel one point before the
// halving), centred.  A failure reaches the caller.
void GenerarPaginaEmplazamiento(int16_t IdVUV);
