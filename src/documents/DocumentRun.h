#pragma once

#include <QString>

// Values of the running document run (print batch or signed set), shared by
// the routines it calls.
struct DocumentRun {
  // The output folder of the run; blank: print.
  QString CarpetaDestino;
  // The valid site-map picture of the current project as stored, or blank.
  QString RutaEmplazamiento;
};
DocumentRun& documentRun();
