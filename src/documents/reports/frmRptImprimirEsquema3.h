#pragma once

#include "documents/reports/DocumentReportWindow.h"

// The report window of the single-line diagram, sheet 3.
class frmRptImprimirEsquema3 : public DocumentReportWindow {
 public:
  frmRptImprimirEsquema3();
};
