#include "documents/ProjectDocuments.h"

#include "documents/DocumentRun.h"
#include "documents/PageCount.h"
#include "documents/SignatureChoice.h"
#include "documents/SiteMapPage.h"
#include "documents/TechnicalReportRows.h"
#include "frame/Connections.h"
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

void produceProjectDocuments(int16_t n, const DocumentDestination& destination,
                             const DocumentMaker& make) {
  DocumentRun& run = documentRun();
  Connection& local = ConexionLocal();
  runState.IdVUV = n;
  // Every destination numbers the pages of the printed set.
  runState.PaginasTotales = ContarPaginas(n, QStringLiteral("PRN"), 1, 1, 1, 1);
  runState.NumPagina = 0;
  if (destination.kind != DocumentDestination::Screen) run.CarpetaDestino = destination.folder;
  setPrintMarker(n);
  GrabarContadores(n, 2);
  const int meters = storedMeterCount(local, n);

  auto produce = [&](ProjectDocument document) {
    ++runState.NumPagina;
    make(document, n, destination);
  };
  produce(ProjectDocument::Esquema);
  if (meters > kMetersPerSheet) produce(ProjectDocument::Esquema2);
  if (meters > 2 * kMetersPerSheet) produce(ProjectDocument::Esquema3);

  local.inTransaction([&] {
    if (const auto date = storedProjectDate(local, n)) DatosProyecto.fechalga = *date;
    RellenarTempMemoria(n);
  });
  produce(ProjectDocument::Memoria);

  if (destination.kind != DocumentDestination::Pdf &&
      destination.kind != DocumentDestination::SignedSet)
    return;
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
  if (destination.kind == DocumentDestination::SignedSet && made)
    signSiteMapPage(destination.certificate, siteMapPage);
}
