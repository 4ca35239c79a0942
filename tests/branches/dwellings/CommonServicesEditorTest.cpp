/*
 * Drives the common-services editor through its controls and checks what it computes, refuses and
 * stores. The fixture resets the shared project and run state around each test, and open() puts
 * mode and row into the run state before showing the window. Tests then fill loads, voltage, phase
 * type, protection, designation and length, and read the computed fields back. Accepting moves the
 * values into the project arrays at the chosen row, where the storage tests look for them.
 */
#include "EditorDriver.h"
#include "branches/dwellings/DwellingEditors.h"
#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "frame/Connections.h"

using namespace editor_driver;

namespace {

const QString kMono = QStringLiteral("Monofásica");
const QString kTri = QStringLiteral("Trifásica");

class CommonServicesEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    ConexionLocal().openSqlite(folder.localDatabase());
    resetProjectState();
    // Class 0,5 allows a drop of 1,0 %, the limit that holds in the tests that do not set a class
    // of their own.
    DatosProyecto.caigudatensiolga = 0.5;
    runState.TotalContadores = 4;
    for (int i = 0; i < 4; ++i) DatosProyecto.TablaContadores[i][0] = MeterCommonServices;
  }
  void TearDown() override {
    FormInstance<frmVuvServiciosComunes>::unload();
    closeLimitsWindow();
    resetProjectState();
  }

  // Mode and row go into the run state first, because the show call takes no arguments. The same
  // row is set as meter position, next free row and row to modify, so a test names one number for
  // either mode.
  frmVuvServiciosComunes* open(bool modify = false, qint16 row = 0) {
    runState.ModoModificacion = modify;
    runState.ContadorActual = row;
    runState.ContadorConDatos = modify;
    runState.IndiceFilaSC = row;
    runState.IndiceModificacionSC = row;
    showFrmVuvServiciosComunes();
    w = FormInstance<frmVuvServiciosComunes>::ifLoaded();
    return w;
  }

  QLineEdit* t(const char* name) { return control<QLineEdit>(w, QString::fromUtf8(name)); }
  QComboBox* l(const char* name) { return control<QComboBox>(w, QString::fromUtf8(name)); }
  // The byte array made here lives until t() has returned, so the pointer to the name stays valid
  // during the lookup.
  QLineEdit* load(int i) { return t(QStringLiteral("PotPrev(%1)").arg(i).toUtf8().constData()); }
  void accept() {
    click(control<QPushButton>(w, "cmdAceptar"));
    settle();
  }

  // 5 kW of lifts and 2,5 kW of lighting: 7500 W.
  void typeLoads() {
    load(0)->setText("5");
    load(3)->setText("2,5");
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  ScriptedBoxes boxes;
  // open() renews this pointer and unloading does not clear it, so look controls up only after a
  // new open().
  frmVuvServiciosComunes* w = nullptr;
};

TEST_F(CommonServicesEditor, OpensEmpty) {
  open();
  // Unlike the dwelling editor, the opening leaves the warning as it was.
  EXPECT_FALSE(runState.AvisoCaidaTension);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Servicios Comunes");
  EXPECT_EQ(w->findChild<QPushButton*>("cmdDatosAnterior"), nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(load(i)->text(), "");
  for (const char* name : {"C1(0)", "C1(1)", "C1(3)", "Longitud", "MomentKW", "CParcial"})
    EXPECT_EQ(t(name)->text(), "") << name;
  for (const char* name : {"TensionLineaVUV", "Monofasica", "ICPM", "cboSeccion"})
    EXPECT_EQ(l(name)->currentText(), "") << name;
  EXPECT_EQ(l("TensioNominal")->currentText(), "1000");
  EXPECT_EQ(l("AillamentInstal")->currentText(), "500");
  EXPECT_TRUE(items(l("ICPM")).isEmpty());
  EXPECT_EQ(load(0)->alignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_FALSE(t("C1(0)")->isEnabled());
  EXPECT_EQ(control<QLabel>(w, "Label1(5)")->text(), "C.Parcial %");
  EXPECT_TRUE(boxes.shown.empty());
}

// Loads are entered in kW and the total is shown in watts: 5 + 2,5 gives 7500, and 5 + 1,25 gives
// 6250. An emptied load becomes "0", while a word adds nothing.
TEST_F(CommonServicesEditor, LoadsAddUpToTheTotalPower) {
  open();
  typeLoads();
  EXPECT_EQ(t("C1(0)")->text(), "7500");
  load(3)->setText("");
  EXPECT_EQ(load(3)->text(), "0");
  EXPECT_EQ(t("C1(0)")->text(), "5000");
  load(5)->setText("abc");
  EXPECT_EQ(t("C1(0)")->text(), "5000");
  load(2)->setText("1,25");
  EXPECT_EQ(t("C1(0)")->text(), "6250");
}

TEST_F(CommonServicesEditor, CurrentAndProtectionsFollowTheLoad) {
  open();
  // Before any load: nothing computed, no protections offered.
  pick(l("TensionLineaVUV"), "400");
  pick(l("Monofasica"), kTri);
  EXPECT_EQ(t("C1(1)")->text(), "");
  EXPECT_TRUE(items(l("ICPM")).isEmpty());
  typeLoads();
  EXPECT_EQ(t("C1(1)")->text(), "12,75");
  EXPECT_EQ(items(l("ICPM")).size(), 18);

  struct Case {
    const char* volts;
    QString phase;
    const char* amps;
  } cases[] = {{"400", kTri, "12,75"}, {"230", kTri, "22,18"}, {"230", kMono, "32,61"}};
  // The voltage is picked before the phase type because that choice empties the phase type. The
  // last case leaves 230 V single phase, on which the list of twelve protections below depends; it
  // can still change because no protection has been entered.
  for (const auto& k : cases) {
    pick(l("TensionLineaVUV"), k.volts);
    pick(l("Monofasica"), k.phase);
    EXPECT_EQ(t("C1(1)")->text(), k.amps) << k.volts;
  }
  EXPECT_EQ(items(l("ICPM")),
            QStringList({"10", "15", "16", "20", "25", "30", "32", "35", "40", "45", "50", "63"}));
}

TEST_F(CommonServicesEditor, LineVoltageChoiceRebuildsThePhaseTypes) {
  open();
  l("Monofasica")->setEditText(kMono);
  pick(l("TensionLineaVUV"), "400");
  EXPECT_EQ(items(l("Monofasica")), QStringList({kTri}));
  EXPECT_EQ(l("Monofasica")->currentText(), "");
  pick(l("TensionLineaVUV"), "230");
  EXPECT_EQ(items(l("Monofasica")), QStringList({kTri, kMono}));
  // 380 is not one of the listed voltages: choosing it leaves the phase types offered for 230 V.
  l("TensionLineaVUV")->setEditText("380");
  clickList(l("TensionLineaVUV"));
  EXPECT_EQ(items(l("Monofasica")), QStringList({kTri, kMono}));
}

// An entered protection freezes the list of ratings: it keeps the 18 entries of 400 V three-phase
// even at 230 V single phase, where the table has 12. The designation is still looked up again, so
// 25 A gives first 4x6+6TT and later 2x6+6TT.
TEST_F(CommonServicesEditor, AnEnteredProtectionStaysAndSetsTheDesignation) {
  open();
  typeLoads();
  pick(l("TensionLineaVUV"), "400");
  pick(l("Monofasica"), kTri);
  pick(l("ICPM"), "25");
  EXPECT_EQ(l("cboSeccion")->currentText(), "4x6+6TT");
  EXPECT_EQ(t("ConNeutre")->text(), "6");
  const QStringList offered = items(l("ICPM"));
  // A typed designation goes back to the table's when a load changes.
  l("cboSeccion")->setEditText("4x10");
  load(1)->setText("1");
  EXPECT_EQ(t("C1(1)")->text(), "14,45");
  EXPECT_EQ(l("cboSeccion")->currentText(), "4x6+6TT");
  EXPECT_EQ(items(l("ICPM")), offered);
  // Changing the phase type keeps the list too.
  pick(l("TensionLineaVUV"), "230");
  pick(l("Monofasica"), kMono);
  EXPECT_EQ(items(l("ICPM")), offered);
  EXPECT_EQ(l("cboSeccion")->currentText(), "2x6+6TT");
  // A protection without a row for that voltage and phase type changes nothing.
  l("cboSeccion")->setEditText("2x10");
  t("Longitud")->setText("25");
  const QString moment = t("MomentKW")->text(), drop = t("CParcial")->text();
  // 250 can be picked because the kept list still offers it, yet the ratings for 230 V single
  // phase end at 63. With no row found, the typed 2x10, its neutral, the moment and the drop all
  // stay.
  pick(l("ICPM"), "250");
  EXPECT_EQ(l("cboSeccion")->currentText(), "2x10");
  EXPECT_EQ(t("ConNeutre")->text(), "10");
  EXPECT_EQ(t("MomentKW")->text(), moment);
  EXPECT_EQ(t("CParcial")->text(), drop);
}

// The moment is kW x m, here 7,5 x 25 = 187,5 throughout. The drop uses the neutral of the typed
// designation, 10 mm²: at 230 V single phase 200 x 187500 / (56 x 10 x 52900) = 1,27. The caption
// turns red above 1,0, 0,5 and 1,5 for the classes 0,5, 1 and 0.
TEST_F(CommonServicesEditor, MomentAndDrop) {
  struct Case {
    double lineClass;
    const char* volts;
    QString phase;
    const char* drop;
    bool red;
  } cases[] = {
      {0.5, "400", kTri, "0,21", false}, {0.5, "230", kTri, "0,63", false},
      {0.5, "230", kMono, "1,27", true}, {1, "230", kTri, "0,63", true},
      {0, "230", kMono, "1,27", false},
  };
  for (const auto& k : cases) {
    DatosProyecto.caigudatensiolga = k.lineClass;
    open();
    typeLoads();
    pick(l("TensionLineaVUV"), k.volts);
    pick(l("Monofasica"), k.phase);
    l("cboSeccion")->setEditText(k.phase == kMono ? "2x10" : "4x10");
    t("Longitud")->setText("25");
    EXPECT_EQ(t("MomentKW")->text(), "187,5");
    EXPECT_EQ(t("CParcial")->text(), k.drop) << k.volts;
    EXPECT_EQ(isRed(control<QLabel>(w, "Label1(5)")), k.red) << k.volts << " " << k.lineClass;
    FormInstance<frmVuvServiciosComunes>::unload();
  }
}

// The aluminium cable's drop is computed with aluminium's conductivity (35),
// every other cable type's with copper's (56); a stored aluminium record
// opens with the drop of its cable.
TEST_F(CommonServicesEditor, TheAluminiumCableDropsWithAluminiumsConductivity) {
  DatosProyecto.caigudatensiolga = 0;  // up to 1,5 %
  open();
  typeLoads();
  pick(l("TensionLineaVUV"), "230");
  pick(l("Monofasica"), kMono);
  l("cboSeccion")->setEditText("2x10");
  t("Longitud")->setText("25");
  ASSERT_EQ(t("CParcial")->text(), "1,27");
  // The drop grows by 56 / 35 = 1,6, from 1,266 to 2,03, and passes the limit of 1,5.
  pick(l("Tipus"), "TOXFREE ZH RZ1 (AS) AL");
  EXPECT_EQ(t("CParcial")->text(), "2,03");
  EXPECT_TRUE(isRed(control<QLabel>(w, "Label1(5)")));
  pick(l("Tipus"), "TOXFREE ZH RZ1-K AS");
  EXPECT_EQ(t("CParcial")->text(), "1,27");
  EXPECT_FALSE(isRed(control<QLabel>(w, "Label1(5)")));
  FormInstance<frmVuvServiciosComunes>::unload();
  closeLimitsWindow();

  auto& p = DatosProyecto;
  p.DescripcioSC[1] = "Ascensor";
  p.PrevAscSC[1] = 5;
  p.PrevAlumSC[1] = 2.5;
  p.WattsSC[1] = 7500;
  p.IgaSC[1] = 40;
  p.SeccioSC[1] = "2x10+10TT";
  p.TensioLiniaSC[1] = 230;
  p.TipusSC[1] = kMono;
  p.LongitudSC[1] = 25;
  p.CParcialSC[1] = 1.27;  // as stored with copper's
  p.ConNeutreSC[1] = 10;
  p.ConProtecSC[1] = 10;
  p.TipusCableSC[1] = QStringLiteral("TOXFREE ZH RZ1 (AS) AL");
  // Opening computes the drop anew from load, length and cable. The stored 1,27 is under the limit
  // of 1,5 and would not have turned the caption red.
  open(true, 1);
  EXPECT_EQ(t("CParcial")->text(), "2,03");
  EXPECT_TRUE(isRed(control<QLabel>(w, "Label1(5)")));
}

// Without an "x" both conductors read as 0. The drop formula divides by the neutral, so with 0
// neither moment nor drop is written and both fields stay empty.
TEST_F(CommonServicesEditor, TypedDesignationWithoutXComputesNothing) {
  open();
  typeLoads();
  pick(l("TensionLineaVUV"), "400");
  pick(l("Monofasica"), kTri);
  l("cboSeccion")->setEditText("4");
  EXPECT_EQ(t("ConNeutre")->text(), "0");
  EXPECT_EQ(t("ConProtec")->text(), "0");
  t("Longitud")->setText("25");
  EXPECT_EQ(t("MomentKW")->text(), "");
  EXPECT_EQ(t("CParcial")->text(), "");
}

TEST_F(CommonServicesEditor, LeavingTheDescriptionArmsTheWarningAndComputesNothing) {
  open();
  typeLoads();
  pick(l("TensionLineaVUV"), "400");
  pick(l("Monofasica"), kTri);
  l("cboSeccion")->setEditText("4x10");
  t("Longitud")->setText("25");
  // This load and length would give a moment of 187,5, so a moment still at 1 proves that leaving
  // the description computed nothing. The drop is rewritten with two decimals all the same.
  t("CParcial")->setText("3");
  t("MomentKW")->setText("1");
  runState.AvisoCaidaTension = false;
  leave(t("C1(3)"));
  EXPECT_TRUE(runState.AvisoCaidaTension);
  EXPECT_EQ(t("MomentKW")->text(), "1");
  EXPECT_EQ(t("CParcial")->text(), "3,00");
}

TEST_F(CommonServicesEditor, RequiredFields) {
  struct Case {
    const char *length, *section, *message;
  } cases[] = {
      {"", "4x10", "La longitud no puede estar vacía"},
      {"0", "4x10", "La longitud no puede estar vacía"},
      {"000", "4x10", "La longitud no puede estar vacía"},
      {"25", "", "La secció no puede estar vacía"},
  };
  for (const auto& k : cases) {
    open();
    l("cboSeccion")->setEditText(k.section);
    t("Longitud")->setText(k.length);
    // Cleared just before accepting, so that a box shown while the fields were filled is not
    // counted.
    boxes.shown.clear();
    accept();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, k.message);
    EXPECT_EQ(boxes.shown[0].title, "Error");
    EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Critical);
    EXPECT_TRUE(FormInstance<frmVuvServiciosComunes>::loaded());
    EXPECT_EQ(DatosProyecto.LongitudSC[0], 0);
    EXPECT_EQ(runState.IndiceFilaSC, 0);
    FormInstance<frmVuvServiciosComunes>::unload();
  }
}

TEST_F(CommonServicesEditor, AcceptanceWritesTheRecord) {
  open(false, 1);
  typeLoads();
  load(4)->setText("1,5");
  pick(l("TensionLineaVUV"), "230");
  pick(l("Monofasica"), kTri);
  pick(l("ICPM"), "25");
  t("Longitud")->setText("25");
  l("Tipus")->setEditText(" CU ");
  t("Enterrat")->setText("3,5");
  t("Piso")->setText("garaje");
  accept();
  const auto& p = DatosProyecto;
  EXPECT_FALSE(FormInstance<frmVuvServiciosComunes>::loaded());
  EXPECT_EQ(p.DescripcioSC[1], ".");
  // The loads make 5 + 2,5 + 1,5 = 9 kW, hence 9000 / (230 x 1,73 x 0,85) = 26,61 A and a moment
  // of 9 x 25 = 225 below.
  EXPECT_DOUBLE_EQ(p.WattsSC[1], 9000);
  EXPECT_DOUBLE_EQ(p.PrevAscSC[1], 5);
  EXPECT_DOUBLE_EQ(p.PrevFrioSC[1], 0);
  EXPECT_DOUBLE_EQ(p.PrevAlumSC[1], 2.5);
  EXPECT_DOUBLE_EQ(p.PrevPiscSC[1], 1.5);
  EXPECT_DOUBLE_EQ(p.AmpersSC[1], 26.61);
  EXPECT_EQ(p.IgaSC[1], 25);
  EXPECT_EQ(p.SeccioSC[1], "4x6+6TT");
  EXPECT_EQ(p.TensioLiniaSC[1], 230);
  EXPECT_EQ(p.TipusSC[1], kTri);
  EXPECT_EQ(p.LongitudSC[1], 25);
  EXPECT_DOUBLE_EQ(p.MomentKWSC[1], 225);
  EXPECT_EQ(p.TipusCableSC[1], "CU");
  EXPECT_EQ(p.TensioNominalSC[1], 1000);
  EXPECT_EQ(p.AillamentSC[1], 500);
  // The typed 3,5 is rounded to a whole number, with a half going to the even neighbour.
  EXPECT_EQ(p.ConEnterratSC[1], 4);
  EXPECT_EQ(p.ConNeutreSC[1], 6);
  EXPECT_EQ(p.ConProtecSC[1], 6);
  EXPECT_EQ(p.ComentariSC[1], "garaje");
  EXPECT_DOUBLE_EQ(p.MAdmissibleSC[1], 9.96);
  EXPECT_EQ(runState.IndiceFilaSC, 2);
  EXPECT_EQ(p.LongitudSC[0], 0);
}

// The conductor count in the designation picks the formula: two give volts x amps / 1000, four
// multiply that by √3, so 230 x 25 gives 5,75 or 9,96. The factor 0,85 is not applied here. An
// unreadable count, a voltage of 0 or an empty rating gives 0, which in the "T4x6" case replaces
// the 17,32 stored just before.
TEST_F(CommonServicesEditor, AdmissiblePower) {
  struct Case {
    const char *volts, *rating, *designation;
    double expected;
  } cases[] = {{"230", "25", "2x6", 5.75}, {"230", "25", "4x6", 9.96}, {"400", "25", "4x6", 17.32},
               {"400", "25", "T4x6", 0},   {"0", "25", "4x6", 0},      {"400", "", "4x6", 0}};
  for (const auto& k : cases) {
    open();
    l("TensionLineaVUV")->setEditText(k.volts);
    l("ICPM")->setEditText(k.rating);
    l("cboSeccion")->setEditText(k.designation);
    t("Longitud")->setText("10");
    accept();
    EXPECT_DOUBLE_EQ(DatosProyecto.MAdmissibleSC[0], k.expected) << k.designation;
  }
}

TEST_F(CommonServicesEditor, ModifyModeShowsTheStoredRecord) {
  auto& p = DatosProyecto;
  p.DescripcioSC[2] = "Ascensor";
  p.PrevAscSC[2] = 5;
  p.PrevAlumSC[2] = 2.5;
  p.WattsSC[2] = 7500;
  p.AmpersSC[2] = 32.61;
  p.IgaSC[2] = 40;
  p.SeccioSC[2] = "2x10+10TT";
  p.TensioLiniaSC[2] = 230;
  p.TipusSC[2] = kMono;
  p.LongitudSC[2] = 25;
  p.MomentKWSC[2] = 187.5;
  p.CParcialSC[2] = 1.27;
  p.TensioNominalSC[2] = 750;
  p.ConNeutreSC[2] = 10;
  p.ConProtecSC[2] = 10;
  p.TallSC[2] = 4.5;
  runState.AvisoCaidaTension = true;
  open(true, 2);
  EXPECT_EQ(w->windowTitle(), "Servicios Comunes Modificación");
  EXPECT_EQ(t("C1(3)")->text(), "Ascensor");
  EXPECT_EQ(load(0)->text(), "5");
  EXPECT_EQ(load(1)->text(), "0");
  EXPECT_EQ(t("C1(0)")->text(), "7500");
  EXPECT_EQ(t("C1(1)")->text(), "32,61");
  EXPECT_EQ(l("ICPM")->currentText(), "40");
  EXPECT_EQ(items(l("ICPM")).size(), 18);
  EXPECT_EQ(l("cboSeccion")->currentText(), "2x10+10TT");
  EXPECT_EQ(t("Longitud")->text(), "25");
  EXPECT_EQ(t("CParcial")->text(), "1,27");
  EXPECT_EQ(l("cboTall")->currentText(), "4,5");
  EXPECT_EQ(l("TensioNominal")->currentText(), "750");
  // Its drop, over the 1 % limit, paints the caption red at once.
  EXPECT_TRUE(isRed(control<QLabel>(w, "Label1(5)")));
  // The armed warning opens the limits window and is disarmed in doing so.
  EXPECT_TRUE(FormInstance<frmCaidaTension>::loaded());
  EXPECT_FALSE(runState.AvisoCaidaTension);
  // Accepting unchanged keeps the record and recounts the next free row.
  p.LongitudSC[0] = 10;
  p.LongitudSC[1] = 10;
  // Rows 0 to 2 are in use and position 3 is emptied, so the next free row counted on accepting is
  // 3, although the window was opened on row 2.
  for (int i = 0; i < 3; ++i) p.TablaContadores[i][1] = static_cast<qint16>(i);
  p.TablaContadores[3][0] = MeterEmpty;
  accept();
  EXPECT_EQ(p.DescripcioSC[2], "Ascensor");
  EXPECT_DOUBLE_EQ(p.AmpersSC[2], 32.61);
  // Not part of the record set up above: accepting computes it from the two conductors as 230 x 40
  // / 1000.
  EXPECT_DOUBLE_EQ(p.MAdmissibleSC[2], 9.2);
  EXPECT_EQ(runState.IndiceFilaSC, 3);
}

// Keys are sent as typing because the guards drop single characters. Longitud takes digits alone,
// so "2,5" becomes 25, while PotPrev(0) and Enterrat keep the comma; the description takes letters
// and a hyphen too.
TEST_F(CommonServicesEditor, FieldGuards) {
  struct Case {
    const char *field, *typed, *kept;
  } cases[] = {{"PotPrev(0)", "2,5kW", "2,5"}, {"Longitud", "2,5", "25"},
               {"Encastat", "1a", "1"},        {"SenseEncastat", "b2", "2"},
               {"Enterrat", "1,5m", "1,5"},    {"C1(3)", "Bajo-A", "Bajo-A"}};
  open();
  for (const auto& k : cases) {
    QLineEdit* field = t(k.field);
    field->clear();
    typeKeys(field, k.typed);
    EXPECT_EQ(field->text(), k.kept) << k.field;
  }
}

}  // namespace
