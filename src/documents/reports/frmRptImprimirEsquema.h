#pragma once

#include "documents/reports/DocumentReportWindow.h"

// The report window of the single-line diagram, sheet 1.
class frmRptImprimirEsquema : public DocumentReportWindow {
 public:
  frmRptImprimirEsquema();
};
