#pragma once

#include "documents/reports/DocumentReportWindow.h"

// The report window of the technical report.
class frmRptImprimirMemoria : public DocumentReportWindow {
 public:
  frmRptImprimirMemoria();
};
