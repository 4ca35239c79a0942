#pragma once

#include "documents/reports/ReportWindow.h"

#include <cstdint>

// The site-map tool's window: previews the site-map report, or prints it
// without showing anything.
class frmRptMaps : public ReportWindow {
 public:
  frmRptMaps();

  // Prepares the report and gives it to the viewer to show.
  void Cargar_Report();
  // Prepares the report and prints `copias` copies on the default printer,
  // without a dialog, not collated.
  void ImprimirReport(int16_t& copias);

  // Format event of the report's second section: loads the picture file
  // and sets it on "Picture1"; a failure leaves the picture as it was.
  void Seccio_format(const void* pFormattingInfo);

  void Form_Unload() override;

  // Whether the last preparation ended with its error box.
  bool failureShown() const { return failureShown_; }

 protected:
  const ReportTemplate* viewedReport() const override;

 private:
  // The steps both operations share; every one is attempted.
  void prepare(class StepRunner& steps);

  bool failureShown_ = false;
};
