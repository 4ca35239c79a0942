/*
 * Shared base for tests of three area-based editors. A Member gathers what differs between them as
 * control names, functions and references into the program's state, so one test body can run
 * against each. SetUp opens the local database and clears the project; open then writes a position
 * into the board table, shows the editor and keeps its pointer in w, where the control helpers
 * search. Those helpers therefore need a call of open first. TearDown unloads the windows before
 * it resets the project they work on.
 */
#pragma once

// The three area-based editors driven through their controls on a real local
// database and the project in memory.

#include <functional>
#include <optional>

#include "../dwellings/EditorDriver.h"
#include "branches/premises/PremisesEditors.h"
#include "branches/premises/frmVuvLocalComercial.h"
#include "branches/premises/frmVuvLocalIndustrial.h"
#include "branches/premises/frmVuvParkings.h"
#include "frame/Connections.h"

namespace premises_test {

using namespace editor_driver;

inline const QString kMono = QStringLiteral("Monofásica");
inline const QString kTri = QStringLiteral("Trifásica");

// One member of the family and how a test reaches it.
struct Member {
  const char* name;
  int supplyClass;
  const char* load;        // "A1" / "G1"
  const char* protection;  // the protection list's name
  std::function<void()> show;
  std::function<AreaBranchEditor*()> window;
  std::function<void()> unload;
  // References, not copies: a write through a Member changes the editor's static flag or the run
  // state itself, and copies of a Member share them. They also rule out assigning one Member to
  // another.
  bool& manualPower;
  qint16& nextRow;
  qint16& rowUnderEdit;
};

inline Member commercial() {
  return {"commercial",
          MeterCommercialPremises,
          "A1",
          "ICPMLocalC(0)",
          showFrmVuvLocalComercial,
          [] { return FormInstance<frmVuvLocalComercial>::ifLoaded(); },
          [] { FormInstance<frmVuvLocalComercial>::unload(); },
          frmVuvLocalComercial::PotenciaManual,
          runState.IndiceFilaLC,
          runState.IndiceModificacionLC};
}
inline Member industrial() {
  return {"industrial",
          MeterIndustrialPremises,
          "A1",
          "ICPMLocalI(0)",
          showFrmVuvLocalIndustrial,
          [] { return FormInstance<frmVuvLocalIndustrial>::ifLoaded(); },
          [] { FormInstance<frmVuvLocalIndustrial>::unload(); },
          frmVuvLocalIndustrial::PotenciaManual,
          runState.IndiceFilaLI,
          runState.IndiceModificacionLI};
}
inline Member carPark() {
  return {"car park",
          MeterCarPark,
          "G1",
          "ICPMParking",
          showFrmVuvParkings,
          [] { return FormInstance<frmVuvParkings>::ifLoaded(); },
          [] { FormInstance<frmVuvParkings>::unload(); },
          frmVuvParkings::PotenciaManual,
          runState.IndiceFilaP,
          runState.IndiceModificacionP};
}

class PremisesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ConexionLocal().openSqlite(folder.localDatabase());
    resetProjectState();
    // A new run: no window object has been created yet.
    frmVuvLocalComercial::PotenciaManual = false;
    frmVuvLocalIndustrial::PotenciaManual = false;
    frmVuvParkings::PotenciaManual = false;
    // Set after resetProjectState, so the reset cannot overwrite these starting values.
    DatosProyecto.caigudatensiolga = 0.5;
    runState.TotalContadores = 6;
  }
  void TearDown() override {
    // Unloads each of the three, whichever the test opened, so that no window lives on into the
    // next test.
    for (const Member& m : {commercial(), industrial(), carPark()}) m.unload();
    closeLimitsWindow();
    resetProjectState();
    appSettings().RutaLogo1.clear();
  }

  AreaBranchEditor* open(const Member& m, bool modify = false, qint16 row = 0,
                         qint16 position = 0) {
    // emplace builds a new Member in place, because the reference members forbid assignment.
    member.emplace(m);
    runState.ModoModificacion = modify;
    runState.ContadorActual = position;
    runState.ContadorConDatos = modify;
    // One row serves both as next free row and as row under edit. Only the class and row are
    // written here, not a record, so a test that wants to see one with modify stores it
    // beforehand.
    m.nextRow = row;
    m.rowUnderEdit = row;
    DatosProyecto.TablaContadores[position][0] = static_cast<qint16>(m.supplyClass);
    DatosProyecto.TablaContadores[position][1] = row;
    m.show();
    // Asked for after show, because ifLoaded can only return a window that is already there.
    w = m.window();
    return w;
  }

  template <class T = QWidget>
  T* c(const QString& name) {
    return control<T>(w, name);
  }
  QLineEdit* t(const QString& name) { return c<QLineEdit>(name); }
  QComboBox* l(const QString& name) { return c<QComboBox>(name); }
  // The load fields by element: 0 description, 1 area, 2 W / Total, 12 current.
  QLineEdit* load(int i) { return t(QStringLiteral("%1(%2)").arg(member->load).arg(i)); }
  QComboBox* protection() { return l(QString::fromUtf8(member->protection)); }

  void voltageAndPhase(const QString& volts, const QString& phase) {
    pick(l("TensionLineaVUV(0)"), volts);
    pick(l("Monofasica(0)"), phase);
  }
  void accept() {
    click(c<QPushButton>("cmdAceptar"));
    settle();
  }
  bool limitsShown() const { return FormInstance<frmCaidaTension>::loaded(); }
  bool captionRed() { return isRed(c<QLabel>("Label1(16)")); }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  ScriptedBoxes boxes;
  std::optional<Member> member;
  AreaBranchEditor* w = nullptr;
};

// A complete record as an earlier acceptance leaves it.
inline AreaRecord sampleRecord(const QString& description) {
  // The figures belong together: √3 × 400 V × 25 A is about 17320 W, MAdmissible is that power in
  // kW, and 17.32 kW × 20 m gives the moment 346.4. Changing one means changing its partners.
  AreaRecord x;
  x.Descripcio = description;
  x.Metros = 60;
  x.Watts = 17320;
  x.Ampers = 10.2;
  x.Iga = 25;
  x.Seccio = QStringLiteral("4x6+6TT");
  x.VentForz = QStringLiteral("SI");
  x.TensioLinia = 400;
  x.MTipus = QStringLiteral("Trifásica");
  x.Longitud = 20;
  x.MomentKW = 346.4;
  x.CParcial = 0.77;
  x.TipusCable = QStringLiteral("CU");
  x.TensioNominal = 750;
  x.SenseTub = QStringLiteral("NO");
  x.Aillament = 500;
  x.Encastat = 32;
  x.SenseEncastat = 25;
  x.ConEnterrat = 3;
  x.ConNeutre = 6;
  x.ConProtec = 6;
  x.Disjuntor = QStringLiteral("40A 30mA");
  x.Fusible = 63;
  x.Tall = 4.5;
  x.Caixa = 29;
  x.Comentari = QStringLiteral("Bajo izquierda");
  x.MAdmissible = 17.32;
  return x;
}

}  // namespace premises_test
