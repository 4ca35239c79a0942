#include "DocumentFixture.h"
#include "documents/SampleBuilding.h"
#include "documents/printing/DefaultPrinter.h"
#include "documents/reports/DocumentSet.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "frame/AppState.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Every meter of the board in memory: its description and cable designation.
struct Meter {
  QString description;
  QString cable;
};
// Each row of TablaContadores names a group in column 0 and an index into that group's arrays in
// column 1: a row of 2 and 3 gives DescripcioP[3] and SeccioP[3]. The result keeps the board's
// order, which the sheet check relies on. A group outside 1 to 5 adds nothing, leaving the list
// shorter than TotalContadores.
std::vector<Meter> boardInMemory() {
  const ProjectData& d = DatosProyecto;
  std::vector<Meter> out;
  for (int p = 0; p < runState.TotalContadores; ++p) {
    const int r = d.TablaContadores[p][1];
    switch (d.TablaContadores[p][0]) {
      case 1: out.push_back({d.DescripcioSC[r], d.SeccioSC[r]}); break;
      case 2: out.push_back({d.DescripcioP[r], d.SeccioP[r]}); break;
      case 3: out.push_back({d.DescripcioLC[r], d.SeccioLC[r]}); break;
      case 4: out.push_back({d.DescripcioLI[r], d.SeccioLI[r]}); break;
      case 5: out.push_back({d.DescripcioV[r], d.SeccioV[r]}); break;
    }
  }
  return out;
}

// pdftotext breaks lines where the layout wraps them: compare without blanks.
QString squeezed(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s+"))); }

class SavedProject : public ::testing::Test {
 protected:
  void SetUp() override {
    fillSampleBuilding();
    // Copied before the save and the run, so the checks compare with the building as filled in,
    // whatever those leave in DatosProyecto.
    board = boardInMemory();
    runState.CopiarProyecto = true;  // no progress window
    GrabarCabeceraProyecto(12);
    // Put back at once, as the flag is shared state and should cover the save alone.
    runState.CopiarProyecto = false;
  }
  // Runs before the members are destroyed, so the windows close while the database still exists.
  void TearDown() override {
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
  }
  DocumentDatabase db;
  ScriptedBoxes boxes;
  QTemporaryDir out;
  std::vector<Meter> board;
};

}  // namespace

TEST_F(SavedProject, TheExportedSetOfA54MeterBuilding) {
  // 54 is three full sheets of 18. The sheet arithmetic below depends on it, so another size ends
  // the test here.
  ASSERT_EQ(board.size(), 54u);
  produceDocumentSet(12, out.path());
  EXPECT_TRUE(boxes.shown.empty());

  const QStringList names = QDir(out.path()).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(names, (QStringList{"12_1_Esquema.pdf", "12_2_Esquema2.pdf", "12_3_Esquema3.pdf",
                                "12_4_Memoria.pdf"}));
  EXPECT_EQ(names, documentSetFileNames(12, 3));

  // 5 fixed pages, 3 sheets and 55 report lines on 3 pages: 11, numbered without a gap.
  QStringList numbers;
  // Name order is also document order, thanks to the number after the project's, so the page
  // numbers join up into one sequence.
  for (const QString& name : names) {
    EXPECT_EQ(pdfFacts(out.filePath(name)).pageSize, "842 x 595 pts (A4)") << name.toStdString();
    numbers += pageNumbers(out.filePath(name));
  }
  QStringList expected;
  for (int page = 1; page <= 11; ++page) expected << QStringLiteral("%1/11").arg(page);
  EXPECT_EQ(numbers, expected);
  // 5 fixed pages and 3 of report lines; with the 3 sheets that makes the 11.
  EXPECT_EQ(pdfFacts(out.filePath("12_4_Memoria.pdf")).pages, 8);

  const QString report = squeezed(pdfText(out.filePath("12_4_Memoria.pdf")));
  for (size_t i = 0; i < board.size(); ++i) {
    SCOPED_TRACE(board[i].description.toStdString());
    // Integer division picks the sheet: meters 0 to 17 are on names[0], 18 to 35 on names[1] and
    // 36 to 53 on names[2]. The report is names[3] and is never reached.
    const QString sheet = squeezed(pdfText(out.filePath(names[static_cast<int>(i / 18)])));
    EXPECT_TRUE(sheet.contains(squeezed(board[i].description)));
    EXPECT_TRUE(sheet.contains(squeezed(board[i].cable)));
    EXPECT_TRUE(report.contains(squeezed(board[i].description)));
  }
  // The lines of the report: the general supply line's sizing and a dwelling's branch.
  EXPECT_TRUE(report.contains(squeezed(QStringLiteral("CGP-9"))));
  // The report text has lost its blanks, so only expected texts that contain blanks need squeezing
  // too.
  EXPECT_TRUE(report.contains(QStringLiteral("4x240")));
  EXPECT_TRUE(report.contains(squeezed(QStringLiteral("Vivienda 8º E"))));
  EXPECT_TRUE(report.contains(QStringLiteral("2x16+16")));
}

TEST_F(SavedProject, PrintingTheSetMakesThreeCopiesOfEachPage) {
  int printed = 0;
  // The factory is called once per document, and the counter gives each its own file. Printing to
  // PDF lets the pages be read back without a real printer.
  const PrinterFactory previous = setDefaultPrinterFactory([&] {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(out.filePath(QStringLiteral("printed-%1.pdf").arg(++printed)));
    return printer;
  });
  produceDocumentSet(12, QStringLiteral(" "), 3);
  // Restored before the first assertion: the factory refers to local variables, and a failed
  // ASSERT would return with it still in place.
  setDefaultPrinterFactory(previous);
  ASSERT_EQ(printed, 4);
  QStringList numbers;
  for (int i = 1; i <= 4; ++i)
    numbers += pageNumbers(out.filePath(QStringLiteral("printed-%1.pdf").arg(i)));
  QStringList expected;
  // Copies of a page come together: 1/11 three times, then 2/11 three times, 33 pages in all.
  for (int page = 1; page <= 11; ++page)
    for (int copy = 0; copy < 3; ++copy) expected << QStringLiteral("%1/11").arg(page);
  EXPECT_EQ(numbers, expected);
  // The printer's own files are in this folder too, but their "printed-" names match neither
  // pattern.
  EXPECT_TRUE(QDir(out.path()).entryList({"*Esquema*", "*Memoria*"}, QDir::Files).isEmpty());
}

// 18 meters fill the first diagram sheet exactly: the set has one sheet and
// no empty second one; the 19th meter opens the second sheet.  Every page is
// numbered against the total without a gap.
TEST(DocumentSetSheets, EighteenMetersFillOneSheetAndTheNineteenthOpensTheSecond) {
  // The totals are 5 fixed pages, the sheets and one page of report lines: 5+1+1 is 7 for 18
  // meters, and 5+2+1 is 8 for 19.
  const struct {
    int meters;
    QStringList files;
    int pages;
  } cases[] = {
      {18, {"5_1_Esquema.pdf", "5_2_Memoria.pdf"}, 7},
      {19, {"5_1_Esquema.pdf", "5_2_Esquema2.pdf", "5_3_Memoria.pdf"}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meters);
    // Declared inside the loop so that each case has its own database, boxes and folder; files of
    // the first case would otherwise show up in the second listing.
    DocumentDatabase db;
    ScriptedBoxes boxes;
    QTemporaryDir out;
    db.addProject(5);
    for (int i = 0; i < c.meters; ++i) db.addBranch(5, 5);
    produceDocumentSet(5, out.path());
    EXPECT_TRUE(boxes.shown.empty());
    const QStringList names = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, c.files);
    QStringList numbers, expected;
    for (const QString& name : names) numbers += pageNumbers(out.filePath(name));
    for (int page = 1; page <= c.pages; ++page)
      expected << QStringLiteral("%1/%2").arg(page).arg(c.pages);
    EXPECT_EQ(numbers, expected);
    // There is no fixture to do this here, and the windows must be gone before this case's
    // database is.
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
  }
}
