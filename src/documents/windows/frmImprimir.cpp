/*
 * Runs the print dialog: the user picks stored projects from a searchable list and starts one of
 * three runs on them. Opening it disables the main window and closing it enables that again.
 * Printing and PDF export share ImprimirDocumentos, which checks the copies, resets the shared
 * DocumentRun, produces the projects under one progress report and builds the end message from the
 * lists left in that DocumentRun; signing is handed to signDocuments. While running_ is up,
 * closing only asks the run to stop, so the flag must come down before the window can close
 * itself.
 */
#include "documents/windows/frmImprimir.h"
#include "frame/windows/MainWindow.h"

#include "documents/DocumentRun.h"
#include "documents/ProjectDocuments.h"
#include "documents/SignatureChoice.h"
#include "documents/printing/DefaultPrinter.h"
#include "documents/reports/ReportWindowDocuments.h"
#include "documents/windows/SignedDocumentSet.h"
#include "frame/AppState.h"
#include "frame/Progress.h"
#include "frame/windows/DialogAPI.h"
#include "frame/windows/Funciones.h"
#include "frame/windows/Icons.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "frame/windows/WindowLayout.h"
#include "frame/windows/frmPorcent.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"
#include "records/windows/ProjectList.h"
#include "records/windows/RecordsShared.h"
#include "store/CargarProyecto.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {
const QString kCaption = QStringLiteral("Imprimir");

// At most this many documents are named in an end message.
constexpr int kNamed = 20;

// Twenty-five lines give the first 20 and a closing "... y 5 documentos más"; 20 or fewer come
// back unchanged, since mid() stops at the end of a shorter list.
QStringList namedAtMost(const QStringList& lines) {
  QStringList named = lines.mid(0, kNamed);
  if (lines.size() > kNamed)
    named << QStringLiteral("... y %1 documentos más").arg(lines.size() - kNamed);
  return named;
}

// The end of a PDF run that wrote every document: the folder, then the files
// (by name when they are in it), at most 20 named.
QString pdfFilesWrittenText(const QString& folder, const QStringList& files) {
  // Both sides of the comparison below go through cleanPath, so a trailing slash in the chosen
  // folder does not make its own files look foreign. A file in a subfolder fails the comparison
  // and is shown with its whole path.
  const QString cleanFolder = QDir::cleanPath(folder.trimmed());
  QStringList lines;
  for (const QString& file : files) {
    const QFileInfo info(file);
    lines << (QDir::cleanPath(info.absolutePath()) == cleanFolder ? info.fileName()
                                                                  : QDir::toNativeSeparators(file));
  }
  return QStringLiteral("Documentos PDF guardados en la carpeta\n") +
         QDir::toNativeSeparators(cleanFolder) + QStringLiteral("\n\n") +
         namedAtMost(lines).join(QLatin1Char('\n'));
}

// The end of a run stopped on request: what it had written or printed.
QString stoppedRunText(bool modoPdf, const DocumentRun& run) {
  if (modoPdf)
    return QStringLiteral("Se ha detenido la generación de los documentos.\n") +
           (run.writtenFiles.isEmpty() ? QStringLiteral("No se ha guardado ningún documento.")
                                       : pdfFilesWrittenText(run.CarpetaDestino, run.writtenFiles));
  return QStringLiteral("Se ha detenido la impresión de los documentos.\n") +
         (run.printedDocuments.isEmpty()
              ? QStringLiteral("No se ha enviado ningún documento a la impresora.")
              : QStringLiteral("Documentos enviados a la impresora:\n\n") +
                    namedAtMost(run.printedDocuments).join(QLatin1Char('\n')));
}

// The lines of the documents that could not be written, each with why.
QString failedFilesText(const DocumentRun& run) {
  QStringList lines;
  // The map goes from file path to reason. The disk is looked at while the text is built: a file
  // found under that path is reported as the earlier document. This list is not cut at 20.
  for (auto failed = run.failedFiles.cbegin(); failed != run.failedFiles.cend(); ++failed)
    lines << QStringLiteral("%1: %2; %3.")
                 .arg(QDir::toNativeSeparators(failed.key()), failed.value(),
                      QFileInfo(failed.key()).isFile()
                          ? QStringLiteral("se conserva el documento anterior")
                          : QStringLiteral("no hay documento anterior"));
  return QStringLiteral("No se han podido guardar estos documentos:\n\n") +
         lines.join(QLatin1Char('\n'));
}
}  // namespace

frmImprimir::frmImprimir()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("frmImprimir"));
  // close() also deletes the dialog, so it has to be created with new. Qt defers the deletion to
  // the event loop, which lets the click handlers that call close() return normally.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kCaption);
  setFont(WindowLayout::font(8.25));
  setFixedSize(WindowLayout::px(11535), WindowLayout::px(7080));
  buildControls();
  WindowLayout::centreOnScreen(this);
  Form_Load();
}

frmImprimir::~frmImprimir() = default;

void frmImprimir::buildControls() {
  const ProjectListControls top = addProjectListControls(this, QStringLiteral("Label4"));
  Label3 = top.searchLabel;
  txtBusqueda = top.search;
  ListView1 = top.list;
  Label4 = top.kindLegend;

  Label2 = addProjectListLabel(
      this, QStringLiteral("Label2"),
      QStringLiteral("* Pulse la tecla Ctrl ó Shift para seleccionar más de un proyecto"), 2520,
      5040, 5400, 255, 8.25, true);
  // Red through the palette: a style sheet would make the whole window be
  // styled and polished by Qt's style sheet engine at every opening.
  QPalette red = Label2->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  Label2->setPalette(red);
  Label1 = addProjectListLabel(this, QStringLiteral("Label1"), QStringLiteral("Nº Copias:"), 9360,
                               5040, 945, 315, 9.75);
  txtCopias = addProjectListCopies(this, 10440, 5010);
  txtCopias->setText(QStringLiteral("1"));
  KeyFilter::attachTo(txtCopias, KeyFilter::Numerica);

  cmdFirmar =
      addProjectListButton(this, QStringLiteral("cmdFirmar"), QStringLiteral("Firmar"), 120);
  cmdAceptar =
      addProjectListButton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Impresora"), 2040);
  cmdPDF = addProjectListButton(this, QStringLiteral("cmdPDF"), QStringLiteral("PDF"), 3960);
  cmdCancelar =
      addProjectListButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"), 9615);
  cmdFirmar->setIcon(buttonIcon(ButtonPicture::Sign));
  cmdAceptar->setIcon(buttonIcon(ButtonPicture::Printer));
  cmdPDF->setIcon(buttonIcon(ButtonPicture::Pdf));
  cmdCancelar->setIcon(buttonIcon(ButtonPicture::Cancel));

  connect(txtBusqueda, &QLineEdit::textChanged, this, [this] { txtBusqueda_Change(); });
  connect(cmdFirmar, &QPushButton::clicked, this, [this] { cmdFirmar_Click(); });
  connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
  connect(cmdPDF, &QPushButton::clicked, this, [this] { cmdPDF_Click(); });
  connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

void frmImprimir::Form_Load() {
  // Each step on its own; a failing one is passed over without a message.
  try {
    CargarEmpresa();
  } catch (const AppError&) {
  }
  try {
    searchProjects(ListView1, QString());
  } catch (const AppError&) {
  }
  // Reached even when both steps above failed with an AppError, so Form_QueryUnload has something
  // to undo.
  MainWindow::enable(false);
}

// The test for a run stands before the one for spontaneous closes, so a close from the window
// system, such as Alt+F4, can stop a run although it cannot close an idle dialog. A close() made
// by the program is accepted when idle.
void frmImprimir::closeEvent(QCloseEvent* event) {
  // A run stops after the document it is on, says what it made and then
  // closes the window.
  if (running_) {
    requestRunStop();
    event->ignore();
    return;
  }
  // Left only through its buttons.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  Form_QueryUnload();
  event->accept();
}

void frmImprimir::Form_QueryUnload() { MainWindow::enable(true); }

// Goes through closeEvent, so the same button stops a run in progress or, when idle, closes the
// dialog.
void frmImprimir::cmdCancelar_Click() { close(); }

void frmImprimir::txtBusqueda_Change() {
  runWindowEvent(kCaption, [&] { searchProjects(ListView1, txtBusqueda->text()); });
}

void frmImprimir::setRunning(bool running) {
  running_ = running;
  for (QWidget* control : std::initializer_list<QWidget*>{txtBusqueda, ListView1, txtCopias,
                                                          cmdFirmar, cmdAceptar, cmdPDF})
    control->setEnabled(!running);
}

void frmImprimir::cmdFirmar_Click() {
  // Stays false when signDocuments stops early or throws, and the dialog then remains open.
  bool completed = false;
  setRunning(true);
  runWindowEvent(kCaption, [&] {
    completed = signDocuments(selectedProjects(ListView1), *txtCopias, this, reportWindowExport(),
                              &runProgressWindow());
  });
  // Must come before close(): with running_ still up, closeEvent would ask for a stop and refuse
  // to close.
  setRunning(false);
  if (completed) close();
}

void frmImprimir::cmdAceptar_Click() {
  if (selectedRowCount(ListView1) == 0) {
    MsgBox(QStringLiteral("No ha seleccionado ningún Proyecto"), Msg::OkOnly | Msg::Critical,
           QStringLiteral("Info"));
    return;
  }
  ImprimirDocumentos(false);
}

// Adjusts the copies field before the run: 5 becomes 1, and a blank becomes "0", which
// ImprimirDocumentos then refuses with its message.
void frmImprimir::cmdPDF_Click() {
  if (selectedRowCount(ListView1) == 0) {
    MsgBox(QStringLiteral("No ha seleccionado ningún Proyecto"), Msg::OkOnly | Msg::Critical,
           QStringLiteral("Info"));
    return;
  }
  // One file per document whatever the copies.
  if (txtCopias->text().trimmed().isEmpty())
    txtCopias->setText(QStringLiteral("0"));
  else if (NumberText::val(txtCopias->text()) > 1)
    txtCopias->setText(QStringLiteral("1"));
  ImprimirDocumentos(true);
}

int16_t frmImprimir::copyCount() const { return NumberText::toWhole16(txtCopias->text()); }

void frmImprimir::ImprimirDocumentos(bool ModoPDF) {
  // Text that is not a number becomes "0", so the single test for zero below covers blank,
  // unreadable and zero alike.
  if (!NumberText::isNumber(txtCopias->text()) || txtCopias->text().trimmed().isEmpty())
    txtCopias->setText(QStringLiteral("0"));
  if (NumberText::val(txtCopias->text()) == 0) {
    MsgBox(QStringLiteral("No se ha especificado ningún valor de Copias"),
           Msg::OkOnly | Msg::Critical, QStringLiteral("Error"));
    return;
  }
  // Without a default printer nothing could be printed: the user is told
  // how to choose one and the dialog stays open with the selection.
  if (!ModoPDF && !hasDefaultPrinter()) {
    MsgBox(noDefaultPrinterText(), Msg::OkOnly | Msg::Exclamation, kCaption);
    return;
  }
  // The shared record of the run. The folder is asked for before anything in it changes, so
  // cancelling the folder dialog leaves the previous record as it was.
  DocumentRun& run = documentRun();
  if (ModoPDF) {
    const QString carpeta = SeleccionarCarpeta(
        QStringLiteral("Seleccione la carpeta donde guardará los documentos ..."));
    if (carpeta.trimmed().isEmpty()) return;
    run.CarpetaDestino = carpeta;
  } else {
    run.CarpetaDestino.clear();
  }
  // A certificate left in the shared choice by an earlier "Firmar" is blanked, so this run starts
  // without one. The three lists are emptied because the end message reads them and must tell of
  // this run alone.
  signatureChoice().CertificadoFirma.clear();
  run.failedFiles.clear();
  run.writtenFiles.clear();
  run.printedDocuments.clear();

  const QList<int16_t> projects = selectedProjects(ListView1);
  // Built anew at each call, once to count a project's steps and once to produce it. The copies
  // field is disabled during the run, so the user cannot change the number in between.
  const auto destination = [&] {
    return ModoPDF ? DocumentDestination::pdf(run.CarpetaDestino)
                   : DocumentDestination::printer(copyCount());
  };
  Progress& progress = runProgressWindow();
  bool completed = false;
  bool stopped = false;
  setRunning(true);
  runWindowEvent(kCaption, [&] {
    try {
      // The steps of the whole selection are added up before the first document, so the progress
      // report starts with its full total: projects of 8 and 11 steps start it at 19.
      int steps = 0;
      for (const int16_t n : projects) steps += projectDocumentSteps(n, destination());
      progress.start(steps, ModoPDF ? QStringLiteral("Generando documentos PDF")
                                    : QStringLiteral("Imprimiendo documentos"));
      for (const int16_t n : projects)
        if (!produceProjectDocuments(n, destination(), reportWindowDocuments(), &progress)) break;
      stopped = progress.stopRequested();
      progress.finish();
    } catch (...) {
      // The report is ended before the exception goes on to runWindowEvent; completed stays false,
      // so the dialog remains open.
      progress.abandon();
      throw;
    }
    completed = true;
  });
  setRunning(false);
  // At most one message is shown: a stop comes first and carries any failures with it, then
  // failures, told even when an exception cut the run short, then the PDF files written. A print
  // run with neither stop nor failures closes without a message.
  if (completed && stopped) {
    // What the run made before it stopped, and what it could not write.
    MsgBox(
        stoppedRunText(ModoPDF, run) +
            (run.failedFiles.isEmpty() ? QString() : QStringLiteral("\n\n") + failedFilesText(run)),
        Msg::OkOnly | (run.failedFiles.isEmpty() ? Msg::Information : Msg::Critical), kCaption);
  } else if (!run.failedFiles.isEmpty()) {
    // The documents that could not be written are told, each with why.
    MsgBox(failedFilesText(run), Msg::OkOnly | Msg::Critical, kCaption);
  } else if (completed && ModoPDF && !run.writtenFiles.isEmpty()) {
    // Where to look for what was written.
    MsgBox(pdfFilesWrittenText(run.CarpetaDestino, run.writtenFiles),
           Msg::OkOnly | Msg::Information, kCaption);
  }
  if (completed) close();
}
