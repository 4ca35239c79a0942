#pragma once

#include "documents/reports/DocumentReportWindow.h"

// The report window of the single-line diagram, sheet 2.
class frmRptImprimirEsquema2 : public DocumentReportWindow {
 public:
  frmRptImprimirEsquema2();
};
