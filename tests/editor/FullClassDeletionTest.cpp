#include "EditorFixture.h"

#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "branches/premises/frmVuvLocalComercial.h"
#include "branches/premises/frmVuvLocalIndustrial.h"
#include "branches/premises/frmVuvParkings.h"
#include "editorkit/SupplyClasses.h"
#include "frame/Connections.h"
#include "platform/Database.h"
#include "store/ProjectSave.h"
#include "support/TempProgramFolder.h"

namespace {

const char* const kSupplyTables[] = {
    "", "ServeisComuns", "Parking", "LocalComercial", "LocalIndustrial", "Vivenda"};

void unloadBranchEditors() {
  FormInstance<frmVuvServiciosComunes>::unload();
  FormInstance<frmVuvParkings>::unload();
  FormInstance<frmVuvLocalComercial>::unload();
  FormInstance<frmVuvLocalIndustrial>::unload();
  FormInstance<frmVuvViviendas>::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FullClassDeletion : public EditorTest {
 protected:
  // The branch editors read their lists from the databases.
  void openDatabases() {
    ConexionLocal().openSqlite(folder.localDatabase());
    ConexionPelmor().openSqlite(folder.recordsDatabase());
  }
  void TearDown() override {
    unloadBranchEditors();
    EditorTest::TearDown();
  }

  // A complete record of the class in row r, named at board position r.
  static void record(int kind, int r) {
    ProjectData& d = DatosProyecto;
    const QString text = QStringLiteral("M%1").arg(r);
    const qint16 length = static_cast<qint16>(10 + r);
    switch (kind) {
      case 1: d.DescripcioSC[r] = text, d.LongitudSC[r] = length, d.WattsSC[r] = 1000; break;
      case 2: d.DescripcioP[r] = text, d.LongitudP[r] = length, d.WattsP[r] = 1000; break;
      case 3: d.DescripcioLC[r] = text, d.LongitudLC[r] = length, d.WattsLC[r] = 1000; break;
      case 4: d.DescripcioLI[r] = text, d.LongitudLI[r] = length, d.WattsLI[r] = 1000; break;
      case 5: d.DescripcioV[r] = text, d.LongitudV[r] = length, d.KwV[r] = 5.75; break;
    }
    d.TablaContadores[r][0] = static_cast<qint16>(kind);
    d.TablaContadores[r][1] = static_cast<qint16>(r);
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
};

// Deleting a meter of a class whose list is full empties the list's last
// row; a meter of that class added afterwards starts from that empty row.
TEST_F(FullClassDeletion, TheFreedLastRowIsEmptyAndANewMeterStartsUndone) {
  for (int kind = 1; kind <= 5; ++kind) {
    const int full = SupplyClasses::capacity(kind);
    SCOPED_TRACE(QStringLiteral("class %1 with %2 meters").arg(kind).arg(full).toStdString());
    unloadBranchEditors();
    unloadEditorWindows();
    resetProjectState();
    resetAppState();
    openDatabases();
    runState.NuevoProyecto = false;
    configure(0, 0, 0, 0, 0);
    SupplyClasses::configuredCount(kind) = static_cast<qint16>(full);
    runState.TotalContadores = static_cast<qint16>(full);
    for (int r = 0; r < full; ++r) record(kind, r);
    openBoard();

    boxes.queue(Msg::Yes);
    trash(0)->click();
    EXPECT_EQ(SupplyClasses::description(kind, full - 2), QStringLiteral("M%1").arg(full - 1));
    EXPECT_EQ(SupplyClasses::description(kind, full - 1), "");
    EXPECT_EQ(SupplyClasses::length(kind, full - 1), 0);
    EXPECT_EQ(SupplyClasses::completeRecords(kind), full - 1);

    // The general data raise the count again; the board offers the class
    // for the freed position.
    SupplyClasses::configuredCount(kind) = static_cast<qint16>(full);
    runState.TotalContadores = static_cast<qint16>(full);
    unloadEditorWindows();
    openBoard();
    EXPECT_NE(colour(meter(full - 1)), kGreen);
    meter(full - 1)->click();
    frmTipoContador& choice = FormInstance<frmTipoContador>::get();
    control<QRadioButton>(&choice, QStringLiteral("Option%1").arg(kind))->click();
    control<QPushButton>(&choice, QStringLiteral("cmdAñadir"))->click();
    settle();
    EXPECT_EQ(DatosProyecto.TablaContadores[full - 1][0], kind);
    EXPECT_EQ(DatosProyecto.TablaContadores[full - 1][1], full - 1);
    EXPECT_FALSE(SupplyClasses::positionDone(full - 1));
    EXPECT_EQ(SupplyClasses::completeRecords(kind), full - 1);
    EXPECT_EQ(SupplyClasses::description(kind, full - 1), "");

    // A save stores only the records that are done.
    GrabarCabeceraProyecto(1);
    EXPECT_EQ(ConexionLocal()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idlga=1")
                              .arg(QLatin1String(kSupplyTables[kind])))
                  .toInt(),
              full - 1);
  }
  EXPECT_EQ(boxes.shown.size(), 5u);  // only the five questions before deleting
}

}  // namespace
