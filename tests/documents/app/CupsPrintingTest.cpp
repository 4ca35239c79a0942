// Printing through a real CUPS scheduler: a private cupsd whose default
// destination is a cups-pdf queue, no printer factory in between.  The pages
// are read back from the PDF files that the queue writes; the copies are
// handed to the queue, so each file holds one copy and the scheduler's page
// log counts the sheets.

#include "DocumentFixture.h"
#include "app/MDIfrmMenu.h"
#include "documents/DocumentRun.h"
#include "documents/PageCount.h"
#include "documents/TechnicalReportRows.h"
#include "documents/printing/DefaultPrinter.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "documents/windows/frmImprimir.h"
#include "frame/AppState.h"
#include "frame/Connections.h"
#include "online/RemoteNotice.h"
#include "platform/FormInstance.h"
#include "records/windows/ProjectList.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"
#include "support/Controls.h"
#include "support/PrivateCups.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

namespace {

class CupsPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cups.running())
      GTEST_SKIP() << "no private CUPS scheduler: " << cups.reason().toStdString();
    setRemoteNoticeSource([](RemoteNotice&) {});
    appSettings().RutaIni = db.folder().file("vuv.ini");
    ConexionLocal().openSqlite(db.folder().localDatabase());
    ConexionPelmor().openSqlite(db.folder().recordsDatabase());
    appSettings().RutaBaseDatosLocal = db.folder().localDatabase();
    appSettings().CadenaConexionLocal =
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
        db.folder().localDatabase();
    documentRun() = DocumentRun();
  }
  void TearDown() override {
    FormInstance<frmImprimir>::unload();
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
    FormInstance<MDIfrmMenu>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setRemoteNoticeSource(nullptr);
    documentRun() = DocumentRun();
  }

  // The print dialog through the main window, the projects selected, the
  // copies typed, "Impresora" clicked.
  void printBatch(const QList<int>& projects, const char* copies) {
    MDIfrmMenu& menu = FormInstance<MDIfrmMenu>::get();
    menu.setEnabled(true);
    menu.ImprimirVUV_Click();
    frmImprimir& dialog = FormInstance<frmImprimir>::get();
    QTreeView* list = dialog.projectListView();
    for (int i = 0; i < shownRowCount(list); ++i)
      selectRow(list, i, projects.contains(rowCellText(list, i, 0).toInt()));
    dialog.copias()->setText(QLatin1String(copies));
    control<QPushButton>(&dialog, "cmdAceptar")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  PrivateCups cups;
  DocumentDatabase db;
  ScriptedBoxes boxes;
};

// "Página X de Y" of each page of a file, in order.
QStringList numbers(const PrivateCups::Job& job) { return pageNumbers(job.pdf); }

TEST_F(CupsPrinting, ThePrintDialogsBatchSendsEachDocumentAsAJobWithItsCopies) {
  db.addProject(3);
  for (int i = 0; i < 18; ++i) db.addBranch(3, 5);
  db.addProject(7);
  for (int i = 0; i < 19; ++i) db.addBranch(7, 5);
  // The reports read through the local connection, whatever the connection
  // string says.
  appSettings().CadenaConexionLocal =
      QStringLiteral("Data Source=") + db.folder().file(QStringLiteral("none.mdb"));
  appSettings().RutaBaseDatosLocal.clear();
  DatosProyecto.fechalga = QStringLiteral("otra fecha");
  printBatch({3, 7}, "2");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
  // The shared values end on the last project, as at every destination.
  EXPECT_EQ(runState.IdVUV, 7);
  EXPECT_EQ(runState.NumPagina, 3);
  EXPECT_EQ(runState.PaginasTotales, 8);
  EXPECT_EQ(DatosProyecto.fechalga, QStringLiteral("17/12/26"));

  // Project 3: diagram sheet 1, then the report; project 7: two diagram
  // sheets, then the report.  One job per document.
  const QList<PrivateCups::Job> jobs = cups.jobs(5);
  ASSERT_EQ(jobs.size(), 5);
  const struct {
    QStringList first;  // the numbers of the first pages
    int pages;
  } expected[] = {{{"1/7"}, 1}, {{"2/7", "3/7"}, 6}, {{"1/8"}, 1}, {{"2/8"}, 1}, {{"3/8"}, 6}};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const QStringList got = numbers(jobs[k]);
    EXPECT_EQ(got.mid(0, expected[k].first.size()), expected[k].first);
    EXPECT_EQ(PrivateCups::pages(jobs[k].pdf), expected[k].pages);
    EXPECT_EQ(got.size(), expected[k].pages);
    // The queue was told two copies: twice the pages went to paper.
    EXPECT_EQ(jobs[k].sheets, 2 * expected[k].pages);
  }
  const struct {
    int job;
    const char* text;
  } texts[] = {{1, "Memoria técnica de la instalación de enlace"},
               {1, "Proyecto nº 3"},
               {4, "Proyecto nº 7"}};
  for (const auto& t : texts)
    EXPECT_TRUE(PrivateCups::text(jobs[t.job].pdf).contains(QString::fromUtf8(t.text)))
        << t.text << " not in job " << t.job;
}

TEST_F(CupsPrinting, AReportWindowPrintsItsPagesOnceWithTheCopiesForTheQueue) {
  db.addProject(12);
  for (int i = 0; i < 30; ++i)
    db.addBranch(12, 5, {{"DescripcioV", QStringLiteral("Vivienda %1").arg(i + 1)}});
  GrabarContadores(12, 2);
  RellenarTempMemoria(12);
  runState.PaginasTotales = ContarPaginas(12, QStringLiteral("PRN"), 3, 3, 3, 3);
  runState.NumPagina = 3;
  FormInstance<frmRptImprimirMemoria>::get().ImprimirReport(12, 3, QStringLiteral("   "),
                                                            QStringLiteral("cert"));
  EXPECT_TRUE(boxes.shown.empty());
  const QList<PrivateCups::Job> jobs = cups.jobs(1);
  ASSERT_EQ(jobs.size(), 1);
  // 5 fixed pages and 2 pages of lines, numbered 3 to 9, each once in the
  // file; the queue makes the three copies.
  QStringList expected;
  for (int page = 3; page <= 9; ++page) expected << QStringLiteral("%1/9").arg(page);
  EXPECT_EQ(numbers(jobs[0]), expected);
  EXPECT_EQ(jobs[0].sheets, 3 * 7);
  const QString text = PrivateCups::text(jobs[0].pdf);
  EXPECT_TRUE(text.contains("Vivienda 30")) << text.left(400).toStdString();
}

// With no default destination "Impresora" says so and how to choose one;
// the dialog stays open with its selection and nothing is printed.
TEST_F(CupsPrinting, WithoutADefaultDestinationTheBatchSaysHowToChooseAPrinter) {
  ASSERT_TRUE(cups.removeQueue());
  db.addProject(3);
  db.addBranch(3, 5);
  printBatch({3}, "1");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Imprimir"));
  for (const char* words : {"no hay ninguna impresora predeterminada",
                            "configuración de impresoras del escritorio", "lpadmin -d"})
    EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromUtf8(words)))
        << words << " not in " << boxes.shown[0].text.toStdString();
  ASSERT_TRUE(FormInstance<frmImprimir>::loaded());
  EXPECT_EQ(selectedRowCount(FormInstance<frmImprimir>::get().projectListView()), 1);
  EXPECT_FALSE(FormInstance<MDIfrmMenu>::get().isEnabled());
  EXPECT_TRUE(cups.jobs(0, 500).isEmpty());

  // With the queue back, the same batch prints.
  boxes.shown.clear();
  FormInstance<frmImprimir>::unload();
  ASSERT_TRUE(cups.addQueue());
  printBatch({3}, "1");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
  EXPECT_TRUE(FormInstance<MDIfrmMenu>::get().isEnabled());
  EXPECT_EQ(cups.jobs(2).size(), 2);
}

// The print control of a report window on the screen: with no default
// destination it says so and how to choose one, in the same box as the
// print dialog, and prints nothing; with one, it prints the pages shown once.
TEST_F(CupsPrinting, AReportWindowsPrintControlSaysWhenThereIsNoDefaultPrinter) {
  db.addProject(12);
  for (int i = 0; i < 25; ++i) db.addBranch(12, 5);
  GrabarContadores(12, 2);
  RellenarTempMemoria(12);
  // One fixed page, two diagram sheets and two pages of lines; the report
  // shows the fixed page and the lines, numbered 3 to 5.
  runState.PaginasTotales = ContarPaginas(12, QStringLiteral("SHOW"), 0, 1, 1, 1);
  ASSERT_EQ(runState.PaginasTotales, 5);
  runState.NumPagina = 3;
  frmRptImprimirMemoria& window = FormInstance<frmRptImprimirMemoria>::get();
  window.Cargar_Report(12);
  window.show();
  QCoreApplication::processEvents();
  QToolButton* print = control<QToolButton>(&window, "print");
  ASSERT_NE(print, nullptr);

  ASSERT_TRUE(cups.removeQueue());
  print->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text.toStdString(), noDefaultPrinterText().toStdString());
  EXPECT_EQ(boxes.shown[0].style, Msg::OkOnly | Msg::Exclamation);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Imprimir Memoria VUV"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(cups.jobs(0, 500).isEmpty());

  boxes.shown.clear();
  ASSERT_TRUE(cups.addQueue());
  print->click();
  EXPECT_TRUE(boxes.shown.empty());
  const QList<PrivateCups::Job> jobs = cups.jobs(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(numbers(jobs[0]), (QStringList{"3/5", "4/5", "5/5"}));
  EXPECT_EQ(jobs[0].sheets, 3);
}

}  // namespace
