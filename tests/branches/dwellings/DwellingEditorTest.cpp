/*
 * Checks the dwelling editor: what it shows on opening, how protection, length and cable turn into
 * power, moment and drop, and what accepting stores. The fixture resets the shared project and run
 * state, open() sets mode, row and meter position and shows the window, and the tests read the
 * results from controls or from the arrays of DatosProyecto. Filling goes voltage, phase type,
 * rating, then length, because earlier choices rebuild the lists of later ones. A second fixture
 * covers the logo, which needs a picture file and settings before the window opens.
 */
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <functional>

#include "EditorDriver.h"
#include "branches/dwellings/DwellingEditors.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "frame/Connections.h"
#include "platform/NumberText.h"

using namespace editor_driver;

namespace {

const QString kMono = QStringLiteral("Monofásica");
const QString kTri = QStringLiteral("Trifásica");

class DwellingEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    ConexionLocal().openSqlite(folder.localDatabase());
    resetProjectState();
    DatosProyecto.caigudatensiolga = 0.5;
    runState.TotalContadores = 6;
    for (int i = 0; i < 6; ++i) DatosProyecto.TablaContadores[i][0] = MeterDwelling;
  }
  void TearDown() override {
    FormInstance<frmVuvViviendas>::unload();
    closeLimitsWindow();
    resetProjectState();
  }

  // A dwelling record in row r, as an earlier acceptance leaves it.
  static void storeDwelling(int r, double kw, qint16 length = 20) {
    auto& p = DatosProyecto;
    p.DescripcioV[r] = QStringLiteral("1º %1ª").arg(r + 1);
    p.TensioLiniaV[r] = 230;
    p.MTipusV[r] = QStringLiteral("Monofásica");
    p.IgaV[r] = 25;
    p.SeccioV[r] = QStringLiteral("2x6+6TT");
    p.KwV[r] = kw;
    p.AmpersV[r] = 25;
    p.LongitudV[r] = length;
    p.MomentKWV[r] = 115;
    // Not the drop these values compute, which is 1,29 with copper at the default 20 m. A test can
    // thus tell a stored drop from one computed on opening.
    p.CParcialV[r] = 0.78;
    p.TipusCableV[r] = QStringLiteral("CU");
    p.TensioNominalV[r] = 750;
    p.ConNeutreV[r] = 6;
    p.ConProtecV[r] = 6;
    p.NocturnaV[r] = QStringLiteral("NO");
    p.FusibleV[r] = 63;
    p.TallV[r] = 4.5;
    p.CaixaV[r] = 29;
    p.BasicaV[r] = 1;
    // Column 1 holds the row of the record; here position and row are the same number.
    DatosProyecto.TablaContadores[r][1] = static_cast<qint16>(r);
  }

  // The values go into the run state first, because the show call takes no arguments. To show a
  // stored record, a test passes its row and its meter position, which are equal after
  // storeDwelling.
  frmVuvViviendas* open(bool modify = false, qint16 row = 0, qint16 position = 0) {
    runState.ModoModificacion = modify;
    runState.ContadorActual = position;
    runState.ContadorConDatos = modify;
    runState.IndiceFilaV = row;
    runState.IndiceModificacionV = row;
    showFrmVuvViviendas();
    w = FormInstance<frmVuvViviendas>::ifLoaded();
    return w;
  }

  template <class T = QWidget>
  T* c(const char* name) {
    return control<T>(w, QString::fromUtf8(name));
  }
  QLineEdit* t(const char* name) { return c<QLineEdit>(name); }
  QComboBox* l(const char* name) { return c<QComboBox>(name); }

  // Line voltage, phase type and protection picked in turn.
  void chooseProtection(const QString& volts, const QString& phase, const QString& rating) {
    // The order matters: a voltage choice clears the phase type and rebuilds its list, and the
    // phase type choice fills the list of ratings from which the third pick is made.
    pick(l("TensionLinea"), volts);
    pick(l("Monofasica"), phase);
    pick(l("IGA"), rating);
  }

  void fillRequired(const QString& length = QStringLiteral("20")) {
    // The rating brings its designation, 2x6+6TT, from the table, so the length is the one
    // required field left to type.
    chooseProtection("230", kMono, "25");
    t("Longitud")->setText(length);
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  ScriptedBoxes boxes;
  // Renewed by open(); after an unload or an acceptance it is out of date until the next open().
  frmVuvViviendas* w = nullptr;
};

TEST_F(DwellingEditor, OpensEmptyInAddModeWithItsListsAndDefaults) {
  open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Viviendas");
  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  // Opening this editor arms the drop warning, so a drop over the limit can then open the limits
  // window.
  EXPECT_TRUE(runState.AvisoCaidaTension);
  for (const char* name : {"V1(0)", "V1(1)", "V1(2)", "V1(3)", "Longitud", "MomentKW", "CParcial",
                           "ConNeutre", "ConProtec", "Encastat", "Piso"})
    EXPECT_EQ(t(name)->text(), "") << name;
  for (const char* name : {"TensionLinea", "Monofasica", "IGA", "cboSeccion", "Tipus", "Nocturna",
                           "Fusible", "cboTall", "cboCaixa", "SenseTub"})
    EXPECT_EQ(l(name)->currentText(), "") << name;
  EXPECT_EQ(l("TensioNominal")->currentText(), "1000");
  EXPECT_EQ(l("AillamentInstal")->currentText(), "500");
  EXPECT_EQ(items(l("TensionLinea")), QStringList({"400", "230"}));
  // Before a voltage is chosen both phase types are offered, in another order than after choosing
  // 230.
  EXPECT_EQ(items(l("Monofasica")), QStringList({kMono, kTri}));
  EXPECT_EQ(items(l("cboTall")), QStringList({"4,5", "6", "10", "15", "18", "25", "36", "50"}));
  EXPECT_EQ(items(l("Tipus")), QStringList({"TOXFREE ZH H07Z1-K AS", "TOXFREE ZH RZ1-K AS",
                                            "TOXFREE ZH RZ1 (AS) AL", "CU"}));
  EXPECT_TRUE(items(l("IGA")).isEmpty());
  EXPECT_EQ(items(l("cboSeccion")).first(), "2x10+10TT");
  EXPECT_FALSE(c<QCheckBox>("chkBasica")->isEnabled());
  EXPECT_FALSE(c<QPushButton>("cmdDatosAnterior")->isEnabled());
  for (const char* ro : {"V1(2)", "V1(3)", "MomentKW", "CParcial", "ConNeutre"})
    EXPECT_FALSE(t(ro)->isEnabled()) << ro;
  EXPECT_TRUE(t("ConProtec")->isEnabled());
  // These are the factors of the three-phase formula, shown before a phase type is chosen.
  EXPECT_EQ(t("Raiz")->text(), "1,73");
  EXPECT_EQ(t("Cosino")->text(), "0,85");
  EXPECT_FALSE(c<QLabel>("Image1")->isVisibleTo(w));  // no logo configured
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DwellingEditor, PowerFromTheProtectionAndTheBasicOption) {
  struct Case {
    const char* volts;
    QString phase;
    const char* rating;
    const char* kw;
    const char* section;
    bool basic;
  } cases[] = {
      {"230", kMono, "40", "9,2", "2x10+10TT", true},
      {"230", kMono, "32", "7,36", "2x6+6TT", false},
      {"400", kTri, "16", "9,4112", "4x6+6TT", true},
      {"400", kTri, "25", "14,705", "4x6+6TT", true},
      {"230", kMono, "63", "14,49", "2x16+16TT", true},
  };
  open();
  // One window serves the five cases, so the option must also go off after it was on: 230 x 40 /
  // 1000 = 9,2 enables it, 7,36 disables it and 9,4112 enables it again.
  for (const auto& k : cases) {
    // Ticked before each choice, so that the empty box afterwards shows that choosing a protection
    // clears it. setChecked works on a disabled box as well.
    c<QCheckBox>("chkBasica")->setChecked(true);
    chooseProtection(k.volts, k.phase, k.rating);
    EXPECT_EQ(t("V1(1)")->text(), k.kw) << k.rating;
    EXPECT_EQ(t("V1(3)")->text(), k.rating);
    EXPECT_EQ(l("cboSeccion")->currentText(), k.section);
    EXPECT_EQ(c<QCheckBox>("chkBasica")->isEnabled(), k.basic) << k.rating;
    EXPECT_FALSE(c<QCheckBox>("chkBasica")->isChecked());
    EXPECT_EQ(t("Cosino")->text(), k.phase == kTri ? "0,85" : "1");
  }
}

TEST_F(DwellingEditor, LineVoltageAndPhaseTypeLists) {
  open();
  chooseProtection("230", kMono, "25");
  t("Longitud")->setText("20");
  const QString kw = t("V1(1)")->text(), drop = t("CParcial")->text();

  // A new voltage alone computes nothing: the phase type is emptied, while the power, drop and
  // rating found for 230 V remain until a phase type is chosen.
  pick(l("TensionLinea"), "400");
  EXPECT_EQ(items(l("Monofasica")), QStringList({kTri}));
  EXPECT_EQ(l("Monofasica")->currentText(), "");
  EXPECT_EQ(t("V1(1)")->text(), kw);
  EXPECT_EQ(t("CParcial")->text(), drop);
  EXPECT_EQ(l("IGA")->currentText(), "25");

  pick(l("TensionLinea"), "230");
  EXPECT_EQ(items(l("Monofasica")), QStringList({kTri, kMono}));

  // Choosing the phase type twice leaves each protection once.
  pick(l("Monofasica"), kMono);
  pick(l("Monofasica"), kMono);
  EXPECT_EQ(items(l("IGA")),
            QStringList({"10", "15", "16", "20", "25", "30", "32", "35", "40", "45", "50", "63"}));
  EXPECT_EQ(t("V1(1)")->text(), "5,75");

  // A rating without a row for the new phase type: only "Básica" changes.
  l("IGA")->setEditText("63");
  pick(l("Monofasica"), kMono);
  EXPECT_EQ(t("V1(1)")->text(), "14,49");
  EXPECT_TRUE(c<QCheckBox>("chkBasica")->isEnabled());
  // The table has no 12 A row for 230 V three-phase, so power and designation keep the values of
  // 63 A, 14,49 and 2x16+16TT, although the option is switched off.
  l("IGA")->setEditText("12");
  pick(l("Monofasica"), kTri);
  EXPECT_EQ(l("IGA")->currentText(), "12");
  EXPECT_EQ(items(l("IGA")).size(), 18);
  EXPECT_EQ(t("V1(1)")->text(), "14,49");
  EXPECT_EQ(l("cboSeccion")->currentText(), "2x16+16TT");
  EXPECT_FALSE(c<QCheckBox>("chkBasica")->isEnabled());
}

TEST_F(DwellingEditor, ATypedRatingWaitsForThePhaseTypeChoice) {
  open();
  pick(l("TensionLinea"), "230");
  l("Monofasica")->setEditText(kMono);
  // Typing a rating is not a list choice, so neither power nor designation appears yet. Choosing
  // the phase type then takes up the typed 40: 230 x 40 / 1000 = 9,2.
  typeKeys(l("IGA"), "40");
  EXPECT_EQ(l("IGA")->currentText(), "40");
  EXPECT_EQ(t("V1(1)")->text(), "");
  EXPECT_EQ(l("cboSeccion")->currentText(), "");
  pick(l("Monofasica"), kMono);
  EXPECT_EQ(t("V1(1)")->text(), "9,2");
  EXPECT_EQ(l("cboSeccion")->currentText(), "2x10+10TT");
}

// The neutral is the number between "x" and "+", the protective conductor the number after "+"
// without its TT. If nothing follows, the protective conductor takes the neutral's value, so
// "2x10+" gives 10 and 10. Without an "x" both are 0.
TEST_F(DwellingEditor, ConductorsFromTheDesignation) {
  struct Case {
    const char* designation;
    const char* neutral;
    const char* protective;
  } cases[] = {{"2x10+6", "10", "6"},     {"2x10", "10", "10"},          {"2x10+", "10", "10"},
               {"4x16+16TT", "16", "16"}, {"2x2,5+2,5TT", "2,5", "2,5"}, {"95", "0", "0"}};
  open();
  for (const auto& k : cases) {
    l("cboSeccion")->setEditText(k.designation);
    EXPECT_EQ(t("ConNeutre")->text(), k.neutral) << k.designation;
    EXPECT_EQ(t("ConProtec")->text(), k.protective) << k.designation;
  }
}

// The caption follows the drop as shown, with two decimals: 61 m at 14,705 kW compute to 1,0011,
// above the limit of 1,0, yet 1,00 stays unmarked, and 62 m with 1,02 turn red. The lengths 30 and
// 31 m, and 91 and 92 m, lie on either side of the limits 0,5 and 1,5.
TEST_F(DwellingEditor, MomentAndDropAgainstEachVoltageDropClass) {
  struct Case {
    double lineClass;
    const char *volts, *rating, *length, *designation;
    QString phase;
    const char *moment, *drop;
    bool red;
  } cases[] = {
      {0.5, "230", "25", "30", "2x6", kMono, "172,5", "1,94", true},
      {1, "230", "25", "30", "2x6", kMono, "172,5", "1,94", true},
      {0, "230", "25", "30", "2x6", kMono, "172,5", "1,94", true},
      {0.5, "400", "25", "61", "4x10", kTri, "897,005", "1,00", false},
      {0.5, "400", "25", "62", "4x10", kTri, "911,71", "1,02", true},
      {1, "400", "25", "30", "4x10", kTri, "441,15", "0,49", false},
      {1, "400", "25", "31", "4x10", kTri, "455,855", "0,51", true},
      {0, "400", "25", "91", "4x10", kTri, "1338,155", "1,49", false},
      {0, "400", "25", "92", "4x10", kTri, "1352,86", "1,51", true},
  };
  for (const auto& k : cases) {
    DatosProyecto.caigudatensiolga = k.lineClass;
    open();
    chooseProtection(k.volts, k.phase, k.rating);
    // Typed over the designation found for the rating: in the three-phase cases the drop is
    // computed with this neutral of 10 mm², not with the table's 6.
    l("cboSeccion")->setEditText(k.designation);
    t("Longitud")->setText(k.length);
    EXPECT_EQ(t("MomentKW")->text(), k.moment) << k.lineClass << " " << k.length;
    EXPECT_EQ(t("CParcial")->text(), k.drop) << k.lineClass << " " << k.length;
    EXPECT_EQ(isRed(c<QLabel>("lbCParcial")), k.red) << k.lineClass << " " << k.length;
    FormInstance<frmVuvViviendas>::unload();
  }
}

// The aluminium cable's drop is computed with aluminium's conductivity (35),
// every other cable type's with copper's (56); a stored aluminium branch
// opens with the drop of its cable.
TEST_F(DwellingEditor, TheAluminiumCableDropsWithAluminiumsConductivity) {
  DatosProyecto.caigudatensiolga = 1;
  open();
  chooseProtection("400", kTri, "25");
  l("cboSeccion")->setEditText("4x10");
  t("Longitud")->setText("30");
  ASSERT_EQ(t("CParcial")->text(), "0,49");
  // Closed first, so that the limits window found loaded below was opened by the cable choice.
  closeLimitsWindow();
  // 100 x 14705 x 30 / (35 x 10 x 160000) = 0,79, above the 0,5 that class 1 allows, where copper
  // stayed at 0,49.
  pick(l("Tipus"), "TOXFREE ZH RZ1 (AS) AL");
  EXPECT_EQ(t("CParcial")->text(), "0,79");
  EXPECT_TRUE(isRed(c<QLabel>("lbCParcial")));
  EXPECT_TRUE(FormInstance<frmCaidaTension>::loaded());
  pick(l("Tipus"), "TOXFREE ZH H07Z1-K AS");
  EXPECT_EQ(t("CParcial")->text(), "0,49");
  EXPECT_FALSE(isRed(c<QLabel>("lbCParcial")));
  FormInstance<frmVuvViviendas>::unload();
  closeLimitsWindow();

  DatosProyecto.caigudatensiolga = 0.5;
  storeDwelling(0, 5.75);
  storeDwelling(1, 5.75);
  DatosProyecto.TipusCableV[1] = QStringLiteral("TOXFREE ZH RZ1 (AS) AL");
  open(true, 1, 1);
  // Opening computes 200 x 115000 / (35 x 6 x 52900) = 2,07 and shows it in place of the stored
  // drop; a copper record keeps the drop it was stored with.
  EXPECT_EQ(t("CParcial")->text(), "2,07");  // 1,29 with copper; 0,78 stored
  EXPECT_TRUE(isRed(c<QLabel>("lbCParcial")));
  EXPECT_TRUE(FormInstance<frmCaidaTension>::loaded());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DwellingEditor, DropEdgeCases) {
  open();
  chooseProtection("400", kTri, "25");
  t("Longitud")->setText("20");
  const QString moment = t("MomentKW")->text(), drop = t("CParcial")->text();
  // An empty length changes nothing.
  t("Longitud")->setText("");
  EXPECT_EQ(t("MomentKW")->text(), moment);
  EXPECT_EQ(t("CParcial")->text(), drop);
  // A length of 0: moment 0 and drop 0,00.
  t("Longitud")->setText("0");
  EXPECT_EQ(t("MomentKW")->text(), "0");
  EXPECT_EQ(t("CParcial")->text(), "0,00");
  // A typed "Monofásica" at 400 V: a moment, no new drop.
  l("Monofasica")->setEditText(kMono);
  // The moment does not depend on the voltage: 14,705 x 10 = 147,05. The drop has no formula for
  // this pair, so the 0,00 of the zero length stays.
  t("Longitud")->setText("10");
  EXPECT_EQ(t("MomentKW")->text(), "147,05");
  EXPECT_EQ(t("CParcial")->text(), "0,00");
  // A designation without "x": neither moment nor drop.
  l("Monofasica")->setEditText(kTri);
  l("cboSeccion")->setEditText("16");
  t("Longitud")->setText("30");
  // 30 m would give 441,15; the moment still at 147,05 shows that none was computed.
  EXPECT_EQ(t("MomentKW")->text(), "147,05");
  EXPECT_EQ(t("CParcial")->text(), "0,00");
  // A power that is no number changes nothing, not even the drop's format.
  l("cboSeccion")->setEditText("4x10");
  t("Longitud")->setText("5");
  // Entered without decimals: still "1" at the end, it shows that the run stopped before rewriting
  // the field, unlike a run that merely finds no drop.
  t("CParcial")->setText("1");
  t("V1(1)")->setText("abc");
  t("Longitud")->setText("50");
  EXPECT_EQ(t("CParcial")->text(), "1");
}

TEST_F(DwellingEditor, EmptyingThePowerPutsZeroBack) {
  open();
  chooseProtection("230", kMono, "25");
  // The zero is put back within the change itself, so the field never stays empty for a later
  // computation.
  t("V1(1)")->setText("");
  EXPECT_EQ(t("V1(1)")->text(), "0");
}

TEST_F(DwellingEditor, RequiredFieldsRefuseAndWriteNothing) {
  struct Case {
    const char* length;
    const char* section;
    const char* message;
  } cases[] = {
      {"", "2x6+6TT", "La longitud no puede estar vacía"},
      {"0", "2x6+6TT", "La longitud no puede estar vacía"},
      {"00", "2x6+6TT", "La longitud no puede estar vacía"},
      {"20", "", "La sección no puede estar vacía"},
  };
  for (const auto& k : cases) {
    open();
    chooseProtection("230", kMono, "25");
    l("cboSeccion")->setEditText(k.section);
    t("Longitud")->setText(k.length);
    boxes.shown.clear();
    click(c<QPushButton>("cmdAceptar"));
    settle();
    ASSERT_EQ(boxes.shown.size(), 1u) << k.length;
    EXPECT_EQ(boxes.shown[0].text, k.message);
    EXPECT_EQ(boxes.shown[0].title, "Error");
    EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Critical);
    EXPECT_TRUE(FormInstance<frmVuvViviendas>::loaded());
    EXPECT_EQ(DatosProyecto.LongitudV[0], 0);
    // A rating was chosen and the record still holds 0, so the required fields are checked before
    // the first write.
    EXPECT_EQ(DatosProyecto.IgaV[0], 0);
    EXPECT_EQ(runState.IndiceFilaV, 0);
    FormInstance<frmVuvViviendas>::unload();
  }
}

TEST_F(DwellingEditor, AcceptanceWritesTheRecordAtTheEditorsRow) {
  storeDwelling(0, 5.75);
  storeDwelling(1, 5.75);
  open(false, 2, 2);
  chooseProtection("230", kMono, "40");
  // Ticked after the protection, because choosing one clears the tick. The 9,2 kW are just enough
  // to enable the option.
  c<QCheckBox>("chkBasica")->setChecked(true);
  l("cboSeccion")->setEditText("2x10+10TT");
  t("Longitud")->setText("25");
  t("V1(0)")->setText("2º 1ª");
  l("Tipus")->setEditText("  TOXFREE ZH RZ1-K AS * libre de halógenos ");
  l("SenseTub")->setEditText("SI");
  t("Encastat")->setText("32");
  t("Enterrat")->setText("2,5");
  t("Piso")->setText("ático");
  t("Disjuntor")->setText("40A 30mA");
  pick(l("Nocturna"), "SI");
  pick(l("Fusible"), "80");
  pick(l("cboTall"), "4,5");
  pick(l("cboCaixa"), "36");
  // Read before the click, as accepting closes the window.
  const QString drop = t("CParcial")->text();
  click(c<QPushButton>("cmdAceptar"));
  settle();

  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(FormInstance<frmVuvViviendas>::loaded());
  const auto& p = DatosProyecto;
  EXPECT_EQ(p.DescripcioV[2], "2º 1ª");
  EXPECT_EQ(p.TensioLiniaV[2], 230);
  EXPECT_EQ(p.MTipusV[2], kMono);
  EXPECT_EQ(p.IgaV[2], 40);
  EXPECT_EQ(p.SeccioV[2], "2x10+10TT");
  EXPECT_DOUBLE_EQ(p.KwV[2], 9.2);
  // The power is stored in kW; the watts column stays 0 for this record.
  EXPECT_DOUBLE_EQ(p.WattsV[2], 0);
  EXPECT_DOUBLE_EQ(p.AmpersV[2], 40);
  EXPECT_EQ(p.LongitudV[2], 25);
  EXPECT_DOUBLE_EQ(p.MomentKWV[2], 230);
  EXPECT_DOUBLE_EQ(p.CParcialV[2], NumberText::parse(drop).value());
  EXPECT_EQ(p.TipusCableV[2], "TOXFREE ZH RZ1-K AS");
  EXPECT_EQ(p.TensioNominalV[2], 1000);
  EXPECT_EQ(p.SenseTubV[2], "SI");
  EXPECT_EQ(p.AillamentV[2], 500);
  EXPECT_EQ(p.EncastatV[2], 32);
  EXPECT_EQ(p.SenseEncastatV[2], 0);
  // 2,5 goes to its even neighbour 2, as 3,5 goes to 4 in the cases of the next test.
  EXPECT_EQ(p.ConEnterratV[2], 2);
  EXPECT_EQ(p.ConNeutreV[2], 10);
  EXPECT_EQ(p.ConProtecV[2], 10);
  EXPECT_EQ(p.ComentariV[2], "ático");
  EXPECT_EQ(p.DisjuntorV[2], "40A 30mA");
  EXPECT_EQ(p.NocturnaV[2], "SI");
  EXPECT_DOUBLE_EQ(p.FusibleV[2], 80);
  EXPECT_DOUBLE_EQ(p.TallV[2], 4.5);
  EXPECT_DOUBLE_EQ(p.CaixaV[2], 36);
  EXPECT_DOUBLE_EQ(p.MAdmissibleV[2], 9.2);
  EXPECT_EQ(p.BasicaV[2], 1);
  EXPECT_EQ(runState.IndiceFilaV, 3);
  // The other rows are untouched.
  EXPECT_EQ(p.DescripcioV[1], "1º 2ª");
  EXPECT_EQ(p.LongitudV[3], 0);
}

TEST_F(DwellingEditor, StoredFormsOfFieldTexts) {
  struct Case {
    const char* field;
    const char* text;
    // Called after accepting, so it reads the column as stored and lets each case name its own.
    std::function<QString()> stored;
    const char* expected;
    bool pendingShown = false;  // the failure left pending, shown by the admissible power
  };
  const auto& p = DatosProyecto;
  const Case cases[] = {
      {"V1(0)", "", [&] { return p.DescripcioV[0]; }, "."},
      {"Tipus", "  CU ", [&] { return p.TipusCableV[0]; }, "CU"},
      {"Tipus", "A * B * C", [&] { return p.TipusCableV[0]; }, "A"},
      {"Tipus", "", [&] { return p.TipusCableV[0]; }, ""},
      {"Enterrat", "2,5", [&] { return QString::number(p.ConEnterratV[0]); }, "2"},
      {"Enterrat", "3,5", [&] { return QString::number(p.ConEnterratV[0]); }, "4"},
      {"ConProtec", "1,5", [&] { return QString::number(p.ConProtecV[0]); }, "2"},
      {"Fusible", "", [&] { return QString::number(p.FusibleV[0]); }, "0"},
      {"TensioNominal", "", [&] { return QString::number(p.TensioNominalV[0]); }, "0"},
      // A text that does not convert leaves the column as it was.
      {"TensionLinea", "doscientos", [&] { return QString::number(p.TensioLiniaV[0]); }, "-7",
       true},
      {"Encastat", "99999", [&] { return QString::number(p.EncastatV[0]); }, "-7", true},
      // With the protection left at 0 no admissible power is computed, and
      // the failure goes without a message.
      {"IGA", "veinticinco", [&] { return QString::number(p.IgaV[0]); }, "0"},
  };
  // Each case starts from a reset project with -7 in two columns, a value that none of the texts
  // converts to. If it is still there afterwards, the text did not convert and its column was
  // skipped, while the length of 20 shows that the rest of the record was written.
  for (const auto& k : cases) {
    resetProjectState();
    runState.TotalContadores = 6;
    DatosProyecto.TablaContadores[0][0] = MeterDwelling;
    DatosProyecto.TensioLiniaV[0] = -7;
    DatosProyecto.EncastatV[0] = -7;
    boxes.shown.clear();
    open();
    fillRequired();
    QWidget* field = w->findChild<QWidget*>(k.field);
    ASSERT_NE(field, nullptr) << k.field;
    // Line edits and combo boxes take their text through different calls, so the real type of the
    // field decides.
    if (auto* e = qobject_cast<QLineEdit*>(field))
      e->setText(k.text);
    else
      static_cast<QComboBox*>(field)->setEditText(k.text);
    click(c<QPushButton>("cmdAceptar"));
    settle();
    EXPECT_FALSE(FormInstance<frmVuvViviendas>::loaded()) << k.field;
    EXPECT_EQ(k.stored(), k.expected) << k.field << " '" << k.text << "'";
    EXPECT_EQ(DatosProyecto.LongitudV[0], 20);
    EXPECT_EQ(runState.IndiceFilaV, 1);
    int failureBoxes = 0;
    for (const auto& box : boxes.shown)
      if (box.title == "Funciones - CalculoPotencia") ++failureBoxes;
    EXPECT_EQ(failureBoxes, k.pendingShown ? 1 : 0) << k.field;
  }
}

// Four conductors multiply by √3 even at 230 V: 230 x 25 x 1,732 / 1000 = 9,96. An empty or zero
// voltage or rating, or a designation with no count before the "x", gives 0 without a message.
TEST_F(DwellingEditor, AdmissiblePower) {
  struct Case {
    const char *volts, *rating, *designation;
    double expected;
  } cases[] = {
      {"230", "25", "2x10", 5.75},   {"400", "25", "4x16", 17.32}, {"230", "25", "4x6", 9.96},
      {"230", "40", "2x6+6TT", 9.2}, {"0", "25", "2x10", 0},       {"", "25", "2x10", 0},
      {"230", "", "2x10", 0},        {"230", "0", "2x10", 0},      {"230", "25", "x10", 0},
  };
  for (const auto& k : cases) {
    resetProjectState();
    runState.TotalContadores = 6;
    DatosProyecto.TablaContadores[0][0] = MeterDwelling;
    // No case expects this value, so a result of 0 is known to be written and not left over.
    DatosProyecto.MAdmissibleV[0] = -1;
    open();
    l("TensionLinea")->setEditText(k.volts);
    l("IGA")->setEditText(k.rating);
    l("cboSeccion")->setEditText(k.designation);
    t("Longitud")->setText("10");
    click(c<QPushButton>("cmdAceptar"));
    settle();
    EXPECT_DOUBLE_EQ(DatosProyecto.MAdmissibleV[0], k.expected)
        << k.volts << " " << k.rating << " " << k.designation;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DwellingEditor, ModifyModeShowsTheStoredRecord) {
  struct Case {
    double kw;
    bool basicEnabled;
  } cases[] = {{9.2, true}, {9.19, false}, {14.705, true}};
  for (const auto& k : cases) {
    resetProjectState();
    DatosProyecto.caigudatensiolga = 0.5;
    runState.TotalContadores = 6;
    for (int i = 0; i < 6; ++i) DatosProyecto.TablaContadores[i][0] = MeterDwelling;
    storeDwelling(0, 5.75);
    // At 2 m even 14,705 kW drop 0,33 %, so the limit is not passed while opening. The short
    // length also sets computed values apart from stored ones: 9,2 x 2 = 18,4, not 115.
    storeDwelling(1, k.kw, 2);
    open(true, 1, 1);
    EXPECT_EQ(w->windowTitle(), "Viviendas Modificación");
    EXPECT_EQ(t("V1(0)")->text(), "1º 2ª");
    EXPECT_EQ(l("TensionLinea")->currentText(), "230");
    EXPECT_EQ(l("Monofasica")->currentText(), kMono);
    EXPECT_EQ(l("IGA")->currentText(), "25");
    EXPECT_EQ(items(l("IGA")).size(), 18);  // every rating of the table
    EXPECT_EQ(l("cboSeccion")->currentText(), "2x6+6TT");
    EXPECT_EQ(t("V1(1)")->text(), NumberText::plain(k.kw));
    EXPECT_EQ(t("V1(3)")->text(), "25");
    EXPECT_EQ(t("Longitud")->text(), "2");
    // Computed fields end with the stored values.
    EXPECT_EQ(t("MomentKW")->text(), "115");
    EXPECT_EQ(t("CParcial")->text(), "0,78");
    EXPECT_EQ(t("ConNeutre")->text(), "6");
    EXPECT_EQ(l("cboTall")->currentText(), "4,5");
    EXPECT_EQ(l("Fusible")->currentText(), "63");
    EXPECT_EQ(l("TensioNominal")->currentText(), "750");
    EXPECT_EQ(l("Nocturna")->currentText(), "NO");
    // The tick comes from the record and is shown even at 9,19 kW, where the box is disabled;
    // whether it can be changed depends on the stored power, from exactly 9,2 upwards.
    EXPECT_TRUE(c<QCheckBox>("chkBasica")->isChecked());
    EXPECT_EQ(c<QCheckBox>("chkBasica")->isEnabled(), k.basicEnabled) << k.kw;
    EXPECT_TRUE(c<QPushButton>("cmdDatosAnterior")->isEnabled());
    EXPECT_TRUE(boxes.shown.empty());
    FormInstance<frmVuvViviendas>::unload();
  }
}

TEST_F(DwellingEditor, PreviousData) {
  // Disabled for the first dwelling, in add and in modify mode.
  open(false, 0, 0);
  EXPECT_FALSE(c<QPushButton>("cmdDatosAnterior")->isEnabled());
  FormInstance<frmVuvViviendas>::unload();
  storeDwelling(0, 5.75);
  open(true, 0, 0);
  EXPECT_FALSE(c<QPushButton>("cmdDatosAnterior")->isEnabled());
  FormInstance<frmVuvViviendas>::unload();

  // Rows 0 to 2 get 5,75, 6,75 and 7,75 kW, so the 7,75 read below can have come from row 2 alone,
  // the one before the new row 3.
  for (int r = 0; r < 3; ++r) storeDwelling(r, 5.75 + r);
  DatosProyecto.DescripcioV[2] = "Tercera";
  open(false, 3, 3);
  ASSERT_TRUE(c<QPushButton>("cmdDatosAnterior")->isEnabled());
  click(c<QPushButton>("cmdDatosAnterior"));
  EXPECT_EQ(t("V1(0)")->text(), "Tercera");
  EXPECT_EQ(t("V1(1)")->text(), "7,75");
  EXPECT_EQ(l("cboSeccion")->currentText(), "2x6+6TT");
  EXPECT_EQ(t("Longitud")->text(), "20");
  EXPECT_EQ(t("CParcial")->text(), "0,78");
  EXPECT_TRUE(c<QCheckBox>("chkBasica")->isChecked());
  EXPECT_FALSE(c<QCheckBox>("chkBasica")->isEnabled());  // its enabling stays as it was
  EXPECT_TRUE(items(l("IGA")).isEmpty());                // and so does the protection list
  // Nothing is written until the acceptance, which writes row 3.
  EXPECT_EQ(DatosProyecto.LongitudV[3], 0);
  click(c<QPushButton>("cmdAceptar"));
  settle();
  EXPECT_EQ(DatosProyecto.DescripcioV[3], "Tercera");
  EXPECT_EQ(DatosProyecto.LongitudV[3], 20);
  EXPECT_DOUBLE_EQ(DatosProyecto.KwV[3], 7.75);
  EXPECT_EQ(DatosProyecto.DescripcioV[2], "Tercera");
  EXPECT_EQ(runState.IndiceFilaV, 4);
}

TEST_F(DwellingEditor, FieldGuards) {
  struct Case {
    const char* field;
    const char* typed;
    const char* kept;
  } cases[] = {
      {"Longitud", "1a2,3.", "123"}, {"Encastat", "4-0,", "40"}, {"SenseEncastat", "x9", "9"},
      {"Enterrat", "2,5m", "2,5"},   {"V1(1)", "9,2kW", "9,2"},  {"Piso", "2º-B", "2º-B"},
      {"Nocturna", "SI", ""},
  };
  open();
  // Nocturna takes no typed text and changes by a list choice, as the pick after the loop shows.
  // V1(1) and Enterrat keep a comma, while Longitud drops comma and point, so "1a2,3." leaves 123.
  for (const auto& k : cases) {
    QWidget* field = w->findChild<QWidget*>(k.field);
    ASSERT_NE(field, nullptr) << k.field;
    typeKeys(field, k.typed);
    const QString text = qobject_cast<QLineEdit*>(field)
                             ? static_cast<QLineEdit*>(field)->text()
                             : static_cast<QComboBox*>(field)->currentText();
    EXPECT_EQ(text, k.kept) << k.field;
  }
  pick(l("Nocturna"), "NO");
  EXPECT_EQ(l("Nocturna")->currentText(), "NO");
}

}  // namespace

namespace {

class DwellingEditorLogo : public ::testing::Test {
 protected:
  void SetUp() override {
    ConexionLocal().openSqlite(folder.localDatabase());
    resetProjectState();
    runState.TotalContadores = 1;
    // The picture has to be on disk before a window opens, because the editor loads the logo while
    // opening.
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(folder.file("logo.png"));
  }
  void TearDown() override {
    FormInstance<frmVuvViviendas>::unload();
    closeLimitsWindow();
    resetProjectState();
  }
  QLabel* openWithLogo(const QString& logo, const QString& link) {
    // Both settings are written on each call, so neither is carried over from the opening before.
    appSettings().RutaLogo1 = logo;
    appSettings().EnlaceLogo1 = link;
    showFrmVuvViviendas();
    return control<QLabel>(FormInstance<frmVuvViviendas>::ifLoaded(), "Image1");
  }
  void hover(QLabel* image) {
    // No button is pressed, so this is a plain hover. sendEvent delivers at once and does not take
    // ownership, which is why the event can live on the stack.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(image, &move);
  }
  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  ScriptedBoxes boxes;
};

TEST_F(DwellingEditorLogo, TheLogoAndItsLink) {
  // A logo setting of blanks hides the picture.
  QLabel* image = openWithLogo("   ", "http://");
  EXPECT_FALSE(image->isVisibleTo(image->window()));
  FormInstance<frmVuvViviendas>::unload();

  // A logo without a link keeps the ordinary cursor and no tooltip.
  image = openWithLogo(folder.file("logo.png"), "http://");
  EXPECT_TRUE(image->isVisibleTo(image->window()));
  EXPECT_FALSE(image->pixmap().isNull());
  hover(image);
  EXPECT_EQ(image->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(image->toolTip(), "");
  FormInstance<frmVuvViviendas>::unload();

  // With a link the pointer over the logo shows it.
  image = openWithLogo(folder.file("logo.png"), "http://www.example.com");
  hover(image);
  EXPECT_EQ(image->toolTip(), "http://www.example.com");
  EXPECT_NE(image->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DwellingEditorLogo, AMissingLogoFileIsNamedOncePerRunAndLeavesItsFrameEmpty) {
  const QString missing = folder.file("no-such-logo.png");
  QLabel* image = openWithLogo(missing, "http://");
  // Stops the test if no box came, since shown[0] is read next.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Vivenda");
  // The message writes the path with the platform's separators, so the expected path is converted
  // first.
  EXPECT_TRUE(boxes.shown[0].text.contains(QDir::toNativeSeparators(missing)));
  EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Exclamation);
  // The label stays visible without a picture, unlike a blank setting, which hides it.
  EXPECT_TRUE(image->isVisibleTo(image->window()));
  EXPECT_TRUE(image->pixmap().isNull());
  frmVuvViviendas* w = FormInstance<frmVuvViviendas>::ifLoaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(items(control<QComboBox>(w, "cboSeccion")).first(), "2x10+10TT");  // the load went on
  FormInstance<frmVuvViviendas>::unload();

  // The next openings say nothing more.
  for (int i = 0; i < 2; ++i) {
    // The window is built anew each time and the count stays at 1, so the memory of the message
    // outlives the window.
    image = openWithLogo(missing, "http://");
    EXPECT_TRUE(image->pixmap().isNull());
    FormInstance<frmVuvViviendas>::unload();
  }
  EXPECT_EQ(boxes.shown.size(), 1u);
}

// The fixture is within reach because both unnamed namespace blocks are one namespace in this
// source file. A run that finds no drop still rewrites the field, so "1,2" becomes "1,20". With a
// neutral of 0 the moment is skipped as well and stays at 14,705 x 10 = 147,05.
TEST_F(DwellingEditor, ARunThatComputesNoDropStillShowsTheDropWithTwoDecimals) {
  open();
  chooseProtection("400", kTri, "25");
  t("Longitud")->setText("20");
  // A typed "Monofásica" at 400 V computes no drop; the shown one is rewritten.
  l("Monofasica")->setEditText(kMono);
  t("CParcial")->setText("1,2");
  t("Longitud")->setText("10");
  EXPECT_EQ(t("MomentKW")->text(), "147,05");
  EXPECT_EQ(t("CParcial")->text(), "1,20");
  // So does a neutral of "0".
  l("Monofasica")->setEditText(kTri);
  l("cboSeccion")->setEditText("16");
  t("CParcial")->setText("2");
  t("Longitud")->setText("30");
  EXPECT_EQ(t("MomentKW")->text(), "147,05");
  EXPECT_EQ(t("CParcial")->text(), "2,00");
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
