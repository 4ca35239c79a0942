/*
 * Exports, prints and previews the documents of stored projects, then reads the resulting PDFs
 * back to check file names, page numbers and text. Three diagram windows and one report window do
 * the work. Each is a single shared instance that takes its page number and the page total from
 * the global runState, so both have to be set before a document is produced. A folder argument
 * selects export to PDF files, a blank one selects the default printer, and a certificate makes
 * the export go through the signer. Window instances, the signer, the signature choice and the
 * printer factory are process-wide state, which the tests put back when they have changed it.
 */
#include "DocumentFixture.h"
#include "documents/PageCount.h"
#include "documents/SignatureChoice.h"
#include "documents/TechnicalReportRows.h"
#include "documents/printing/DefaultPrinter.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "documents/rptMemoria.h"
#include "frame/Connections.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A stored project with `meters` dwellings, its diagram tables and report lines written.
void storeProject(DocumentDatabase& db, int n, int meters) {
  db.addProject(n);
  // Dwellings are named from 1 but their cable figure starts at 10, so each has its own text to
  // look for in a PDF: dwelling 1 gets 2x10+10 and dwelling 40 gets 2x49+49.
  for (int i = 0; i < meters; ++i)
    db.addBranch(n, 5,
                 {{"DescripcioV", QStringLiteral("Vivienda %1").arg(i + 1)},
                  {"SeccioV", QStringLiteral("2x%1+%1").arg(10 + i)}});
  GrabarContadores(static_cast<qint16>(n), 2);
  // Comes after the branches are stored, because the report lines depend on them: 40 dwellings
  // give 41 lines.
  RellenarTempMemoria(n);
}

// The print batch's steps for one project: page total, then each document
// with its running number.
QStringList exportSet(int n, const QString& folder, const QString& certif = QString()) {
  // The total is needed before the first document, since every page prints "number/total". With 40
  // dwellings it is 5 fixed pages + 3 sheets + 2 pages of lines = 10.
  runState.PaginasTotales = ContarPaginas(n, QStringLiteral("PRN"), 1, 1, 1, 1);
  runState.NumPagina = 0;
  // A sheet takes 18 meters: 20 dwellings need 2 sheets and 40 need 3. Sheets that are not needed
  // are skipped without using up a number.
  const int sheets = ContarPaginasEsquema(n);
  ++runState.NumPagina;
  FormInstance<frmRptImprimirEsquema>::get().ImprimirReport(n, 1, folder, certif);
  if (sheets > 1) {
    ++runState.NumPagina;
    FormInstance<frmRptImprimirEsquema2>::get().ImprimirReport(n, 1, folder, certif);
  }
  if (sheets > 2) {
    ++runState.NumPagina;
    FormInstance<frmRptImprimirEsquema3>::get().ImprimirReport(n, 1, folder, certif);
  }
  // The report comes last and has several pages. It gets only the number of its first page and
  // counts on from there: after three sheets it starts at 4 and ends at 10.
  ++runState.NumPagina;
  FormInstance<frmRptImprimirMemoria>::get().ImprimirReport(n, 1, folder, certif);
  // The folder is trimmed because a caller may pass it padded with blanks. The listing covers all
  // files in it, so leftovers of earlier runs show up too.
  QStringList names = QDir(folder.trimmed()).entryList(QDir::Files, QDir::Name);
  return names;
}

// Replaces the default printer with one that writes a PDF to the given path, for as long as the
// object lives. The factory makes a new QPrinter on each call and counts it in opened, so a test
// can tell how many times printing began. The lambda holds this, so the object has to stay where
// it was built; the destructor puts the former factory back.
class PdfPrinter {
 public:
  explicit PdfPrinter(QString path) : path_(std::move(path)) {
    previous_ = setDefaultPrinterFactory([this] {
      ++opened;
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(path_);
      return printer;
    });
  }
  ~PdfPrinter() { setDefaultPrinterFactory(previous_); }
  int opened = 0;

 private:
  QString path_;
  PrinterFactory previous_;
};

}  // namespace

// GoogleTest builds a new fixture for each test, with its own database and output folder, but the
// windows are shared instances that would carry over. TearDown runs before the members are
// destroyed, so the windows go while the database and the folder still exist.
class ReportWindows : public ::testing::Test {
 protected:
  void TearDown() override { unloadReportWindows(); }
  DocumentDatabase db;
  QTemporaryDir out;
};

TEST_F(ReportWindows, AnUnsignedExportNamesEachDocumentByItsRunningNumber) {
  storeProject(db, 12, 40);
  // The blanks around the path must be ignored; the files are then looked for under the plain
  // path.
  const QStringList names = exportSet(12, QStringLiteral("  ") + out.path() + QStringLiteral("  "));
  EXPECT_EQ(names, (QStringList{"12_1_Esquema.pdf", "12_2_Esquema2.pdf", "12_3_Esquema3.pdf",
                                "12_4_Memoria.pdf"}));

  // 5 fixed pages, 3 sheets, 41 report lines on 2 pages.
  QStringList numbers;
  // Names sort in running-number order, so the page numbers gathered across the four files must
  // form one unbroken sequence.
  for (const QString& name : names) {
    const PdfFacts facts = pdfFacts(out.filePath(name));
    EXPECT_TRUE(facts.pageSize == QStringLiteral("842 x 595 pts (A4)"))
        << facts.pageSize.toStdString();
    numbers += pageNumbers(out.filePath(name));
  }
  EXPECT_EQ(numbers, (QStringList{"1/10", "2/10", "3/10", "4/10", "5/10", "6/10", "7/10", "8/10",
                                  "9/10", "10/10"}));
  EXPECT_EQ(pdfFacts(out.filePath("12_4_Memoria.pdf")).pages, 7);
}

TEST_F(ReportWindows, DiagramSheetsCarryTheirMetersAndTheReportItsLines) {
  storeProject(db, 12, 40);
  exportSet(12, out.path());
  const QString sheet1 = pdfText(out.filePath("12_1_Esquema.pdf"));
  const QString sheet2 = pdfText(out.filePath("12_2_Esquema2.pdf"));
  const QString sheet3 = pdfText(out.filePath("12_3_Esquema3.pdf"));
  // At 18 meters a sheet, the 40 dwellings split into 1 to 18, 19 to 36 and 37 to 40; the first
  // and last of each range mark its bounds.
  EXPECT_TRUE(sheet1.contains("Vivienda 1") && sheet1.contains("Vivienda 18"));
  EXPECT_FALSE(sheet1.contains("Vivienda 19"));
  EXPECT_TRUE(sheet2.contains("Vivienda 19") && sheet2.contains("Vivienda 36"));
  EXPECT_TRUE(sheet3.contains("Vivienda 37") && sheet3.contains("Vivienda 40"));
  EXPECT_TRUE(sheet3.contains("2x49+49"));
  EXPECT_TRUE(sheet1.contains("CGP-9"));
  EXPECT_TRUE(sheet1.contains("IGM 250 A"));
  EXPECT_TRUE(sheet1.contains("4x95"));
  const QString report = pdfText(out.filePath("12_4_Memoria.pdf"));
  EXPECT_TRUE(report.contains("Comunidad de Propietarios Mar Blava"));
  EXPECT_TRUE(report.contains("123,46"));
  // The word boundary keeps "Vivienda 1" from being satisfied by "Vivienda 10" or "Vivienda 19".
  for (int i = 1; i <= 40; ++i)
    EXPECT_TRUE(report.contains(QRegularExpression(QStringLiteral("Vivienda %1\\b").arg(i)))) << i;
}

// Sheets 2 and 3 begin where the sheet before them ended: each names that
// sheet, and the first sheet, which holds the head, names none.
TEST_F(ReportWindows, EachLaterDiagramSheetSaysWhichSheetItComesFrom) {
  storeProject(db, 12, 40);
  exportSet(12, out.path());
  static const QRegularExpression comesFrom(QStringLiteral("Viene\\s+de\\s+la\\s+hoja\\s+(\\d+)"));
  const struct {
    const char* file;
    QStringList sheets;  // every "Viene de la hoja N" of the file
  } cases[] = {
      {"12_1_Esquema.pdf", {}}, {"12_2_Esquema2.pdf", {"1"}}, {"12_3_Esquema3.pdf", {"2"}}};
  for (const auto& c : cases) {
    QStringList found;
    auto it = comesFrom.globalMatch(pdfText(out.filePath(QLatin1String(c.file))));
    while (it.hasNext()) found << it.next().captured(1);
    EXPECT_EQ(found, c.sheets) << c.file;
  }
}

TEST_F(ReportWindows, AnExportMakesOneFileWhateverTheCopies) {
  storeProject(db, 7, 3);
  runState.NumPagina = 2;
  runState.PaginasTotales = 9;
  FormInstance<frmRptImprimirMemoria>::get().ImprimirReport(7, 5, out.path(), QString());
  // Five copies are asked for, yet one file results, and its middle number is the NumPagina set
  // above.
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"7_2_Memoria.pdf"});
  EXPECT_FALSE(FormInstance<frmRptImprimirMemoria>::get().isVisible());
}

TEST_F(ReportWindows, WithoutTheSignatureComponentNoUnsignedFileIsLeft) {
  storeProject(db, 12, 20);
  // A file of an earlier signed run is replaced, never left half-done.
  QFile old(out.filePath("12_Esquema.pdf"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  signatureChoice().CertificadoFirma = QStringLiteral("cert-1");
  const QStringList names = exportSet(12, out.path(), QStringLiteral("cert-1"));
  signatureChoice() = SignatureChoice();
  // The listing takes in the whole folder, so an empty result means that the earlier
  // 12_Esquema.pdf is gone as well as the new exports.
  EXPECT_TRUE(names.isEmpty()) << names.join(',').toStdString();
}

TEST_F(ReportWindows, ASignedExportLeavesOnlyTheSignedDocumentUnderTheExportsName) {
  storeProject(db, 12, 40);
  signatureChoice() = {"cert-7", "Marta Puig", "Instal·lacions Camp SL", "Reus"};
  struct Call {
    QStringList arguments;
  };
  std::vector<Call> calls;
  // The signer captures this by reference, so changing it further down changes what later calls
  // answer. With 0 the signed file is kept.
  int answer = 0;
  // Stands for the signature component: writes the signed copy beside the export.
  const PdfSigner previous = setPdfSigner([&](const QString& c, const QString& f, const QString& e,
                                              const QString& p, const QString& ruta) {
    calls.push_back({{c, f, e, p, QFileInfo(ruta).fileName()}});
    // QFile::copy does not overwrite, so the signed copy is created afresh only if none is left
    // from an earlier call. The line appended below tells the signed file from the plain export.
    QFile::copy(ruta, signedCopyPath(ruta));
    QFile signedCopy(signedCopyPath(ruta));
    signedCopy.open(QIODevice::Append);
    signedCopy.write("%signed\n");
    return answer;
  });
  exportSet(12, out.path(), QStringLiteral("cert-7"));
  const QStringList names =
      exportSet(12, out.path(), QStringLiteral("cert-7"));  // twice: still one each
  // Signed files carry no running number, so a second run meets the same names and has to replace
  // them.
  EXPECT_EQ(names, (QStringList{"12_Esquema.pdf", "12_Esquema2.pdf", "12_Esquema3.pdf",
                                "12_Memoria.pdf"}));
  for (const QString& name : names) {
    QFile f(out.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("%signed\n")) << name.toStdString();
  }
  // Two runs of four documents make 8 calls; index 3 is the report of the first run.
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0].arguments, (QStringList{"cert-7", "Marta Puig", "Instal·lacions Camp SL",
                                             "Reus", "12_Esquema.pdf"}));
  EXPECT_EQ(calls[3].arguments.last(), "12_Memoria.pdf");

  // A signing that answers 1 leaves neither the export nor the signed copy.
  answer = 1;
  // The files signed by the two earlier runs must be gone too, since the whole folder is listed.
  EXPECT_TRUE(exportSet(12, out.path(), QStringLiteral("cert-7")).isEmpty());
  setPdfSigner(previous);
  signatureChoice() = SignatureChoice();
}

TEST_F(ReportWindows, PrintingSendsEachPageTheNumberOfCopiesWithoutCollating) {
  storeProject(db, 12, 30);
  const QString printed = out.filePath("printer.pdf");
  PdfPrinter printer(printed);
  // 30 dwellings take 2 sheets, so the total is 2 + 5 + 2 = 9. Asking for three copies does not
  // multiply it.
  runState.PaginasTotales = ContarPaginas(12, QStringLiteral("PRN"), 3, 3, 3, 3);
  runState.NumPagina = 3;
  ScriptedBoxes boxes;
  // A folder of blanks counts as none, so the report goes to the printer, even with a certificate
  // given.
  FormInstance<frmRptImprimirMemoria>::get().ImprimirReport(12, 3, QStringLiteral("   "),
                                                            QStringLiteral("cert"));
  EXPECT_EQ(printer.opened, 1);
  EXPECT_TRUE(boxes.shown.empty());
  // 5 fixed pages and 2 pages of lines (31 lines), numbered 3 to 9, each three times.
  QStringList expected;
  // Uncollated copies repeat page by page: 3/9 three times, then 4/9 three times, 21 entries in
  // all.
  for (int page = 3; page <= 9; ++page)
    for (int copy = 0; copy < 3; ++copy) expected << QStringLiteral("%1/9").arg(page);
  EXPECT_EQ(pageNumbers(printed), expected);
  EXPECT_TRUE(pdfFacts(printed).pageSize == QStringLiteral("842 x 595 pts (A4)"));
  EXPECT_TRUE(QDir(out.path()).entryList({"*Memoria*"}, QDir::Files).isEmpty());
}

TEST_F(ReportWindows, NoPrinterOrNoDatabaseStillReturnsWithoutAMessage) {
  storeProject(db, 12, 2);
  ScriptedBoxes boxes;
  {
    // The printer's output file lies in a folder that does not exist, so it cannot be written. The
    // block ends this printer's life and restores the former factory before the next calls.
    PdfPrinter printer(out.filePath("missing-folder/printer.pdf"));
    FormInstance<frmRptImprimirEsquema>::get().ImprimirReport(12, 1, QString(), QString());
  }
  FormInstance<frmRptImprimirEsquema>::get().ImprimirReport(12, 1, out.filePath("no/such/folder"),
                                                            QString());
  FormInstance<frmRptImprimirEsquema>::get().ImprimirReport(12, 0, QString(), QString());

  // The local connection, the one the windows read through, is lost: its
  // database cannot be found.  The window shows an empty report, and says
  // nothing.
  auto& window = FormInstance<frmRptImprimirEsquema>::get();
  window.Cargar_Report(12);
  ASSERT_NE(window.shownReport(), nullptr);
  // Shows that the project does give rows, so the empty report further down comes from the lost
  // connection. Loading again must replace these rows, not keep them.
  EXPECT_FALSE(window.shownReport()->data().empty());  // while the database is there
  EXPECT_THROW(ConexionLocal().openSqlite(out.filePath("none.mdb")), AppError);
  window.Cargar_Report(12);
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_NE(window.shownReport(), nullptr);
  EXPECT_TRUE(window.shownReport()->data().empty()) << "read from a database that is gone";
  EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ReportWindows, ThePreviewShowsTheReportAndClosingOneWindowLeavesTheOthers) {
  storeProject(db, 12, 25);
  runState.PaginasTotales = ContarPaginas(12, QStringLiteral("SHOW"), 0, 1, 1, 1);
  // Shown on screen, the report counts 1 fixed page instead of 5. The rest is 2 sheets (18 + 7
  // meters) and 26 lines on 2 pages.
  EXPECT_EQ(runState.PaginasTotales, 1 + 2 + 2);
  // Each window takes NumPagina when it loads its report, so it is set before each Cargar_Report.
  // The first report still answers 1 below, when runState has moved on to 3.
  runState.NumPagina = 1;
  auto& first = FormInstance<frmRptImprimirEsquema>::get();
  first.Cargar_Report(12);
  first.show();
  runState.NumPagina = 2;
  auto& second = FormInstance<frmRptImprimirEsquema2>::get();
  second.Cargar_Report(12);
  second.show();
  runState.NumPagina = 3;
  RellenarTempMemoria(12);
  auto& report = FormInstance<frmRptImprimirMemoria>::get();
  report.Cargar_Report(12);
  report.show();
  QCoreApplication::processEvents();

  EXPECT_EQ(first.windowTitle(), "Imprimir Esquema Unifilar VUV");
  EXPECT_EQ(report.windowTitle(), "Imprimir Memoria VUV");
  EXPECT_TRUE(first.windowState() & Qt::WindowMaximized);
  ASSERT_NE(first.shownReport(), nullptr);
  EXPECT_EQ(first.shownReport()->pageNumber(0), 1);
  EXPECT_EQ(second.shownReport()->pageNumber(0), 2);
  EXPECT_EQ(second.shownReport()->totalPages(), first.shownReport()->totalPages());
  // One fixed page when shown, and two pages of lines: numbered 3 to 5.
  EXPECT_EQ(report.viewer()->pageCount(), 3);
  // pageNumber takes an index from 0: the third page of a report that starts at 3 is 3 + 2 = 5.
  EXPECT_EQ(report.shownReport()->pageNumber(2), 5);
  // ReportActual follows the report loaded last, whichever window holds it.
  EXPECT_EQ(ReportActual().get(), report.shownReport());

  second.close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(FormInstance<frmRptImprimirEsquema2>::loaded());
  // Closing the second window clears ReportActual even though it referred to the report window's
  // document; the other two windows keep their own reports.
  EXPECT_EQ(ReportActual(), nullptr);
  EXPECT_EQ(first.viewer()->pageCount(), 1);
  EXPECT_NE(report.shownReport(), nullptr);
}

TEST_F(ReportWindows, TheViewerKeepsFillingTheWindow) {
  auto& window = FormInstance<frmRptImprimirMemoria>::get();
  // Leaves any maximized state, so that the sizes set below take effect.
  window.setWindowState(Qt::WindowNoState);
  window.show();
  // One ordinary size, one wide and low, one narrow and tall, so that width and height are each
  // tried small and large.
  for (QSize size : {QSize(640, 480), QSize(1000, 300), QSize(300, 900)}) {
    window.resize(size);
    QCoreApplication::processEvents();
    // The viewer's controls across the top, the viewer under them to the bottom.
    const QRect inner = window.contentsRect();
    const QWidget* bar = window.findChild<QWidget*>(QStringLiteral("viewerBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->height(), 0);
    EXPECT_EQ(bar->geometry(), QRect(inner.topLeft(), QSize(inner.width(), bar->height())));
    // Only the top edge moves down, by the height of the bar: with a bar of 30 in an area 480
    // high, the viewer starts at 30 and is 450 high, leaving no gap or overlap.
    EXPECT_EQ(window.viewer()->geometry(), inner.adjusted(0, bar->height(), 0, 0));
  }
}
