#pragma once

#include <QString>
#include <memory>

class rptMapas;

// The site-map tool's values for one run.
struct VariablesTrazomat {
  QString TextoEmplazamiento;            // the site text, second command-line field
  QString RutaImagen;                    // the picture file, third field, used unchanged
  std::shared_ptr<rptMapas> ReportMapa;  // the opened site-map report
};
VariablesTrazomat& mVariables();
