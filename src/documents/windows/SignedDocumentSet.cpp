/*
 * Signs the documents of the chosen projects and puts them in each project's folder. signDocuments
 * checks the selection and the copies and has a certificate chosen; produceSignedDocuments then
 * wraps the progress report and the closing message around signProjects, which does the work. The
 * certificate travels through the shared signatureChoice(), so it must be set before
 * produceSignedDocuments is called. Documents are made in a temporary folder and renamed into
 * place, so a failed one does not replace an earlier signed copy.
 */
#include "documents/windows/SignedDocumentSet.h"
#include "store/StoredProjects.h"

#include "documents/DocumentRun.h"
#include "documents/PageCount.h"
#include "documents/ProjectDocuments.h"
#include "documents/SignatureChoice.h"
#include "documents/SiteMapPage.h"
#include "documents/reports/ReportWindowDocuments.h"
#include "documents/windows/frmSelecCertificado.h"
#include "frame/AppState.h"
#include "frame/Progress.h"
#include "frame/SystemServices.h"
#include "frame/windows/MessageBox.h"
#include "platform/AppError.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
const QString kSource = QStringLiteral("Firmar");

// Takes a comma or a point as decimal sign and drops the fraction: "2,7" gives 2 and "0,5" gives
// 0. Text that is no number also gives 0, which signDocuments refuses.
int16_t copiesOf(const QLineEdit& txtCopias) {
  bool ok = false;
  const double value =
      txtCopias.text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? static_cast<int16_t>(value) : int16_t(0);
}

int contadorRows(int16_t n) { return storedMeterCount(n); }

// A folder already there is accepted; one that cannot be made throws, which ends the whole run.
void makeFolder(const QString& path) {
  if (QFileInfo(path).isDir()) return;
  if (!QDir().mkpath(path))
    throw AppError(ErrorNumber::PathNotFound,
                   QStringLiteral("No se puede crear la carpeta ") + QDir::toNativeSeparators(path),
                   kSource);
}

// Every document name the set writes for project n.
QStringList everyDocumentName(int16_t n) {
  QStringList names;
  for (const char* document :
       {"_Esquema.pdf", "_Esquema2.pdf", "_Esquema3.pdf", "_Memoria.pdf", "_Emplazamiento.pdf"})
    names << QString::number(n) + QLatin1String(document);
  return names;
}

// These names must match those in everyDocumentName and expectedFiles, since signProjects compares
// the three lists as text.
QString fileName(int16_t n, ProjectDocument document) {
  const QString base = QString::number(n);
  switch (document) {
    case ProjectDocument::Esquema: return base + QStringLiteral("_Esquema.pdf");
    case ProjectDocument::Esquema2: return base + QStringLiteral("_Esquema2.pdf");
    case ProjectDocument::Esquema3: return base + QStringLiteral("_Esquema3.pdf");
    case ProjectDocument::Memoria: return base + QStringLiteral("_Memoria.pdf");
  }
  return QString();
}

// The set the project should have now. At 18 meters a sheet, 36 rows need two diagram sheets and
// 37 need three; the site map counts only when checkSiteMapPath accepts the project.
QStringList expectedFiles(int16_t n) {
  const QString base = QString::number(n);
  QStringList files{base + QStringLiteral("_Esquema.pdf")};
  const int rows = contadorRows(n);
  if (rows > kMetersPerSheet) files << base + QStringLiteral("_Esquema2.pdf");
  if (rows > 2 * kMetersPerSheet) files << base + QStringLiteral("_Esquema3.pdf");
  files << base + QStringLiteral("_Memoria.pdf");
  if (checkSiteMapPath(n)) files << base + QStringLiteral("_Emplazamiento.pdf");
  return files;
}
}  // namespace

// The projects of the latest run, as in "12;15;". signProjects adds a number before its documents
// are made, so being listed does not mean that signing succeeded.
QString& ProyectosFirmados() {
  static QString value;
  return value;
}

QString signedSetFolder(int16_t n) {
  return QDir::cleanPath(programFolder() + QStringLiteral("/Boletines/VUV_") + QString::number(n));
}

DocumentExport reportWindowExport() {
  // Captured by value below, so the returned function can be used after this one has ended.
  const DocumentMaker make = reportWindowDocuments();
  return [make](ProjectDocument document, int16_t n, int16_t copias, const QString& carpeta,
                const QString& certif) {
    DocumentDestination destination = DocumentDestination::signedSet(carpeta, certif);
    destination.copies = copias;
    make(document, n, destination);
  };
}

// Returns true once signing has been started, whatever its outcome: the result of
// produceSignedDocuments is not passed on. False means that a check or the certificate choice
// stopped it first.
bool signDocuments(const QList<int16_t>& selectedProjects, QLineEdit& txtCopias, QWidget* owner,
                   const DocumentExport& exportar, Progress* progress) {
  if (selectedProjects.isEmpty()) {
    MsgBox(QStringLiteral("No ha seleccionat ningún proyecto..."), Msg::Critical,
           QStringLiteral("Error"));
    return false;
  }
  bool numeric = false;
  txtCopias.text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numeric);
  // The 0 written here is what the copies check just below refuses.
  if (!numeric || txtCopias.text().trimmed().isEmpty()) txtCopias.setText(QStringLiteral("0"));
  const int16_t copias = copiesOf(txtCopias);
  if (copias == 0) {
    MsgBox(QStringLiteral("No se ha especificado ningún valor de Copias"), Msg::Critical,
           QStringLiteral("Error"));
    return false;
  }
  // The field is read again in signProjects, so asking for 3 copies yields a single one of each
  // signed document.
  if (copias > 1) txtCopias.setText(QStringLiteral("1"));

  // Cleared first, so that closing the choice without picking leaves it empty instead of reusing
  // the previous certificate.
  signatureChoice().CertificadoFirma.clear();
  frmSelecCertificado::showCertificateChoice(owner);
  if (signatureChoice().CertificadoFirma.isEmpty()) return false;

  produceSignedDocuments(selectedProjects, txtCopias, exportar, progress);
  return true;
}

namespace {
// The signed set with its progress report open, the end message excluded.
struct SignedSetOutcome {
  QStringList failures;  // the documents not signed, each with why
  QStringList written;   // the signed documents put in place, in order
  bool stopped = false;
};

SignedSetOutcome signProjects(const QList<int16_t>& selectedProjects, const QLineEdit& txtCopias,
                              const DocumentExport& exportar, Progress* progress) {
  DocumentRun& run = documentRun();
  const SignatureChoice& choice = signatureChoice();
  // Shared with the rest of the program, so the previous run's folder, projects and failures must
  // go before this one starts.
  run.CarpetaDestino.clear();
  ProyectosFirmados().clear();
  run.failedFiles.clear();
  SignedSetOutcome outcome;
  QStringList& failures = outcome.failures;

  for (const int16_t n : selectedProjects) {
    // Checked before a project begins; a stop inside one shows as produceProjectDocuments
    // returning false.
    if (progress && progress->stopRequested()) {
      outcome.stopped = true;
      break;
    }
    const QString finalFolder = signedSetFolder(n);
    run.CarpetaDestino = finalFolder;
    makeFolder(programFolder() + QStringLiteral("/Boletines"));
    makeFolder(finalFolder);
    // The documents are made in a passing folder beside the set's own and
    // moved into it one by one once signed.
    QTemporaryDir passing(programFolder() + QStringLiteral("/Boletines/.VUV_") +
                          QString::number(n) + QStringLiteral("-XXXXXX"));
    // The passing folder lies under Boletines, like the final one, because rename does not work
    // across file systems. It is deleted with anything left in it when this turn of the loop ends,
    // also after an exception.
    if (!passing.isValid())
      throw AppError(ErrorNumber::PathNotFound,
                     QStringLiteral("No se puede crear una carpeta de trabajo en ") +
                         QDir::toNativeSeparators(programFolder() + QStringLiteral("/Boletines")),
                     kSource);
    ProyectosFirmados() += QString::number(n) + QLatin1Char(';');

    const int16_t copias = copiesOf(txtCopias);
    QStringList attempted;
    const bool whole = produceProjectDocuments(
        n, DocumentDestination::signedSet(passing.path(), choice.CertificadoFirma),
        [&](ProjectDocument document, int16_t project, const DocumentDestination& destination) {
          // Noted before the export, so a document that then fails still counts as reached and
          // gets reported.
          attempted << fileName(project, document);
          exportar(document, project, copias, destination.folder, destination.certificate);
        },
        progress);

    // What was signed replaces its earlier copy; what failed keeps it; a
    // document the project no longer has goes.  No other file is touched.
    // A set stopped part-way puts in place what it signed and leaves the
    // documents it did not reach as they were.
    const QStringList expected = expectedFiles(n);
    // Goes through all possible names, not just the expected ones, to find copies that no longer
    // belong: a project cut from 40 meters to 30 loses its third sheet.
    for (const QString& name : everyDocumentName(n)) {
      const QString made = passing.path() + QLatin1Char('/') + name;
      const QString target = finalFolder + QLatin1Char('/') + name;
      if (!whole && !attempted.contains(name)) continue;
      if (!expected.contains(name)) {
        if (QFileInfo(target).isFile()) QFile::remove(target);
        continue;
      }
      // Must be asked before the rename, after which the target would exist in any case.
      const bool earlier = QFileInfo(target).isFile();
      // Stays empty only if the document is in place. Failures are looked up by the path in the
      // passing folder, where the document was made. The rename is the last test and the move
      // itself, replacing an earlier copy in one step.
      QString why;
      if (run.failedFiles.contains(made))
        why = run.failedFiles.value(made);
      else if (!QFileInfo(made).isFile())
        why = QStringLiteral("no se ha podido generar o firmar");
      else if (::rename(QFile::encodeName(made).constData(),
                        QFile::encodeName(target).constData()) != 0)
        why = QStringLiteral("no se ha podido guardar en la carpeta (%1)")
                  .arg(QString::fromLocal8Bit(std::strerror(errno)));
      if (why.isEmpty()) {
        outcome.written << target;
        continue;
      }
      failures << QStringLiteral("%1: %2; %3.")
                      .arg(QDir::toNativeSeparators(target), why,
                           earlier ? QStringLiteral("se conserva la copia firmada anterior")
                                   : QStringLiteral("no hay copia firmada anterior"));
    }
    // The run ends each project with the set's own folder as destination, not the passing one.
    run.CarpetaDestino = finalFolder;
    if (!whole) {
      outcome.stopped = true;
      break;
    }
  }
  return outcome;
}
}  // namespace

// Returns true only if nothing failed and the run was not stopped; otherwise the message has
// already been shown. Exceptions pass through to the caller.
bool produceSignedDocuments(const QList<int16_t>& selectedProjects, const QLineEdit& txtCopias,
                            const DocumentExport& exportar, Progress* progress) {
  SignedSetOutcome outcome;
  if (progress) {
    // The steps of all projects are added up beforehand, so that one progress report covers the
    // whole run.
    int steps = 0;
    for (const int16_t n : selectedProjects)
      steps += projectDocumentSteps(n, DocumentDestination::signedSet(QString(), QString()));
    progress->start(steps, QStringLiteral("Firmando documentos"));
  }
  try {
    outcome = signProjects(selectedProjects, txtCopias, exportar, progress);
  } catch (...) {
    // Closes the progress report before the error travels on, so it does not stay open behind it.
    if (progress) progress->abandon();
    throw;
  }
  if (progress) progress->finish();

  // Comes before the check for failures because a stopped run may have some too; one message then
  // tells both, as critical if there are any.
  if (outcome.stopped) {
    // What was signed before the stop, and what could not be.
    QStringList lines;
    for (const QString& path : outcome.written) lines << QDir::toNativeSeparators(path);
    MsgBox(
        QStringLiteral("Se ha detenido la firma de los documentos.\n") +
            (lines.isEmpty()
                 ? QStringLiteral("No se ha firmado ningún documento.")
                 : QStringLiteral("Documentos firmados:\n\n") + lines.join(QLatin1Char('\n'))) +
            (outcome.failures.isEmpty()
                 ? QString()
                 : QStringLiteral("\n\nHi ha hagut errors en el proces de la firma digital\n\n") +
                       outcome.failures.join(QLatin1Char('\n'))),
        outcome.failures.isEmpty() ? Msg::Information : Msg::Critical,
        outcome.failures.isEmpty() ? QStringLiteral("Info") : QStringLiteral("Errors"));
    return false;
  }
  const QStringList& failures = outcome.failures;
  if (!failures.isEmpty()) {
    MsgBox(QStringLiteral("Hi ha hagut errors en el proces de la firma digital") +
               QStringLiteral("\n\n") + failures.join(QLatin1Char('\n')),
           Msg::Critical, QStringLiteral("Errors"));
    return false;
  }
  // The folder of each project, where the user finds its documents.
  QStringList folders;
  for (const int16_t n : selectedProjects) folders << QDir::toNativeSeparators(signedSetFolder(n));
  // A project selected twice has one folder, named once.
  folders.removeDuplicates();
  MsgBox(QStringLiteral("Documentació generada correctament en carpeta BUTLLETINS\n") +
             folders.join(QLatin1Char('\n')),
         Msg::Information, QStringLiteral("Info"));
  return true;
}
