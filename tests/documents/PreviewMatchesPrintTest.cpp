/*
 * Checks that a project's document set reads the same on the screen as in the files written for
 * print. Each case stores a project, produces its set in one temporary folder and gathers page
 * numbers and texts, then opens the set in the report windows, exports each visible window's
 * report to a second folder and gathers the same from there. Texts are compared by position, so
 * the windows must be asked in the order of the set's files.
 */
#include "DocumentFixture.h"
#include "documents/PageCount.h"
#include "documents/PdfFile.h"
#include "documents/reports/DocumentSet.h"
#include "documents/reports/VisualizarProyecto.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "platform/FormInstance.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

namespace {

// One shown document: its viewer's pages and the pages its report draws,
// written out for a look at their text.
template <class Window>
void collectShown(const QString& folder, QStringList& numbers, QStringList& texts, int& viewed) {
  // A window that is not loaded, is hidden or holds no report adds nothing, so every window type
  // can be asked whichever ones the project uses.
  Window* window = FormInstance<Window>::ifLoaded();
  if (!window || !window->isVisible() || !window->shownReport()) return;
  // Counted from the viewer itself, apart from the exported file, so that the pages on the screen
  // are checked too.
  viewed += window->viewer()->pageCount();
  const QString path = QDir(folder).filePath(window->windowTitle() + QStringLiteral(".pdf"));
  exportReportPdf(*window->shownReport(), path);
  numbers << pageNumbers(path);
  const int pages = pdfFacts(path).pages;
  for (int page = 1; page <= pages; ++page) texts << pdfText(path, page);
}

class PreviewMatchesPrint : public ::testing::Test {
 protected:
  // The windows are held by FormInstance, not by the fixture; they go here, before the database
  // member is destroyed.
  void TearDown() override { unloadReportWindows(); }
  DocumentDatabase db;
  QTemporaryDir printed, shown;
};

// "Visualizar" shows a project's set exactly as it prints: the same pages,
// the same text, numbered "Página X de Y" alike.
TEST_F(PreviewMatchesPrint, TheScreenShowsThePagesThatPrintWithTheirNumbers) {
  struct Case {
    int project;
    int dwellings;
    QStringList numbers;
  } cases[] = {
      {6, 6, {"1/7", "2/7", "3/7", "4/7", "5/7", "6/7", "7/7"}},
      {25, 25, {"1/9", "2/9", "3/9", "4/9", "5/9", "6/9", "7/9", "8/9", "9/9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    db.addProject(c.project);
    for (int i = 0; i < c.dwellings; ++i) db.addBranch(c.project, 5);

    produceDocumentSet(static_cast<int16_t>(c.project), printed.path());
    QStringList printedNumbers, printedTexts;
    for (const QString& name :
         documentSetFileNames(static_cast<int16_t>(c.project),
                              ContarPaginasEsquema(static_cast<int16_t>(c.project)))) {
      const QString path = printed.filePath(name);
      printedNumbers << pageNumbers(path);
      for (int page = 1; page <= pdfFacts(path).pages; ++page) printedTexts << pdfText(path, page);
    }
    EXPECT_EQ(printedNumbers, c.numbers);

    // Drops the windows loaded so far, also those the previous case showed, so that collectShown
    // finds only what the call below opens.
    unloadReportWindows();
    ScriptedBoxes boxes;
    VisualizarProyecto(static_cast<int16_t>(c.project));
    ASSERT_EQ(boxes.shown.size(), 1u);
    QStringList shownNumbers, shownTexts;
    int viewed = 0;
    collectShown<frmRptImprimirEsquema>(shown.path(), shownNumbers, shownTexts, viewed);
    collectShown<frmRptImprimirEsquema2>(shown.path(), shownNumbers, shownTexts, viewed);
    collectShown<frmRptImprimirEsquema3>(shown.path(), shownNumbers, shownTexts, viewed);
    collectShown<frmRptImprimirMemoria>(shown.path(), shownNumbers, shownTexts, viewed);
    EXPECT_EQ(viewed, c.numbers.size());
    EXPECT_EQ(shownNumbers, c.numbers);
    // Stops here when the counts differ, since the loop indexes both lists with the same i.
    ASSERT_EQ(shownTexts.size(), printedTexts.size());
    for (int i = 0; i < shownTexts.size(); ++i)
      EXPECT_EQ(shownTexts[i], printedTexts[i]) << "page " << i + 1;
  }
}

}  // namespace
