#include "ProjectListFixture.h"
#include "documents/PageCount.h"
#include "documents/TechnicalReportRows.h"
#include "frame/Connections.h"

namespace {

class ProjectView : public ProjectListTest {
 protected:
  void storeProject(int n, int meters, const QVariantMap& general = {}) {
    db.addProject(n, general, {{"cosinusfilga", 0.9}, {"etiquetalga", "Vista"}});
    for (int i = 0; i < meters; ++i) db.addBranch(n, i % 2 ? 5 : 3);
  }
  template <class Window>
  QVariant pagina() {
    Window* w = FormInstance<Window>::ifLoaded();
    if (!w || !w->isVisible() || !w->shownReport()) return QVariant();
    return w->shownReport()->parameter(QStringLiteral("Pagina"));
  }
  QList<int> pages() {
    return {pagina<frmRptImprimirEsquema>().toInt(), pagina<frmRptImprimirEsquema2>().toInt(),
            pagina<frmRptImprimirEsquema3>().toInt(), pagina<frmRptImprimirMemoria>().toInt()};
  }
  void unloadReports() {
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
  }
};

// The view shows sheet 1, sheet 2 above 18 meter rows, sheet 3 above 36, and
// the technical report numbered after the sheets; it ends with its message.
TEST_F(ProjectView, ShowsTwoThreeOrFourWindowsWithTheirPageNumbers) {
  struct Case {
    int project;
    int meters;
    QList<int> pages;  // sheets 1..3 and the report; 0: not shown
    int windows;
  } cases[] = {
      {18, 18, {1, 0, 0, 2}, 2},
      {19, 19, {1, 2, 0, 3}, 3},
      {37, 37, {1, 2, 3, 4}, 4},
      {40, 0, {1, 0, 0, 2}, 2},
  };
  for (const Case& c : cases)
    storeProject(c.project, c.meters,
                 {{"fechalga", QStringLiteral("0%1/11/26").arg(c.meters % 9 + 1)}});
  for (const Case& c : cases) {
    unloadReports();
    open(QStringLiteral("Visualizar"));
    select({c.project});
    boxes.shown.clear();
    accept();
    ASSERT_EQ(boxes.shown.size(), 1u) << c.project;
    EXPECT_EQ(describe(boxes.shown[0]),
              describe({"Fin de la visualización. Pulse ACEPTAR para continuar", "Visualizar",
                        Msg::Information}));
    EXPECT_EQ(pages(), c.pages) << c.project;
    EXPECT_EQ(runState.NumPagina, c.windows) << c.project;
    EXPECT_EQ(runState.PaginasTotales, ContarPaginas(c.project, "PRN", 1, 1, 1, 1)) << c.project;
    EXPECT_EQ(runState.IdVUV, c.project);
    EXPECT_EQ(DatosProyecto.fechalga, QStringLiteral("0%1/11/26").arg(c.meters % 9 + 1));
    EXPECT_EQ(count("SELECT imprimirVUV FROM imprimir WHERE Id = 1"), c.project);
    // The report's rows are this project's only: the line and one per meter.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TempMemoria"), c.meters + 1) << c.project;
    EXPECT_EQ(count("SELECT COUNT(*) FROM TempMemoria WHERE IdVuv <> ?", {c.project}), 0);
    EXPECT_DOUBLE_EQ(
        ConexionLocal().scalar("SELECT Dato4 FROM TempMemoria WHERE orden = 1").toDouble(), 0.9);
    EXPECT_FALSE(listOpen());
    EXPECT_TRUE(menu->isEnabled());
  }
  // With no meter rows the set has 5 fixed pages, 1 sheet and 1 page of lines,
  // as printed.
  EXPECT_EQ(runState.PaginasTotales, 7);
  unloadReports();
}

// A view that fails while writing the report's rows leaves them as they were,
// ends its transaction, and leaves the list open with the failure shown.
TEST_F(ProjectView, AFailureKeepsTheReportRowsAndTheListOpen) {
  storeProject(3, 2);
  RellenarTempMemoria(3);
  storeProject(4, 2, {{"potenciatotal", QVariant()}});
  open(QStringLiteral("Visualizar"));
  select({4});
  accept();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Modificar, Eliminar, Copiar");
  EXPECT_TRUE(boxes.shown[0].text.startsWith("Se ha producido el siguiente error:\n"));
  EXPECT_EQ(ConexionLocal().transactionDepth(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TempMemoria WHERE IdVuv = 3"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TempMemoria WHERE IdVuv = 4"), 0);
  EXPECT_TRUE(listOpen());
  EXPECT_FALSE(menu->isEnabled());
  unloadReports();
}

}  // namespace
