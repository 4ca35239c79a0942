/*
 * Builds a project's report and shows it in the viewer, prints it, or writes it as a PDF that can
 * then be signed. Showing and producing both start with prepare, which makes the template, sets
 * its page numbers and gives it its rows. The work is cut into StepRunner steps, and later steps
 * depend on what earlier ones left behind. Outcomes are collected in documentRun, and the template
 * made last is shared through ReportActual.
 */
#include "documents/reports/DocumentReportWindow.h"

#include "documents/DocumentRun.h"
#include "documents/PdfFile.h"
#include "documents/PdfToolsModule.h"
#include "documents/ReportRecordSource.h"
#include "documents/SignatureChoice.h"
#include "documents/printing/DefaultPrinter.h"
#include "documents/printing/ReportOnPrinter.h"
#include "documents/reports/SignPdf.h"
#include "frame/AppState.h"
#include "frame/SystemServices.h"
#include "platform/AppError.h"
#include "platform/StepRunner.h"
#include "store/DatosProyecto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>

#include <cstdio>
#include <optional>

// Returns a reference to the one shared pointer, so callers can replace or clear it. It is null
// until a report is prepared and again after Form_Unload.
std::shared_ptr<ReportTemplate>& ReportActual() {
  static std::shared_ptr<ReportTemplate> report;
  return report;
}

namespace {
// Turns a null template into an AppError, so a step that has no report to work on fails like other
// steps instead of dereferencing null.
const ReportTemplate& opened(const std::shared_ptr<ReportTemplate>& report) {
  if (!report)
    throw AppError(ErrorNumber::InvalidCall, QStringLiteral("No hay ningún informe abierto"),
                   QStringLiteral("Report"));
  return *report;
}
}  // namespace

DocumentReportWindow::DocumentReportWindow(
    const QString& caption, QString ending,
    std::function<std::unique_ptr<ReportTemplate>()> makeTemplate)
    : ReportWindow(caption, 11625, 8730),
      ending_(std::move(ending)),
      makeTemplate_(std::move(makeTemplate)) {
  connect(CRViewer1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    // Nothing is drawn until Cargar_Report has set shown_. The window draws its own pointer rather
    // than ReportActual, which another report window can replace.
    if (!shown_) return;
    try {
      renderOnPrinter(*shown_, *printer, 1);
    } catch (const AppError&) {
      // The report windows show no failure: the viewer stays empty.
    }
  });
}

std::shared_ptr<ReportTemplate> DocumentReportWindow::prepare(StepRunner& steps, int16_t n,
                                                              int16_t NumPagina,
                                                              int16_t PaginasTotales) {
  std::shared_ptr<ReportTemplate> report;
  // Removing const is allowed here because makeTemplate_ hands over a template that is not const.
  auto current = [&]() -> ReportTemplate& { return const_cast<ReportTemplate&>(opened(report)); };
  Rows rows;
  // A new template is made on each call, so no parameters or rows carry over from an earlier
  // report. If the maker throws, report stays null.
  steps.run([&] {
    report = std::shared_ptr<ReportTemplate>(makeTemplate_());
    ReportActual() = report;
  });
  steps.run([&] { rows = readRecordSource(opened(report), n); });
  steps.run([&] { current().clearParameter(QStringLiteral("Pagina")); });
  steps.run([&] { current().setParameter(QStringLiteral("Pagina"), NumPagina); });
  steps.run([&] { current().clearParameter(QStringLiteral("TotalPaginas")); });
  steps.run([&] { current().setParameter(QStringLiteral("TotalPaginas"), PaginasTotales); });
  steps.run([&] { current().setData(std::move(rows)); });
  return report;
}

void DocumentReportWindow::Cargar_Report(int16_t n) {
  const int16_t NumPagina = runState.NumPagina;
  const int16_t PaginasTotales = runState.PaginasTotales;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StepRunner steps(windowTitle());
  std::shared_ptr<ReportTemplate> report = prepare(steps, n, NumPagina, PaginasTotales);
  steps.run([&] {
    // shown_ must be set first: updatePreview makes the viewer ask for a repaint, and the handler
    // connected in the constructor draws shown_.
    shown_ = report;
    CRViewer1->updatePreview();
  });
  QCoreApplication::processEvents();
  QApplication::restoreOverrideCursor();
  steps.finishSilently();
}

void DocumentReportWindow::ImprimirReport(int16_t n, int16_t copias, const QString& carpeta,
                                          const QString& certif) {
  // Copied before the steps run, so the report's page number and the one in the file name agree
  // even if runState changes meanwhile.
  const int16_t NumPagina = runState.NumPagina;
  const int16_t PaginasTotales = runState.PaginasTotales;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StepRunner steps(windowTitle());
  std::shared_ptr<ReportTemplate> report = prepare(steps, n, NumPagina, PaginasTotales);
  // The run's windows stay alive between reading the report's rows and
  // drawing its pages.
  keepRunAlive();
  const QString folder = carpeta.trimmed();
  std::optional<PdfToolsUnavailable> noPdfTools;
  if (folder.isEmpty()) {
    // A document is listed as printed only when the step succeeded. Its name comes from the
    // ending: "_Memoria.pdf" is listed as "Memoria".
    if (steps.run([&] { printReport(opened(report), copias); }))
      documentRun().printedDocuments
          << QStringLiteral("Proyecto %1: documento %2 (%3)")
                 .arg(n)
                 .arg(NumPagina)
                 .arg(QString(ending_).remove(QLatin1Char('_')).remove(QStringLiteral(".pdf")));
  } else {
    const bool sign = !certif.trimmed().isEmpty();
    // A signed document leaves out the page number. For project 12, page 3 and the ending
    // "_Memoria.pdf", the unsigned file is 12_3_Memoria.pdf and the signed one 12_Memoria.pdf.
    const QString path = QDir::cleanPath(
        folder + QLatin1Char('/') + QString::number(n) +
        (sign ? QString() : QLatin1Char('_') + QString::number(NumPagina)) + ending_);
    const bool exported = steps.run([&] {
      try {
        exportReportPdf(opened(report), path);
      } catch (const DocumentNotSaved& e) {
        // The reason is noted under the path, then the exception goes on so that the step still
        // counts as failed and exported is false.
        documentRun().failedFiles.insert(path, e.reason());
        throw;
      } catch (const PdfToolsUnavailable& e) {
        // A copy is kept because the exception has to leave this method only after the cursor is
        // restored and the steps are finished.
        noPdfTools = e;
        throw;
      }
    });
    if (exported && !sign) documentRun().writtenFiles << path;
    // What could not be exported is not signed: an earlier file stays as it was.
    if (sign && exported) {
      // The run's windows stay alive between the export and the signature.
      keepRunAlive();
      const SignatureChoice& choice = signatureChoice();
      // Starting at 1 makes a signPdf that throws count like one that returns 1: the last step
      // then removes whatever is at path.
      int answer = 1;
      steps.run([&] {
        answer = signPdf(choice.CertificadoFirma, choice.FirmanteFirma, choice.EmpresaFirma,
                         choice.PoblacionFirma, path);
      });
      const QString signedPath = signedCopyPath(path);
      // The unsigned export goes first, whatever the answer was, which frees its name for the
      // signed copy.
      steps.run([&] {
        if (ExisteFichero(path)) QFile::remove(path);
      });
      // Moved, not copied: a full disk cannot leave half a copy in its place.
      steps.run([&] {
        ::rename(QFile::encodeName(signedPath).constData(), QFile::encodeName(path).constData());
      });
      // After a successful rename nothing is left under signedPath; this clears a copy that could
      // not be moved.
      steps.run([&] {
        if (ExisteFichero(signedPath)) QFile::remove(signedPath);
      });
      steps.run([&] {
        if (answer == 1 && QFile::exists(path)) QFile::remove(path);
      });
    }
  }
  QApplication::restoreOverrideCursor();
  steps.finishSilently();
  // Without the program's PDF module no document can be written: the run
  // stops and says so, once.
  if (noPdfTools) throw *noPdfTools;
}

// Drops only the shared reference. The window's shown_ still holds its template, so the viewer can
// go on drawing it.
void DocumentReportWindow::Form_Unload() { ReportActual().reset(); }
