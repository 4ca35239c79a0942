#pragma once

#include "documents/ReportTemplate.h"
#include "documents/reports/ReportWindow.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// The report most recently opened by any document window; closing any of
// them empties it (a viewer keeps showing the report it was given).
std::shared_ptr<ReportTemplate>& ReportActual();

// A document window: a report viewer that shows, prints or exports one
// report of a stored project.  The four windows differ only in their
// layout, caption and the ending of their PDF file names.
class DocumentReportWindow : public ReportWindow {
  Q_OBJECT
 public:
  // The page numbers are the run's NumPagina and PaginasTotales as they
  // stand at the call.
  // Fills the layout with project n's data and the page numbers and shows
  // it in the viewer (the caller shows the window).  Never fails: a failing
  // step is skipped.
  void Cargar_Report(int16_t n);
  // Prints (blank carpeta: `copias` copies on the default printer, no dialog)
  // or exports one PDF file into carpeta: "<n>_<NumPagina><ending>", or
  // "<n><ending>" signed when certif is not blank.  Never fails; the window
  // stays hidden.
  void ImprimirReport(int16_t n, int16_t copias, const QString& carpeta, const QString& certif);

  const QString& pdfEnding() const { return ending_; }
  // The report the viewer shows (none before Cargar_Report).
  const ReportTemplate* shownReport() const { return shown_.get(); }

  void Form_Unload() override;

 protected:
  const ReportTemplate* viewedReport() const override { return shown_.get(); }

  DocumentReportWindow(const QString& caption, QString ending,
                       std::function<std::unique_ptr<ReportTemplate>()> makeTemplate);

 private:
  std::shared_ptr<ReportTemplate> prepare(class StepRunner& steps, int16_t n, int16_t NumPagina,
                                          int16_t PaginasTotales);

  QString ending_;
  std::function<std::unique_ptr<ReportTemplate>()> makeTemplate_;
  std::shared_ptr<ReportTemplate> shown_;
};
