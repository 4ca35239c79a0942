#include "documents/ProjectDocuments.h"

#include "documents/DocumentRun.h"
#include "documents/PageCount.h"
#include "documents/PdfToolsModule.h"
#include "documents/SignatureChoice.h"
#include "documents/SiteMapPage.h"
#include "documents/TechnicalReportRows.h"
#include "frame/Connections.h"
#include "frame/Progress.h"
#include "frame/RunAside.h"
#include "frame/SystemServices.h"
#include "platform/Database.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"
#include "store/StoredProjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DocumentDestination DocumentDestination::printer(int16_t copies) {
  return {Printer, copies, QString(), QString()};
}

DocumentDestination DocumentDestination::screen() { return {Screen, 1, QString(), QString()}; }

DocumentDestination DocumentDestination::pdf(const QString& folder) {
  return {Pdf, 1, folder, QString()};
}

DocumentDestination DocumentDestination::signedSet(const QString& folder,
                                                   const QString& certificate) {
  return {SignedSet, 1, folder, certificate};
}

namespace {
// Signs the site-map page F in its place; a failed signature leaves no F.
void signSiteMapPage(const QString& certificate, const QString& F) {
  const SignatureChoice& choice = signatureChoice();
  const int answer =
      FirmarPDF(certificate, choice.FirmanteFirma, choice.EmpresaFirma, choice.PoblacionFirma, F);
  const QString S = signedCopyPath(F);
  if (ExisteFichero(F)) QFile::remove(F);
  if (answer == 0 && !S.isEmpty() && QFileInfo(S).isFile()) QFile::rename(S, F);
  if (!S.isEmpty() && ExisteFichero(S)) QFile::remove(S);
}
}  // namespace

namespace {
bool makesPdfFiles(const DocumentDestination& destination) {
  return destination.kind == DocumentDestination::Pdf ||
         destination.kind == DocumentDestination::SignedSet;
}

QString documentName(ProjectDocument document) {
  switch (document) {
    case ProjectDocument::Esquema: return QStringLiteral("Esquema");
    case ProjectDocument::Esquema2: return QStringLiteral("Esquema2");
    case ProjectDocument::Esquema3: return QStringLiteral("Esquema3");
    case ProjectDocument::Memoria: return QStringLiteral("Memoria");
  }
  return QString();
}

// The run's report for the length of one project's documents.
class RunProgress {
 public:
  explicit RunProgress(Progress* progress) : previous_(documentRun().progress) {
    documentRun().progress = progress;
  }
  ~RunProgress() { documentRun().progress = previous_; }
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

 private:
  Progress* previous_;
};

// The PDF module maps its libraries at its first use, a few tenths of a
// second: a run that reports its steps has it loaded on a thread of its own
// while the report keeps the windows alive.  A module that cannot be loaded
// is told at its first use in the run, as it is without a report.
void loadPdfToolsAside(Progress& progress) {
  static bool loaded = false;
  if (loaded) return;
  runAside(
      [] {
        try {
          pdfTools();
        } catch (...) {
        }
      },
      [&progress] { progress.keepAlive(); });
  loaded = true;
}
}  // namespace

void keepRunAlive() {
  if (Progress* progress = documentRun().progress) progress->keepAlive();
}

int projectDocumentSteps(int16_t n, const DocumentDestination& destination) {
  const int meters = storedMeterCount(ConexionLocal(), n);
  return 2 + (meters > kMetersPerSheet ? 1 : 0) + (meters > 2 * kMetersPerSheet ? 1 : 0) +
         (makesPdfFiles(destination) ? 1 : 0);
}

bool produceProjectDocuments(int16_t n, const DocumentDestination& destination,
                             const DocumentMaker& make, Progress* progress) {
  DocumentRun& run = documentRun();
  Connection& local = ConexionLocal();
  const RunProgress reporting(progress);
  const auto stopped = [progress] { return progress && progress->stopRequested(); };
  if (stopped()) return false;
  if (progress && makesPdfFiles(destination)) loadPdfToolsAside(*progress);
  runState.IdVUV = n;
  // Every destination numbers the pages of the printed set.
  runState.PaginasTotales = ContarPaginas(n, QStringLiteral("PRN"), 1, 1, 1, 1);
  runState.NumPagina = 0;
  if (destination.kind != DocumentDestination::Screen) run.CarpetaDestino = destination.folder;
  setPrintMarker(n);
  GrabarContadores(n, 2);
  const int meters = storedMeterCount(local, n);
  keepRunAlive();

  const QString project = QStringLiteral("Proyecto %1").arg(n);
  auto produce = [&](ProjectDocument document) {
    if (stopped()) return false;
    ++runState.NumPagina;
    make(document, n, destination);
    if (progress) progress->advance(project + QStringLiteral(": ") + documentName(document));
    return true;
  };
  if (!produce(ProjectDocument::Esquema)) return false;
  if (meters > kMetersPerSheet && !produce(ProjectDocument::Esquema2)) return false;
  if (meters > 2 * kMetersPerSheet && !produce(ProjectDocument::Esquema3)) return false;

  if (stopped()) return false;
  local.inTransaction([&] {
    if (const auto date = storedProjectDate(local, n)) DatosProyecto.fechalga = *date;
    RellenarTempMemoria(n);
  });
  keepRunAlive();
  if (!produce(ProjectDocument::Memoria)) return false;

  if (!makesPdfFiles(destination)) return true;
  if (stopped()) return false;
  GenerarPaginaEmplazamiento(n);
  const QString siteMapPage = run.CarpetaDestino.trimmed() + QLatin1Char('/') + QString::number(n) +
                              QStringLiteral("_Emplazamiento.pdf");
  // A page that could not be made is in the run's failures: an earlier page
  // kept in its place is neither listed as written nor signed.
  const bool made =
      !run.RutaEmplazamiento.trimmed().isEmpty() && !run.failedFiles.contains(siteMapPage) &&
      !run.failedFiles.contains(QDir::cleanPath(siteMapPage)) && QFileInfo(siteMapPage).isFile();
  if (destination.kind == DocumentDestination::Pdf && made)
    run.writtenFiles << QDir::cleanPath(siteMapPage);
  if (destination.kind == DocumentDestination::SignedSet && made) {
    keepRunAlive();
    signSiteMapPage(destination.certificate, siteMapPage);
  }
  if (progress) progress->advance(project + QStringLiteral(": Emplazamiento"));
  return true;
}
