#include "ProjectListFixture.h"
#include "documents/windows/frmImprimir.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>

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

QList<int> projectsShown(QTreeWidget* list) {
  QList<int> shown;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    shown << list->topLevelItem(i)->text(0).toInt();
  return shown;
}

QStringList rowCells(QTreeWidget* list, int project) {
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    if (item->text(0).toInt() != project) continue;
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c) cells << item->text(c);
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
    auto* list = control<QTreeWidget>(window, "ListView1");
    for (const Case& c : cases) {
      search->setText(QString::fromUtf8(c.typed));
      EXPECT_EQ(projectsShown(list), c.expected)
          << window->objectName().toStdString() << " '" << c.typed << "'";
      EXPECT_EQ(list->columnCount(), 9);
      EXPECT_TRUE(list->selectedItems().isEmpty());
    }
    search->clear();
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ProjectListWindow, ColumnsShowKindLabelOwnerAndSiteWithBlanksForMissingValues) {
  storeOwners();
  open(QStringLiteral("Eliminar"));
  QTreeWidget* l = list();
  QStringList headers;
  for (int c = 0; c < l->columnCount(); ++c) headers << l->headerItem()->text(c);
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
    EXPECT_EQ(Estado.CopiarProyecto, copying) << mode;
    EXPECT_FALSE(Estado.NuevoProyecto);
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
  EXPECT_TRUE(list()->selectedItems().isEmpty());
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
    EXPECT_EQ(window.menuAcciones()->isVisible(), c.opens) << c.mode;
    window.menuAcciones()->hide();
    FormInstance<frmModEli>::unload();
  }
}

}  // namespace
