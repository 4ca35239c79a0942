#include "ProjectListFixture.h"
#include "documents/windows/frmImprimir.h"
#include "frame/Connections.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStyle>

namespace {

class ProjectListWindow : public ProjectListTest {
 protected:
  ~ProjectListWindow() override { FormInstance<frmImprimir>::unload(); }

  // Owners chosen for the search: accents, a "%" and a "_", a missing name,
  // a project without its second row.
  void storeOwners() {
    db.addProject(1);
    db.addProject(2, {{"nomtitular", "MUÑOZ GARCÍA, JOSÉ"}}, {{"projecteinterior", 1}});
    db.addProject(3, {{"nomtitular", "100% Renovables SL"}}, {{"projecteinterior", QVariant()}});
    db.addProject(4, {{"nomtitular", "A_B Construcciones"}});
    db.addProject(5, {{"nomtitular", QVariant()}});
    db.addProject(6, {{"nomtitular", "Gabriel Pons"}}, {{"-none-", 1}});
    db.addProject(7, {{"nomtitular", "Ramón Gaya"}}, {{"etiquetalga", "  "}});
  }
};

QList<int> projectsShown(QTreeView* list) {
  QList<int> shown;
  for (int i = 0; i < shownRowCount(list); ++i) shown << rowCellText(list, i, 0).toInt();
  return shown;
}

QStringList rowCells(QTreeView* list, int project) {
  for (int i = 0; i < shownRowCount(list); ++i) {
    if (rowCellText(list, i, 0).toInt() != project) continue;
    QStringList cells;
    for (int c = 0; c < list->model()->columnCount(); ++c) cells << rowCellText(list, i, c);
    return cells;
  }
  return {};
}

// Both project lists search the owner's name for the typed text as it
// stands: "%" and "_" are plain characters, and letters match whatever their
// case, accented ones too.
TEST_F(ProjectListWindow, SearchMatchesTheTypedTextLiterallyInBothLists) {
  storeOwners();
  struct Case {
    const char* typed;
    QList<int> expected;
  } cases[] = {
      {"", {1, 2, 3, 4, 5, 6, 7}},
      {"ga", {2, 6, 7}},
      {"muñoz", {2}},
      {"josé", {2}},
      {"jose", {}},
      {"RAMÓN", {7}},
      {"%", {3}},
      {"100%", {3}},
      {"1%0", {}},
      {"_", {4}},
      {"a_b", {4}},
      {"a%b", {}},
      {"zz", {}},
  };
  open(QStringLiteral("Modificar"));
  menu->ImprimirVUV_Click();
  QWidget* windows[] = {&FormInstance<frmModEli>::get(), &FormInstance<frmImprimir>::get()};
  for (QWidget* window : windows) {
    auto* search = control<QLineEdit>(window, "txtBusqueda");
    auto* list = control<QTreeView>(window, "ListView1");
    for (const Case& c : cases) {
      search->setText(QString::fromUtf8(c.typed));
      EXPECT_EQ(projectsShown(list), c.expected)
          << window->objectName().toStdString() << " '" << c.typed << "'";
      EXPECT_EQ(list->model()->columnCount(), 9);
      EXPECT_EQ(selectedRowCount(list), 0) << c.typed;
      EXPECT_FALSE(list->currentIndex().isValid()) << c.typed;
      // A row chosen before the next keystroke, which leaves none chosen
      // even when it shows the same rows.
      if (shownRowCount(list) > 0) list->setCurrentIndex(list->model()->index(0, 0));
    }
    search->clear();
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// Projects stored out of order, one of them with two second rows: both lists
// show them in number order and a project's rows in label order, with and
// without a search.
TEST_F(ProjectListWindow, RowsComeInNumberAndLabelOrderWithAndWithoutASearch) {
  db.addProject(30, {{"nomtitular", "Gabriel Pons"}}, {{"etiquetalga", "Obra C"}});
  db.addProject(4, {{"nomtitular", "Ramón Gaya"}}, {{"etiquetalga", "Obra B"}});
  db.addProject(12, {{"nomtitular", "Pere Gaya"}}, {{"etiquetalga", "Obra Z"}});
  ConexionLocal().execute(
      "INSERT INTO DadesVUV2 (idlga, etiquetalga) VALUES (12, 'Obra A'), (2, 'Sin general')");
  db.addProject(7, {{"nomtitular", "Joan Miró"}}, {{"-none-", 1}});
  struct Case {
    const char* typed;
    QStringList rows;  // number and label
  } cases[] = {
      {"", {"4 Obra B", "7  ", "12 Obra A", "12 Obra Z", "30 Obra C"}},
      {"gaya", {"4 Obra B", "12 Obra A", "12 Obra Z"}},
      {"n", {"4 Obra B", "7  ", "30 Obra C"}},
  };
  open(QStringLiteral("Modificar"));
  menu->ImprimirVUV_Click();
  for (QWidget* window : {static_cast<QWidget*>(&FormInstance<frmModEli>::get()),
                          static_cast<QWidget*>(&FormInstance<frmImprimir>::get())}) {
    auto* list = control<QTreeView>(window, "ListView1");
    for (const Case& c : cases) {
      control<QLineEdit>(window, "txtBusqueda")->setText(QString::fromUtf8(c.typed));
      QStringList rows;
      for (int i = 0; i < shownRowCount(list); ++i)
        rows << rowCellText(list, i, 0) + " " + rowCellText(list, i, 2);
      EXPECT_EQ(rows, c.rows) << window->objectName().toStdString() << " '" << c.typed << "'";
    }
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ProjectListWindow, ColumnsShowKindLabelOwnerAndSiteWithBlanksForMissingValues) {
  storeOwners();
  open(QStringLiteral("Eliminar"));
  QTreeView* l = list();
  QStringList headers;
  for (int c = 0; c < l->model()->columnCount(); ++c)
    headers << l->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{"ID", "Tipo", "Etiqueta", "Cliente", "Dirección", "Núm", "Piso",
                                  "Puerta", "Población"}));
  struct Case {
    int project;
    QStringList cells;
  } cases[] = {
      {1,
       {"1", "R", "Mar Blava", "Comunidad de Propietarios Mar Blava", "Major", "12", " ", " ",
        "Reus"}},
      {2, {"2", "S", "Mar Blava", "MUÑOZ GARCÍA, JOSÉ", "Major", "12", " ", " ", "Reus"}},
      {3, {"3", " ", "Mar Blava", "100% Renovables SL", "Major", "12", " ", " ", "Reus"}},
      {5, {"5", "R", "Mar Blava", " ", "Major", "12", " ", " ", "Reus"}},
      {6, {"6", " ", " ", "Gabriel Pons", " ", " ", " ", " ", " "}},
      {7, {"7", "R", " ", "Ramón Gaya", "Major", "12", " ", " ", "Reus"}},
  };
  for (const Case& c : cases) EXPECT_EQ(rowCells(l, c.project), c.cells) << c.project;
  EXPECT_EQ(l->selectionMode(), QAbstractItemView::ExtendedSelection);

  // Each column's width and alignment, in its header and its cells, kept
  // through a search that changes the rows shown.
  control<QLineEdit>(&FormInstance<frmModEli>::get(), "txtBusqueda")->setText("ga");
  ASSERT_EQ(shownRowCount(l), 3);
  const std::pair<int, Qt::Alignment> looks[] = {
      {40, Qt::AlignLeft},  {33, Qt::AlignHCenter}, {100, Qt::AlignLeft},
      {200, Qt::AlignLeft}, {200, Qt::AlignLeft},   {40, Qt::AlignRight},
      {40, Qt::AlignRight}, {40, Qt::AlignRight},   {167, Qt::AlignLeft}};
  // The narrow columns keep their widths; the label, owner, address and town
  // share the rest of the list's width in the same proportions (100, 200,
  // 200, 167), so that the nine fit beside the vertical scroll bar.
  int total = 0;
  for (int c = 0; c < 9; ++c) total += l->columnWidth(c);
  const int room = l->width() - 2 * l->frameWidth() -
                   l->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, l);
  EXPECT_EQ(total, room);
  const double share = double(l->columnWidth(3)) / 200;
  EXPECT_LT(share, 1.0);
  for (int c = 0; c < 9; ++c) {
    const auto [width, alignment] = looks[c];
    if (c == 2 || c == 3 || c == 4 || c == 8)
      EXPECT_NEAR(l->columnWidth(c), width * share, 2.0) << c;
    else
      EXPECT_EQ(l->columnWidth(c), width) << c;
    EXPECT_EQ(
        l->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
        alignment | Qt::AlignVCenter)
        << c;
    EXPECT_EQ(l->model()->index(2, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              alignment | Qt::AlignVCenter)
        << c;
  }
}

// The projects are read at each opening: after a delete and a copy made from
// a searched list, the next opening lists the projects stored then, and its
// search picks from them.
TEST_F(ProjectListWindow, EachOpeningListsTheProjectsStoredAfterADeleteOrACopy) {
  storeOwners();
  completeRows(2);
  ConexionLocal().execute("UPDATE NumProyectoVUV SET ultimolga = 20 WHERE Id = 1");
  const auto search = [&](const char* typed) {
    control<QLineEdit>(&FormInstance<frmModEli>::get(), "txtBusqueda")
        ->setText(QString::fromUtf8(typed));
    return projectsShown(list());
  };

  open(QStringLiteral("Eliminar"));
  ASSERT_EQ(search("ga"), (QList<int>{2, 6, 7}));
  select({6});
  boxes.queue(Msg::Yes);
  accept();
  ASSERT_FALSE(listOpen());

  open(QStringLiteral("Copiar"));
  EXPECT_EQ(projectsShown(list()), (QList<int>{1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(search("ga"), (QList<int>{2, 7}));
  select({2});
  accept();
  ASSERT_FALSE(listOpen());

  open(QStringLiteral("Visualizar"));
  EXPECT_EQ(search("muñoz"), (QList<int>{2, 21}));
  EXPECT_EQ(search(""), (QList<int>{1, 2, 3, 4, 5, 7, 21}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM DadesVUV"), 7);
}

// The copies controls belong to "Copiar" alone; every mode disables the main
// window while the list is open, and "Cancelar" enables it again.
TEST_F(ProjectListWindow, ModesShowTheCopiesControlsOnlyWhenCopyingAndCancelEnablesTheMainWindow) {
  db.addProject(1);
  for (const char* mode : {"Modificar", "Eliminar", "Copiar", "Visualizar"}) {
    frmModEli& window = open(QString::fromUtf8(mode));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(mode));
    EXPECT_FALSE(menu->isEnabled()) << mode;
    const bool copying = QString::fromUtf8(mode) == "Copiar";
    for (const char* name : {"txtCopias", "Label1", "pgbCopia", "Label4", "Label5", "Label6"})
      EXPECT_EQ(control<QWidget>(&window, name)->isVisible(), copying) << mode << " " << name;
    if (copying) {
      EXPECT_EQ(control<QLineEdit>(&window, "txtCopias")->text(), "1");
    }
    EXPECT_EQ(runState.CopiarProyecto, copying) << mode;
    EXPECT_FALSE(runState.NuevoProyecto);
    EXPECT_EQ(control<QLabel>(&window, "Label2")->text(), "(Tipo:  S = Sencillo  R = Reforma)");
    control<QPushButton>(&window, "cmdCancelar")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(listOpen()) << mode;
    EXPECT_TRUE(menu->isEnabled()) << mode;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ProjectListWindow, KindSwitchChangesTheSelectedProjectsAndUnselectsThem) {
  storeOwners();
  frmModEli& window = open(QStringLiteral("Modificar"));
  auto* sencillo = window.findChild<QAction*>(QStringLiteral("mnu_Sencillo"));
  auto* reforma = window.findChild<QAction*>(QStringLiteral("mnu_Reforma"));
  ASSERT_TRUE(sencillo && reforma);

  // Nothing selected: the message, nothing changes.
  sencillo->trigger();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(describe(boxes.shown[0]),
            describe({"No se ha seleccionado ningún proyecto", "Error", Msg::Critical}));

  select({1, 3, 6});
  sencillo->trigger();
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(selectedRowCount(list()), 0);
  const auto kind = [&](int n) {
    return ConexionLocal().scalar("SELECT projecteinterior FROM DadesVUV2 WHERE idlga = ?", {n});
  };
  EXPECT_EQ(kind(1).toInt(), 1);
  EXPECT_EQ(kind(3).toInt(), 1);
  EXPECT_EQ(kind(7).toInt(), 0);
  EXPECT_EQ(rowCells(list(), 1)[1], "S");
  EXPECT_EQ(rowCells(list(), 3)[1], "S");
  EXPECT_EQ(rowCells(list(), 6)[1], " ");  // no second row: only unselected
  EXPECT_EQ(count("SELECT COUNT(*) FROM DadesVUV2 WHERE idlga = 6"), 0);

  select({2});
  reforma->trigger();
  EXPECT_EQ(kind(2).toInt(), 0);
  EXPECT_EQ(rowCells(list(), 2)[1], "R");
}

// The pop-up menu opens on a right click in "Modificar" only.
TEST_F(ProjectListWindow, RightClickOpensTheMenuOnlyWhenModifying) {
  db.addProject(1);
  struct Case {
    const char* mode;
    Qt::MouseButton button;
    bool opens;
  } cases[] = {{"Modificar", Qt::RightButton, true},
               {"Modificar", Qt::LeftButton, false},
               {"Eliminar", Qt::RightButton, false},
               {"Copiar", Qt::RightButton, false},
               {"Visualizar", Qt::RightButton, false}};
  for (const Case& c : cases) {
    frmModEli& window = open(QString::fromUtf8(c.mode));
    window.ListView1_MouseDown(c.button, QPoint(10, 10));
    EXPECT_EQ(window.actionsMenu()->isVisible(), c.opens) << c.mode;
    window.actionsMenu()->hide();
    FormInstance<frmModEli>::unload();
  }
}

}  // namespace
