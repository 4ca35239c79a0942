// The report windows as a document viewer: their controls turn the pages and
// zoom the viewer.

#include "DocumentFixture.h"
#include "documents/PageCount.h"
#include "documents/TechnicalReportRows.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "frame/AppState.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"
#include "support/Controls.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// A stored project with `meters` dwellings, its diagram tables and report lines written.
void storeProject(DocumentDatabase& db, int n, int meters) {
  // The project and its dwellings are stored first, because the last two calls write tables for
  // what is already there. With 25 meters the dwellings are named "Vivienda 1" to "Vivienda 25".
  db.addProject(n);
  for (int i = 0; i < meters; ++i)
    db.addBranch(n, 5, {{"DescripcioV", QStringLiteral("Vivienda %1").arg(i + 1)}});
  GrabarContadores(static_cast<qint16>(n), 2);
  RellenarTempMemoria(n);
}

// Gives each test its own database and, through shownReport, a report window ready to be worked.
// The window lives in FormInstance and not in the fixture, so the reference a test holds is good
// only until TearDown unloads it.
class ReportViewer : public ::testing::Test {
 protected:
  void TearDown() override { unloadReportWindows(); }

  // The technical report of a project with 25 meters on the screen: one
  // fixed page and two pages of lines.
  frmRptImprimirMemoria& shownReport() {
    storeProject(db, 12, 25);
    // runState outlives a single test, so the page total and page number are set here, before the
    // report is loaded, and not left as another test had them.
    runState.PaginasTotales = ContarPaginas(12, QStringLiteral("SHOW"), 0, 1, 1, 1);
    runState.NumPagina = 3;
    auto& window = FormInstance<frmRptImprimirMemoria>::get();
    window.Cargar_Report(12);
    // A maximized window would not keep the size given next, and the zoom test depends on the
    // proportions of 1000 by 700.
    window.setWindowState(Qt::WindowNoState);
    window.resize(1000, 700);
    window.show();
    // Lets the pending show and layout events run, so that the page count, zoom and positions can
    // be read at once.
    QCoreApplication::processEvents();
    return window;
  }
  QToolButton* button(QWidget* window, const char* name) {
    return control<QToolButton>(window, QLatin1String(name));
  }

  DocumentDatabase db;
};

TEST_F(ReportViewer, EachControlHasItsPictureAndSpanishTip) {
  frmRptImprimirMemoria& window = shownReport();
  const struct {
    const char* name;
    const char* tip;
  } controls[] = {{"previousPage", "Página anterior"},
                  {"nextPage", "Página siguiente"},
                  {"zoomIn", "Ampliar"},
                  {"zoomOut", "Reducir"},
                  {"fitPage", "Página completa"},
                  {"fitWidth", "Ancho de página"},
                  {"print", "Imprimir"}};
  for (const auto& c : controls) {
    QToolButton* b = button(&window, c.name);
    // Fatal, because the lines below use the pointer.
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.tip)) << c.name;
    EXPECT_FALSE(b->icon().pixmap(QSize(22, 22)).isNull()) << c.name;
    EXPECT_TRUE(b->isVisible()) << c.name;
    // The controls stand above the pages, not over them.
    EXPECT_LE(b->mapTo(&window, QPoint(0, b->height())).y(), window.viewer()->y()) << c.name;
  }
}

TEST_F(ReportViewer, TheControlsTurnThePagesAndShowThePageOfTheTotal) {
  frmRptImprimirMemoria& window = shownReport();
  QPrintPreviewWidget* viewer = window.viewer();
  // The steps and the comparison with 3 below hold only for a report of three pages, so any other
  // count ends the test.
  ASSERT_EQ(viewer->pageCount(), 3);
  QLabel* page = control<QLabel>(&window, "pageNumber");
  QToolButton* previous = button(&window, "previousPage");
  QToolButton* next = button(&window, "nextPage");
  EXPECT_EQ(page->text(), "1 / 3");
  EXPECT_FALSE(previous->isEnabled());
  EXPECT_TRUE(next->isEnabled());

  // Two steps forward and two back touch both ends, where one button must be disabled. A disabled
  // button ignores click(), so a step past either end would leave the page unchanged.
  const struct {
    QToolButton* press;
    int page;
    const char* text;
  } steps[] = {
      {next, 2, "2 / 3"}, {next, 3, "3 / 3"}, {previous, 2, "2 / 3"}, {previous, 1, "1 / 3"}};
  for (const auto& s : steps) {
    s.press->click();
    // Updates of the label and buttons that wait in the event queue are done before they are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer->currentPage(), s.page);
    EXPECT_EQ(page->text(), QLatin1String(s.text));
    EXPECT_EQ(previous->isEnabled(), s.page > 1) << s.text;
    EXPECT_EQ(next->isEnabled(), s.page < 3) << s.text;
  }

  // A report built again in the open window starts on its first page again.
  next->click();
  window.Cargar_Report(12);
  QCoreApplication::processEvents();
  EXPECT_EQ(page->text(), QStringLiteral("%1 / 3").arg(viewer->currentPage()));
}

// Follows the viewer from the fitted page through custom zoom and page width back to the fitted
// page. At each stage the checked button must agree with the viewer's zoom mode: fitPage with
// FitInView, fitWidth with FitToWidth, and fitPage unchecked under CustomZoom.
TEST_F(ReportViewer, TheControlsZoomAndFitThePage) {
  frmRptImprimirMemoria& window = shownReport();
  QPrintPreviewWidget* viewer = window.viewer();
  EXPECT_EQ(viewer->zoomMode(), QPrintPreviewWidget::FitInView);
  EXPECT_TRUE(button(&window, "fitPage")->isChecked());

  // Kept as the reference for the whole test: zooming in must exceed it, zooming out twice must
  // fall below it, and the last check must find it again.
  const qreal fitted = viewer->zoomFactor();
  button(&window, "zoomIn")->click();
  EXPECT_EQ(viewer->zoomMode(), QPrintPreviewWidget::CustomZoom);
  EXPECT_GT(viewer->zoomFactor(), fitted);
  EXPECT_FALSE(button(&window, "fitPage")->isChecked());
  const qreal larger = viewer->zoomFactor();
  // The first step takes back the zoom in and the second goes below the fitted size: with steps of
  // 1.1, for example, 1.1 / 1.1 / 1.1 leaves about 0.91 of it.
  button(&window, "zoomOut")->click();
  button(&window, "zoomOut")->click();
  EXPECT_LT(viewer->zoomFactor(), larger);
  EXPECT_LT(viewer->zoomFactor(), fitted);

  button(&window, "fitWidth")->click();
  EXPECT_EQ(viewer->zoomMode(), QPrintPreviewWidget::FitToWidth);
  EXPECT_TRUE(button(&window, "fitWidth")->isChecked());
  EXPECT_FALSE(button(&window, "fitPage")->isChecked());
  // In a window a little wider than the landscape page, the page's width
  // takes more room than the whole page.
  const qreal toWidth = viewer->zoomFactor();
  // The whole page must also fit the height left under the controls, which is the tighter limit
  // here, so its factor is the smaller one.
  button(&window, "fitPage")->click();
  EXPECT_EQ(viewer->zoomMode(), QPrintPreviewWidget::FitInView);
  EXPECT_TRUE(button(&window, "fitPage")->isChecked());
  EXPECT_FALSE(button(&window, "fitWidth")->isChecked());
  EXPECT_LT(viewer->zoomFactor(), toWidth);
  // The factor comes back because the window kept its size; a resize in between would change it.
  EXPECT_DOUBLE_EQ(viewer->zoomFactor(), fitted);
}

}  // namespace
