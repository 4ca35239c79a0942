// The main window's "Modificar" resets the project in memory before the list
// opens; "Eliminar" and "Visualizar" leave it as it is.

#include "ProjectListFixture.h"

#include <QAction>

namespace {

// Runs three commands of the main window against a known project in memory and compares that
// project afterwards. fillProject writes the values and projectKept compares them, so both have to
// change together when a field is added. nomempre is checked apart, in the branch for the reset,
// which has to leave it alone.
class ModifyCommandReset : public ProjectListTest {
 protected:
  // A project in memory as an earlier edit leaves it.
  static void fillProject() {
    DatosProyecto.nomtitular = QStringLiteral("ROCA VIDAL MARTA");
    // Values such as 0.7 here and page 3 below differ from the 0.85 and 1 that a reset leaves, so
    // a reset cannot pass for a kept project.
    DatosProyecto.cosinusfilga = 0.7;
    DatosProyecto.TablaContadores[3][0] = MeterCommercialPremises;
    DatosProyecto.MetrosLC[4] = 90;
    DatosProyecto.nomempre = QStringLiteral("Instalaciones Roca");
    runState.MaxContadores = 5;
    runState.PaginaContadores = 3;
  }
  static bool projectKept() {
    return DatosProyecto.nomtitular == QStringLiteral("ROCA VIDAL MARTA") &&
           DatosProyecto.cosinusfilga == 0.7 &&
           DatosProyecto.TablaContadores[3][0] == MeterCommercialPremises &&
           DatosProyecto.MetrosLC[4] == 90 && runState.MaxContadores == 5 &&
           runState.PaginaContadores == 3;
  }
};

TEST_F(ModifyCommandReset, OnlyModifyResetsTheProjectInMemory) {
  db.addProject(1);
  struct Case {
    const char* action;
    const char* caption;
    bool reset;
  };
  for (const Case& c :
       {Case{"ModificarVUV", "Modificar", true}, Case{"EliminarVUV", "Eliminar", false},
        Case{"VeureVUV", "Visualizar", false}}) {
    SCOPED_TRACE(c.action);
    // Filled again in each pass, because the "Modificar" case runs first and empties what the
    // later cases expect to find.
    fillProject();
    auto* action = menu->findChild<QAction*>(QString::fromUtf8(c.action));
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_TRUE(listOpen());
    EXPECT_EQ(FormInstance<frmModEli>::get().windowTitle(), QString::fromUtf8(c.caption));
    if (c.reset) {
      EXPECT_EQ(DatosProyecto.nomtitular, "");
      EXPECT_EQ(DatosProyecto.cosinusfilga, 0.85);
      EXPECT_EQ(DatosProyecto.TablaContadores[3][0], 0);
      EXPECT_EQ(DatosProyecto.MetrosLC[4], 0);
      EXPECT_EQ(runState.MaxContadores, kMeterPositions);
      EXPECT_EQ(runState.PaginaContadores, 1);
      // The company snapshot survives the reset.
      EXPECT_EQ(DatosProyecto.nomempre, "Instalaciones Roca");
    } else {
      EXPECT_TRUE(projectKept());
    }
    control<QPushButton>(&FormInstance<frmModEli>::get(), "cmdCancelar")->click();
    // Deletions asked for with deleteLater wait for an event loop, so they are delivered by hand
    // before the next command opens a list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(boxes.shown.empty());
  resetProjectState();
}

}  // namespace
