// The car-park, commercial and industrial editors: window, load, protection,
// conductors, drop, acceptance and the previous record.

#include "PremisesFixture.h"
#include "frame/Connections.h"
#include "platform/Database.h"

using namespace premises_test;

namespace {

// Follows the three area editors from a typed field to the stored record. The area gives the load
// and current, a chosen protection gives the section designation, and the designation fills the
// neutral and protective conductors. The neutral, length, power and cable type then give the
// voltage drop, which is compared with the project's limit before acceptance converts the fields
// and stores a row in the lists of the editor's class. Fields react as they are set, so the order
// of the steps within a test matters. DatosProyecto, runState and the manual-power flag outlive an
// opening, so tests set the parts they depend on.
class AreaEditors : public PremisesFixture {};

TEST_F(AreaEditors, EachMemberOpensWithItsOwnFrameFieldsAndLists) {
  struct Case {
    Member m;
    QString caption;
    bool resizable, ventilationShown, previousData, neutralEditable;
  };
  for (const Case& k : {Case{commercial(), "Locales Comerciales", true, false, true, false},
                        Case{industrial(), "Local Industrial", true, false, true, true},
                        Case{carPark(), "Parkings", false, true, false, false}}) {
    SCOPED_TRACE(k.m.name);
    ASSERT_NE(open(k.m), nullptr);
    EXPECT_EQ(w->windowTitle(), k.caption);
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), k.resizable);
    EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), k.resizable);
    EXPECT_EQ(!c("Combo1(0)")->isHidden(), k.ventilationShown);
    // The ventilation list is filled in all three editors, although only the car park shows it.
    // That lets shared test steps set Combo1(0) without asking which editor is open.
    EXPECT_EQ(items(l("Combo1(0)")), QStringList({"SI", "NO"}));
    EXPECT_EQ(w->findChild<QPushButton*>("cmdDatosAnterior") != nullptr, k.previousData);
    EXPECT_EQ(t("ConNeutre(0)")->isEnabled(), k.neutralEditable);
    EXPECT_TRUE(c("Potencias")->isHidden());
    EXPECT_EQ(t("Cosino")->text(), "0,85");
    EXPECT_EQ(items(l("TensionLineaVUV(0)")), QStringList({"400", "230"}));
    EXPECT_EQ(items(l("Monofasica(0)")), QStringList({kMono, kTri}));
    EXPECT_EQ(items(l("cboTall(0)")),
              QStringList({"4,5", "6", "10", "15", "18", "25", "36", "50"}));
    EXPECT_EQ(items(l("Tipus")).size(), 4);
    EXPECT_EQ(l("TensioNominal(0)")->currentText(), "1000");
    EXPECT_EQ(l("AillamentInstal(0)")->currentText(), "500");
    EXPECT_EQ(items(l("cboSeccion")).first(), "2x10+10TT");
    // No protections are offered at opening, because the list depends on the voltage and phase
    // type, and neither has been chosen yet.
    EXPECT_EQ(protection()->count(), 0);
    for (int i : {0, 1, 2, 12}) EXPECT_EQ(load(i)->text(), "") << i;
    EXPECT_EQ(t("ConNeutre(0)")->text(), "");
    EXPECT_TRUE(boxes.shown.empty());
    click(c<QPushButton>("cmdCancelar"));
    settle();
    EXPECT_EQ(member->window(), nullptr);
  }
}

// The load is area times a rate, raised to a minimum: 100 W per m2 and 3450 W for commercial
// premises, 125 and 10350 for industrial ones, and 20 with or 10 without ventilation and 3450 W
// for car parks. Single phase divides it by the voltage, so 3450 / 230 = 15,00. Three-phase
// divides by 1,73 x 400 x 0,85 = 588,2, so 12500 W gives 21,25. Only the car park writes the load
// into the power field; the other two leave that to the protection.
TEST_F(AreaEditors, TheAreaGivesTheLoadAndTheCurrent) {
  struct Case {
    Member m;
    QString volts, phase, ventilation, area, current, power;
  };
  const Case cases[] = {
      {commercial(), "230", kMono, "", "20", "15,00", ""},  // raised to 3450 W
      {commercial(), "400", kTri, "", "60", "10,20", ""},   // 6000 / 588,2
      {industrial(), "400", kTri, "", "100", "21,25", ""},  // 12500 W
      {industrial(), "400", kTri, "", "50", "17,60", ""},   // raised to 10350 W
      {commercial(), "400", kTri, "", "0", "5,87", ""},     // the minimum
      {commercial(), "400", kTri, "", "-5", "5,87", ""},    // the minimum
      {commercial(), "400", kTri, "", "400", "68,00", ""},  // 40000 W, beyond 16 bits
      {carPark(), "230", kMono, "SI", "300", "26,09", "6000"},
      {carPark(), "230", kMono, "NO", "300", "15,00", "3450"},  // 3000 W raised
      {carPark(), "230", kMono, "SI", "2000", "173,91", "40000"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE((k.m.name + QStringLiteral(" ") + k.area).toStdString());
    open(k.m);
    voltageAndPhase(k.volts, k.phase);
    if (!k.ventilation.isEmpty()) pick(l("Combo1(0)"), k.ventilation);
    // The area comes last because typing it runs the calculation, which needs the voltage, the
    // phase type and, in a car park, the ventilation answer already in place.
    load(1)->setText(k.area);
    EXPECT_EQ(load(12)->text(), k.current);
    EXPECT_EQ(load(2)->text(), k.power);
    // The protections of that voltage and phase type, in the table's order.
    const QStringList ratings = items(protection());
    ASSERT_GE(ratings.size(), 3);
    EXPECT_EQ(ratings.mid(0, 3), QStringList({"10", "15", "16"}));
    EXPECT_EQ(protection()->currentText(), "");
    EXPECT_TRUE(boxes.shown.empty());
    k.m.unload();
  }
}

// An unreadable area clears the power field, and that field's own change to empty writes "0". The
// calculation goes no further, so the current from the last good area (6000 / 588,2 = 10,20) and
// the list of protections both stay.
TEST_F(AreaEditors, AnAreaThatIsNoNumberOnlyEmptiesThePower) {
  open(commercial());
  voltageAndPhase("400", kTri);
  load(1)->setText("60");
  // The power needs some text first: clearing a blank field raises no change, and the "0" would
  // never appear.
  load(2)->setText("5000");
  const QStringList ratings = items(protection());
  load(1)->setText("abc");
  EXPECT_EQ(load(2)->text(), "0");
  EXPECT_EQ(load(12)->text(), "10,20");
  EXPECT_EQ(items(protection()), ratings);

  // A ventilation answer other than "SI" or "NO" does the same in a car park.
  commercial().unload();
  open(carPark());
  voltageAndPhase("230", kMono);
  pick(l("Combo1(0)"), "SI");
  load(1)->setText("300");
  ASSERT_EQ(load(2)->text(), "6000");
  l("Combo1(0)")->setEditText("QUIZÁ");
  clickList(l("Combo1(0)"));
  EXPECT_EQ(load(2)->text(), "0");
  EXPECT_EQ(load(12)->text(), "26,09");
  // Emptying a field that is already empty changes nothing, so no "0".
  carPark().unload();
  open(carPark());
  l("Combo1(0)")->setEditText("QUIZÁ");
  load(1)->setText("300");
  EXPECT_EQ(load(2)->text(), "");
  EXPECT_TRUE(boxes.shown.empty());
}

// Choosing a rating sets the section from the row for that voltage and phase type, and the
// section's text in turn fills both conductors. The power becomes that of the rating: 230 x 25 =
// 5750 in single phase, and about 1,732 x 400 x 25 = 17320 in three-phase. The car park differs:
// its 300 m2 x 20 W = 6000 W stays, yet the power still counts as set by hand in all three
// editors.
TEST_F(AreaEditors, AProtectionGivesTheDesignationConductorsAndPower) {
  struct Case {
    Member m;
    QString volts, phase, rating, section, neutral, protective, power;
  };
  const Case cases[] = {
      {commercial(), "400", kTri, "25", "4x6+6TT", "6", "6", "17320"},
      {industrial(), "230", kMono, "25", "2x6+6TT", "6", "6", "5750"},
      {commercial(), "230", kTri, "25", "4x6+6TT", "6", "6", "9960"},
      {industrial(), "230", kTri, "100", "4x50+25TT", "50", "25", "39840"},
      // A car park keeps its area load.
      {carPark(), "400", kTri, "25", "4x6+6TT", "6", "6", "6000"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE((k.m.name + QStringLiteral(" ") + k.rating).toStdString());
    open(k.m);
    voltageAndPhase(k.volts, k.phase);
    l("Combo1(0)")->setEditText("SI");
    load(1)->setText("300");
    pick(protection(), k.rating);
    EXPECT_EQ(l("cboSeccion")->currentText(), k.section);
    EXPECT_EQ(t("ConNeutre(0)")->text(), k.neutral);
    EXPECT_EQ(t("ConProtec(0)")->text(), k.protective);
    EXPECT_EQ(load(2)->text(), k.power);
    EXPECT_TRUE(w->manualPower());
    EXPECT_TRUE(boxes.shown.empty());
    k.m.unload();
  }
}

// A lookup that finds no row must leave the earlier result whole: the section, conductors, power
// and list of ratings stay together instead of being partly emptied. The current is worked out
// separately from the area, so it still changes.
TEST_F(AreaEditors, ARatingTheTableLacksChangesNothing) {
  open(commercial());
  voltageAndPhase("230", kTri);
  load(1)->setText("60");
  pick(protection(), "80");
  ASSERT_EQ(l("cboSeccion")->currentText(), "4x35+16TT");
  ASSERT_EQ(load(2)->text(), "31870");
  const QStringList ratings = items(protection());

  // The single-phase rows have no 80 A: the list, section and power stay.
  pick(l("Monofasica(0)"), kMono);
  // The list still offers the three-phase ratings here, 80 A included, although the phase type now
  // reads single-phase.
  EXPECT_EQ(items(protection()), ratings);
  EXPECT_EQ(l("cboSeccion")->currentText(), "4x35+16TT");
  EXPECT_EQ(load(2)->text(), "31870");
  // 60 m2 x 100 W = 6000 W, and 6000 / 230 = 26,09 once the phase type is single-phase.
  EXPECT_EQ(load(12)->text(), "26,09");  // the current follows the phase type

  // A typed rating the table does not hold.
  pick(l("Monofasica(0)"), kTri);
  protection()->setEditText("33");
  clickList(protection());
  EXPECT_EQ(l("cboSeccion")->currentText(), "4x35+16TT");

  // A new line voltage rebuilds the phase types and empties the phase type;
  // the rest waits for the next phase-type choice.
  pick(l("TensionLineaVUV(0)"), "400");
  EXPECT_EQ(items(l("Monofasica(0)")), QStringList({kTri}));
  EXPECT_EQ(l("Monofasica(0)")->currentText(), "");
  pick(l("TensionLineaVUV(0)"), "230");
  EXPECT_EQ(items(l("Monofasica(0)")), QStringList({kTri, kMono}));
  EXPECT_EQ(l("cboSeccion")->currentText(), "4x35+16TT");
  EXPECT_EQ(t("ConNeutre(0)")->text(), "35");
  EXPECT_EQ(load(2)->text(), "31870");
  EXPECT_TRUE(boxes.shown.empty());
}

// The neutral is the figure between the "x", in either case, and the "+"; the protective conductor
// is the figure after the "+". With nothing after the "+", or no "+" at all, the protective
// conductor repeats the neutral, so "4x16+" gives 16 and 16. An empty designation gives "0" for
// both.
TEST_F(AreaEditors, DesignationsGiveTheConductors) {
  const struct {
    const char* designation;
    const char* neutral;
    const char* protective;
  } cases[] = {{"4x16", "16", "16"},    {"4x25+16", "25", "16"}, {"3X95+50", "95", "50"},
               {"2x2,5", "2,5", "2,5"}, {"4x16+", "16", "16"},   {"", "0", "0"}};
  open(industrial());
  for (const auto& k : cases) {
    SCOPED_TRACE(k.designation);
    // A different designation goes in first, so that the next text is always a change and the
    // conductors of the previous case cannot pass for the result.
    l("cboSeccion")->setEditText(QStringLiteral("9x99"));
    l("cboSeccion")->setEditText(QString::fromUtf8(k.designation));
    EXPECT_EQ(t("ConNeutre(0)")->text(), k.neutral);
    EXPECT_EQ(t("ConProtec(0)")->text(), k.protective);
  }
}

// The moment is power x length / 1000, so 3450 W over 20 m gives 69. The single-phase drop in
// percent is 200 x 3450 x 20 / (56 x 6 x 230 x 230) = 0,776, shown as 0,78; three-phase uses 100
// in place of 200. The comparison takes the figure rounded to two decimals, so 1,004996 passes as
// 1,00 while 1,00504 fails as 1,01. A line class of 0,5 sets the limit at 1 %, class 1 at 0,5 %
// and class 0 at 1,5 %.
TEST_F(AreaEditors, TheDropIsCheckedAsShownAgainstTheLimit) {
  struct Case {
    double lineClass;
    QString volts, phase, section, length, power, moment, drop;
    bool over;
  };
  const Case cases[] = {
      {0.5, "230", kMono, "2x6", "20", "3450", "69", "0,78", false},
      {0.5, "230", kMono, "2x6", "20", "4443,6", "88,872", "1,00", false},  // the limit itself
      {0.5, "230", kMono, "2x6", "20", "4465,8", "89,316", "1,00", false},  // 1,004996
      {0.5, "230", kMono, "2x6", "20", "4466", "89,32", "1,01", true},      // 1,00504
      {0.5, "230", kTri, "4x10", "30", "10350", "310,5", "1,05", true},
      {0.5, "400", kTri, "4x10", "30", "10350", "310,5", "0,35", false},
      {1, "230", kMono, "2x6", "20", "3450", "69", "0,78", true},       // limit 0,5 %
      {0, "230", kTri, "4x10", "30", "10350", "310,5", "1,05", false},  // limit 1,5 %
      {0.5, "230", kMono, "2x6", "20", "", "0", "0,00", false},         // emptied: "0"
  };
  for (const Case& k : cases) {
    for (const Member& m : {commercial(), carPark()}) {
      SCOPED_TRACE((m.name + QStringLiteral(" ") + k.power).toStdString());
      DatosProyecto.caigudatensiolga = k.lineClass;
      open(m);
      voltageAndPhase(k.volts, k.phase);
      l("cboSeccion")->setEditText(k.section);
      t("Longitud(0)")->setText(k.length);
      EXPECT_EQ(t("CParcial(0)")->text(), "");  // no power yet: nothing computed
      // The power is given a value before the one under test, because the last case sets it to
      // empty and that only counts as a change if something was there. Any limits window this step
      // raises is closed, so that limitsShown() speaks for the real value alone.
      load(2)->setText("1");
      closeLimitsWindow();
      load(2)->setText(k.power);
      EXPECT_EQ(load(2)->text(), k.power.isEmpty() ? "0" : k.power);
      EXPECT_EQ(t("MomentKW(0)")->text(), k.moment);
      EXPECT_EQ(t("CParcial(0)")->text(), k.drop);
      EXPECT_EQ(captionRed(), k.over);
      EXPECT_EQ(limitsShown(), k.over);
      EXPECT_TRUE(boxes.shown.empty());
      m.unload();
      closeLimitsWindow();
    }
  }
}

// The admissible power in kW is voltage x rating / 1000, times the root of three when the
// designation starts with "4x": 400 x 40 gives 27,71 and 230 x 32 gives 12,75. "2x10" gives the
// single-phase 230 x 25 = 5,75 although the phase type reads three-phase, so the designation
// decides and not the list. An empty designation, one that starts with other text, or a zero
// voltage or rating stores 0 without a message.
TEST_F(AreaEditors, AcceptanceStoresTheAdmissiblePowerOfTheRow) {
  struct Case {
    QString volts, rating, section;
    double kw;
  };
  const Case cases[] = {{"400", "40", "4x25", 27.71}, {"230", "25", "2x10", 5.75},
                        {"230", "32", "4x16", 12.75}, {"400", "40", "", 0},
                        {"400", "40", "Cu 4x25", 0},  {"0", "40", "4x25", 0},
                        {"400", "0", "4x25", 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE((k.volts + " " + k.rating + " " + k.section).toStdString());
    // The seed of -1 separates a 0 that acceptance wrote from a row it never reached.
    DatosProyecto.MAdmissibleLC[0] = -1;
    open(commercial());
    l("TensionLineaVUV(0)")->setEditText(k.volts);
    l("Monofasica(0)")->setEditText(kTri);
    protection()->setEditText(k.rating);
    l("cboSeccion")->setEditText(k.section);
    t("Longitud(0)")->setText("10");
    accept();
    EXPECT_EQ(member->window(), nullptr);
    EXPECT_NEAR(DatosProyecto.MAdmissibleLC[0], k.kw, 1e-9);
    EXPECT_EQ(DatosProyecto.SeccioLC[0], k.section);
    EXPECT_TRUE(boxes.shown.empty());
  }
}

// A length of "", "0" or "00" is refused in the editors tried here, but an empty section stops
// only the car park. A refusal leaves the editor open, the row blank and the next row index at 0,
// so the user can correct the field and accept again.
TEST_F(AreaEditors, AcceptanceRefusesABranchWithoutLengthOrCarParkSection) {
  struct Case {
    Member m;
    QString length, section, message;
  };
  const Case cases[] = {
      {commercial(), "", "4x6", "La longitud no puede estar vacía"},
      {commercial(), "0", "4x6", "La longitud no puede estar vacía"},
      {industrial(), "00", "4x6", "La longitud no puede estar vacía"},
      {carPark(), "20", "", "La sección no puede estar vacía"},
      {commercial(), "20", "", ""},  // accepted with an empty section
  };
  // The accepted case runs last. It fills row 0 of the commercial list, whose length the refused
  // commercial cases expect to find at 0.
  for (const Case& k : cases) {
    SCOPED_TRACE(
        (k.m.name + QStringLiteral(" [") + k.length + "] [" + k.section + "]").toStdString());
    boxes.shown.clear();
    open(k.m);
    l("cboSeccion")->setEditText(k.section);
    t("Longitud(0)")->setText(k.length);
    accept();
    const auto stored = areaRecordLists(k.m.supplyClass)->get(0);
    if (k.message.isEmpty()) {
      EXPECT_TRUE(boxes.shown.empty());
      EXPECT_EQ(k.m.window(), nullptr);
      EXPECT_EQ(stored.Longitud, 20);
      EXPECT_EQ(stored.Seccio, "");
      EXPECT_EQ(stored.MAdmissible, 0);
      EXPECT_EQ(k.m.nextRow, 1);
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text, k.message);
      EXPECT_EQ(boxes.shown[0].title, "Error");
      EXPECT_EQ(boxes.shown[0].style & Msg::Critical, Msg::Critical);
      EXPECT_NE(k.m.window(), nullptr);
      EXPECT_EQ(stored.Longitud, 0);
      EXPECT_EQ(k.m.nextRow, 0);
      k.m.unload();
    }
  }
}

// Whole-number fields round a half to the even neighbour: 2,5 and 1,5 both become 2, and 3,5
// becomes 4. The cut-out rating is a real number and keeps its 4,5. The cable type is cut at the
// asterisk and trimmed, an empty description is stored as ".", and an empty power as 0. The
// conductors are typed after the section, because setting the section overwrites both.
TEST_F(AreaEditors, AcceptanceConvertsEachFieldByItsKind) {
  const struct {
    const char* neutral;
    qint16 stored;
  } neutrals[] = {{"2,5", 2}, {"1,5", 2}, {"16", 16}};
  for (const auto& n : neutrals) {
    SCOPED_TRACE(n.neutral);
    // An old area in the row shows that unreadable text keeps what is stored, where a conversion
    // to 0 would have replaced it.
    DatosProyecto.MetrosLI[0] = 77;
    open(industrial());
    load(1)->setText("abc");  // no number: the stored area stays
    l("Tipus")->setEditText("  TOXFREE ZH RZ1-K AS * verde ");
    l("TensionLineaVUV(0)")->setEditText("400");
    l("Monofasica(0)")->setEditText(kTri);
    protection()->setEditText("40");
    l("cboSeccion")->setEditText("4x25");
    t("ConNeutre(0)")->setText(QString::fromUtf8(n.neutral));
    t("ConProtec(0)")->setText("1,5");
    t("Enterrat(0)")->setText("3,5");
    t("Longitud(0)")->setText("15");
    l("cboTall(0)")->setEditText("4,5");
    accept();
    EXPECT_EQ(member->window(), nullptr);
    const auto& p = DatosProyecto;
    EXPECT_EQ(p.DescripcioLI[0], ".");
    EXPECT_EQ(p.MetrosLI[0], 77);
    EXPECT_EQ(p.WattsLI[0], 0);
    EXPECT_EQ(p.TipusCableLI[0], "TOXFREE ZH RZ1-K AS");
    EXPECT_EQ(p.ConNeutreLI[0], n.stored);
    EXPECT_EQ(p.ConProtecLI[0], 2);
    EXPECT_EQ(p.ConEnterratLI[0], 4);
    EXPECT_EQ(p.LongitudLI[0], 15);
    EXPECT_EQ(p.TallLI[0], 4.5);
    EXPECT_EQ(p.TensioNominalLI[0], 1000);
    EXPECT_EQ(p.AillamentLI[0], 500);
    EXPECT_NEAR(p.MAdmissibleLI[0], 27.71, 1e-9);
    EXPECT_TRUE(boxes.shown.empty());
    runState.IndiceFilaLI = 0;
  }
}

// Setting the voltage and phase texts directly does not run the load calculation again, so these
// editors reach acceptance with results that do not match their fields. Acceptance makes up for it
// only while the manual-power flag is clear; once a power has been typed, the fields are stored as
// they stand.
TEST_F(AreaEditors, TheLoadIsRecomputedAtAcceptanceOnlyWhilePowerIsUntouched) {
  // Commercial premises: the current, from an area typed before the voltage.
  for (bool typedPower : {false, true}) {
    SCOPED_TRACE(typedPower);
    // The flag belongs to the editor's class, not to one window, and stays set after closing.
    // Without this reset an earlier opening could make the first case behave as if the power had
    // been typed.
    frmVuvLocalComercial::PotenciaManual = false;
    open(commercial());
    load(1)->setText("60");
    l("TensionLineaVUV(0)")->setEditText("400");
    l("Monofasica(0)")->setEditText(kTri);
    if (typedPower) load(2)->setText("5000");
    t("Longitud(0)")->setText("20");
    accept();
    // Untouched, acceptance computes 6000 / 588,2 = 10,2 A. With a typed power the current field
    // is still blank and is stored as 0.
    EXPECT_EQ(DatosProyecto.AmpersLC[0], typedPower ? 0 : 10.2);
    EXPECT_EQ(DatosProyecto.WattsLC[0], typedPower ? 5000 : 0);
    runState.IndiceFilaLC = 0;
  }
  // Car park: the area load replaces the power shown only while untouched.
  for (bool typedPower : {false, true}) {
    SCOPED_TRACE(typedPower);
    frmVuvParkings::PotenciaManual = false;
    open(carPark());
    l("Combo1(0)")->setEditText("SI");
    load(1)->setText("300");
    l("TensionLineaVUV(0)")->setEditText("230");
    l("Monofasica(0)")->setEditText(kMono);
    if (typedPower) load(2)->setText("1234");
    // A car park is refused without a section, so one is needed for the row to be stored at all.
    l("cboSeccion")->setEditText("2x6");
    t("Longitud(0)")->setText("20");
    accept();
    EXPECT_EQ(DatosProyecto.WattsP[0], typedPower ? 1234 : 6000);
    EXPECT_EQ(DatosProyecto.VentForzP[0], "SI");
    runState.IndiceFilaP = 0;
  }
}

// The aluminium cable's drop is computed with aluminium's conductivity (35),
// every other cable type's with copper's (56): a change of the cable type
// computes the drop again, the acceptance stores it, and a stored aluminium
// branch opens with the drop of its cable.
TEST_F(AreaEditors, TheAluminiumCableDropsWithAluminiumsConductivity) {
  const struct {
    const char* type;
    const char* drop;
    bool over;
  } types[] = {
      {"TOXFREE ZH RZ1 (AS) AL", "0,55", false},
      {"TOXFREE ZH H07Z1-K AS", "0,35", false},
      {" TOXFREE ZH RZ1 (AS) AL * nota", "0,55", false},  // as the record keeps it
      {"CU", "0,35", false},
      {"Aluminio", "0,35", false},  // a type of the user's: copper, as ever
  };
  for (const Member& m : {commercial(), industrial(), carPark()}) {
    SCOPED_TRACE(m.name);
    DatosProyecto.caigudatensiolga = 0.5;
    open(m);
    voltageAndPhase("400", kTri);
    l("cboSeccion")->setEditText("4x10");
    t("Longitud(0)")->setText("30");
    load(2)->setText("10350");
    ASSERT_EQ(t("CParcial(0)")->text(), "0,35");
    // The same branch is computed for each type: 100 x 10350 x 30 / (56 x 10 x 400 x 400) = 0,35
    // with copper, and 0,55 with 35 in place of 56. The cable name is matched after trimming and
    // dropping the note behind the asterisk; a text that merely means aluminium does not count.
    for (const auto& k : types) {
      SCOPED_TRACE(k.type);
      l("Tipus")->setEditText(QString::fromUtf8(k.type));
      EXPECT_EQ(t("CParcial(0)")->text(), k.drop);
      EXPECT_EQ(captionRed(), k.over);
    }
    // Over the limit only with aluminium: the window and the red caption.
    pick(l("Tipus"), "TOXFREE ZH RZ1-K AS");
    // 17320 W over 30 m gives 0,58 with copper and 0,93 with aluminium, both within the 1 % limit.
    // At 33 m aluminium reaches 1,02 and goes over, while copper would stay near 0,64.
    load(2)->setText("17320");
    closeLimitsWindow();
    EXPECT_FALSE(captionRed());
    pick(l("Tipus"), "TOXFREE ZH RZ1 (AS) AL");
    EXPECT_EQ(t("CParcial(0)")->text(), "0,93");
    t("Longitud(0)")->setText("20");
    t("Longitud(0)")->setText("33");
    EXPECT_EQ(t("CParcial(0)")->text(), "1,02");
    EXPECT_TRUE(captionRed());
    EXPECT_TRUE(limitsShown());
    closeLimitsWindow();
    accept();
    const AreaRecord stored = areaRecordLists(m.supplyClass)->get(0);
    EXPECT_EQ(stored.TipusCable, "TOXFREE ZH RZ1 (AS) AL");
    EXPECT_DOUBLE_EQ(stored.CParcial, 1.02);
    EXPECT_TRUE(boxes.shown.empty());

    // A stored aluminium branch: the drop of its cable, not the one stored.
    auto branch = sampleRecord(QStringLiteral("Local 2"));
    branch.TipusCable = QStringLiteral("TOXFREE ZH RZ1 (AS) AL");
    areaRecordLists(m.supplyClass)->put(1, branch);
    open(m, true, 1, 1);
    // 100 x 17320 x 20 / (35 x 6 x 400 x 400) = 1,03. The figure is computed at opening, so the
    // warning follows the cable even though the stored 0,77 would have passed.
    EXPECT_EQ(t("CParcial(0)")->text(), "1,03");  // 0,64 with copper; 0,77 stored
    EXPECT_TRUE(captionRed());
    EXPECT_TRUE(limitsShown());
    EXPECT_TRUE(boxes.shown.empty());
    m.unload();
    closeLimitsWindow();
  }
}

// The stored texts must survive an opening in which setting one field normally recalculates
// others. The drop shows it: the record's 0,77 appears, although its copper cable would compute to
// 0,64. The current also keeps its stored form, "10,2" and not "10,20".
TEST_F(AreaEditors, AModifyOpeningShowsTheStoredRecord) {
  Connection& db = ConexionLocal();
  const int distinctRatings = db.scalar("SELECT COUNT(DISTINCT ICPM) FROM IGA").toInt();
  for (const Member& m : {commercial(), industrial(), carPark()}) {
    SCOPED_TRACE(m.name);
    areaRecordLists(m.supplyClass)->put(1, sampleRecord(QStringLiteral("Local 2")));
    open(m, true, 1, 1);
    EXPECT_EQ(w->windowTitle().endsWith(" Modificación"), true);
    const QStringList shown = {load(0)->text(),
                               load(1)->text(),
                               load(2)->text(),
                               load(12)->text(),
                               protection()->currentText(),
                               l("TensionLineaVUV(0)")->currentText(),
                               l("Monofasica(0)")->currentText(),
                               l("cboSeccion")->currentText(),
                               t("Longitud(0)")->text(),
                               t("MomentKW(0)")->text(),
                               t("CParcial(0)")->text(),
                               l("Tipus")->currentText(),
                               l("TensioNominal(0)")->currentText(),
                               l("SenseTub(0)")->currentText(),
                               l("AillamentInstal(0)")->currentText(),
                               t("Encastat(0)")->text(),
                               t("SenseEncastat(0)")->text(),
                               t("Enterrat(0)")->text(),
                               t("ConNeutre(0)")->text(),
                               t("ConProtec(0)")->text(),
                               t("Disjuntor(0)")->text(),
                               l("Fusible(0)")->currentText(),
                               l("cboTall(0)")->currentText(),
                               l("cboCaixa(0)")->currentText(),
                               t("Piso(0)")->text()};
    EXPECT_EQ(shown, QStringList({"Local 2",  "60", "17320",   "10,2", "25",
                                  "400",      kTri, "4x6+6TT", "20",   "346,4",
                                  "0,77",     "CU", "750",     "NO",   "500",
                                  "32",       "25", "3",       "6",    "6",
                                  "40A 30mA", "63", "4,5",     "29",   "Bajo izquierda"}));
    EXPECT_EQ(l("Combo1(0)")->currentText(), m.supplyClass == MeterCarPark ? "SI" : "");
    // A modify opening lists every distinct rating in the IGA table, not just those of the stored
    // voltage and phase type, so the count is compared with the table itself.
    EXPECT_EQ(protection()->count(), distinctRatings);
    EXPECT_EQ(items(protection()).mid(0, 3), QStringList({"10", "15", "16"}));
    EXPECT_TRUE(w->manualPower());
    EXPECT_FALSE(captionRed());
    EXPECT_FALSE(limitsShown());
    if (auto* previous = w->findChild<QPushButton*>("cmdDatosAnterior")) {
      EXPECT_TRUE(previous->isEnabled());
    }
    EXPECT_TRUE(boxes.shown.empty());
    m.unload();

    // A stored branch over the limit: the window once and a red caption.
    auto over = sampleRecord(QStringLiteral("Local 2"));
    // Only the length changes; the stored drop is still 0,77. 17320 W over 60 m in 6 mm2 of copper
    // computes to 1,93, so the warning comes from the figures of the branch and not from its
    // stored drop.
    over.Longitud = 60;
    areaRecordLists(m.supplyClass)->put(1, over);
    open(m, true, 1, 1);
    EXPECT_TRUE(captionRed());
    EXPECT_TRUE(limitsShown());
    EXPECT_FALSE(runState.AvisoCaidaTension);
    m.unload();
    closeLimitsWindow();

    // A later addition in the same run: the power counts as set already.
    open(m, false, 0, 0);
    EXPECT_TRUE(w->manualPower());
    m.unload();
  }
}

// The button copies the row before the current one into the fields and stores nothing. The
// commercial and industrial rows hold different values, so reading the wrong class's lists would
// show at once.
TEST_F(AreaEditors, PreviousDataCopiesTheRowBeforeFromTheEditorsOwnLists) {
  auto shop = sampleRecord(QStringLiteral(""));
  shop.Descripcio = ".";
  areaRecordLists(MeterCommercialPremises)->put(0, shop);
  auto works = sampleRecord(QStringLiteral("Nave"));
  works.Metros = 500;
  // The conductors deliberately disagree with the section: "4x25+16TT" derives 25 and 16, while
  // the record holds 10 and 6. The copy must therefore write the conductors after the section, or
  // the derived figures would replace the stored ones.
  works.ConNeutre = 10;
  works.Seccio = QStringLiteral("4x25+16TT");
  areaRecordLists(MeterIndustrialPremises)->put(0, works);

  // The first meter of a class has no previous record.
  open(commercial(), false, 0, 0);
  EXPECT_FALSE(c<QPushButton>("cmdDatosAnterior")->isEnabled());
  commercial().unload();

  open(commercial(), false, 1, 1);
  ASSERT_TRUE(c<QPushButton>("cmdDatosAnterior")->isEnabled());
  click(c<QPushButton>("cmdDatosAnterior"));
  EXPECT_EQ(load(0)->text(), ".");
  EXPECT_EQ(load(1)->text(), "60");
  EXPECT_EQ(load(2)->text(), "17320");
  EXPECT_EQ(load(12)->text(), "10,2");
  EXPECT_EQ(protection()->currentText(), "25");
  EXPECT_EQ(protection()->count(), 0);  // no line voltage when the area was copied
  EXPECT_EQ(l("cboSeccion")->currentText(), "4x6+6TT");
  EXPECT_EQ(t("MomentKW(0)")->text(), "346,4");
  EXPECT_EQ(t("CParcial(0)")->text(), "0,77");
  EXPECT_EQ(t("ConNeutre(0)")->text(), "6");
  EXPECT_EQ(l("cboTall(0)")->currentText(), "4,5");
  EXPECT_EQ(t("Piso(0)")->text(), "Bajo izquierda");
  EXPECT_TRUE(w->manualPower());
  commercial().unload();

  // The industrial editor reads its own lists; modifying row 1 copies row 0.
  areaRecordLists(MeterIndustrialPremises)->put(1, sampleRecord(QStringLiteral("Nave 2")));
  open(industrial(), true, 1, 1);
  click(c<QPushButton>("cmdDatosAnterior"));
  EXPECT_EQ(load(0)->text(), "Nave");
  EXPECT_EQ(load(1)->text(), "500");
  EXPECT_EQ(l("cboSeccion")->currentText(), "4x25+16TT");
  EXPECT_EQ(t("ConNeutre(0)")->text(), "10");  // the stored figure, not the derived 25
  EXPECT_EQ(t("ConProtec(0)")->text(), "6");
  EXPECT_EQ(DatosProyecto.DescripcioLI[1], "Nave 2");  // nothing stored until accepted
  EXPECT_TRUE(boxes.shown.empty());
}

// Filters act on keys as they are typed. The power and the buried depth accept digits and a comma,
// the length and the two recess fields digits only, and the area lets everything through. That is
// why the area needs its own handling of text that is no number.
TEST_F(AreaEditors, KeyFiltersOfTheFields) {
  open(commercial());
  const struct {
    const char* field;
    const char* typed;
    const char* kept;
  } cases[] = {{"A1(2)", "1a2,5 -.", "12,5"},     {"A1(1)", "1a2,5", "1a2,5"},
               {"Longitud(0)", "1,2a3", "123"},   {"Encastat(0)", "4,0", "40"},
               {"SenseEncastat(0)", "2x5", "25"}, {"Enterrat(0)", "1,5m", "1,5"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.field);
    typeKeys(t(k.field), QString::fromUtf8(k.typed));
    EXPECT_EQ(t(k.field)->text(), k.kept);
  }
}

// Each failure is reported in a message under the editor's own title and leaves the window usable.
// The three sources tried are the logo file, the current calculation and a stored row that cannot
// be read.
TEST_F(AreaEditors, FailuresAreShownUnderTheTitleOfTheirEditor) {
  struct Case {
    Member m;
    QString title;
  };
  for (const Case& k : {Case{commercial(), "Local Comercial"},
                        Case{industrial(), "Local Industrial"}, Case{carPark(), "Parking"}}) {
    SCOPED_TRACE(k.m.name);
    // A missing logo: the opening goes on and shows the failure once.
    // (a file of its own each: a missing logo is reported once per run)
    appSettings().RutaLogo1 = folder.file(QStringLiteral("no-such-logo-%1.jpg").arg(k.title));
    boxes.shown.clear();
    open(k.m);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, k.title);
    EXPECT_TRUE(boxes.shown[0].text.contains("no-such-logo-" + k.title));
    EXPECT_EQ(items(l("TensionLineaVUV(0)")), QStringList({"400", "230"}));

    // A line voltage of 0: the current cannot be computed and keeps its text.
    boxes.shown.clear();
    // Without a ventilation answer the car park would stop before computing a current, and the
    // zero voltage would never be reached.
    l("Combo1(0)")->setEditText("SI");
    l("Monofasica(0)")->setEditText(kTri);
    l("TensionLineaVUV(0)")->setEditText("400");
    load(1)->setText("60");
    const QString current = load(12)->text();
    ASSERT_FALSE(current.isEmpty());
    boxes.shown.clear();
    l("TensionLineaVUV(0)")->setEditText("0");
    load(1)->setText("70");
    EXPECT_EQ(load(12)->text(), current);
    ASSERT_GE(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, k.title);
    k.m.unload();

    // A blank setting hides the logo; a row outside the class's lists opens
    // with the failure and the initial texts.
    appSettings().RutaLogo1 = QStringLiteral("   ");
    boxes.shown.clear();
    // Row 20 is beyond the lists, so reading the record fails. The fields keep the texts of a
    // fresh opening, such as the nominal voltage of 1000, and exactly one message appears.
    open(k.m, true, 20, 0);
    EXPECT_TRUE(c("Image1")->isHidden());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, k.title);
    EXPECT_EQ(load(0)->text(), "");
    EXPECT_EQ(l("TensioNominal(0)")->currentText(), "1000");
    k.m.unload();
  }
}

// The drop divides by the neutral field, not by the figure in the designation. Typing 5 over the
// derived 10 therefore doubles the drop from 0,35 to 0,69, but only once leaving the length runs
// the check.
TEST_F(AreaEditors, TheIndustrialNeutralTypedOverIsReadByTheNextCheck) {
  open(industrial());
  voltageAndPhase("400", kTri);
  l("cboSeccion")->setEditText("4x10");
  load(2)->setText("10350");
  t("Longitud(0)")->setText("30");
  EXPECT_EQ(t("CParcial(0)")->text(), "0,35");
  // Typing runs nothing; the next check reads the typed section.
  t("ConNeutre(0)")->clear();
  typeKeys(t("ConNeutre(0)"), QStringLiteral("5"));
  EXPECT_EQ(t("ConNeutre(0)")->text(), "5");
  EXPECT_EQ(t("CParcial(0)")->text(), "0,35");
  leave(t("Longitud(0)"));
  EXPECT_EQ(t("CParcial(0)")->text(), "0,69");
  EXPECT_TRUE(boxes.shown.empty());
}

// Only the industrial editor lets the user change the neutral, so this state is reached there.
// Text that is empty, not numeric or worth zero fails in the division by the section, after the
// moment has been written. The exact text "0" is different: it is recognised beforehand and skips
// the moment, the drop and the comparison.
TEST_F(AreaEditors, AnIndustrialNeutralThatGivesNoSectionFailsTheDropStep) {
  struct Case {
    QString neutral;
    bool fails;
  };
  for (const Case& k : {Case{"", true}, Case{"abc", true}, Case{"0,0", true}, Case{"0", false}}) {
    SCOPED_TRACE(k.neutral.toStdString());
    DatosProyecto.caigudatensiolga = 0.5;
    open(industrial());
    voltageAndPhase("230", kTri);
    l("cboSeccion")->setEditText("4x10");
    load(2)->setText("10350");
    t("Longitud(0)")->setText("30");
    ASSERT_EQ(t("CParcial(0)")->text(), "1,05");
    ASSERT_TRUE(captionRed());
    closeLimitsWindow();
    boxes.shown.clear();
    t("ConNeutre(0)")->setText(k.neutral);
    // Under the 1,5 % limit the drop already shown is within it.
    DatosProyecto.caigudatensiolga = 0;
    t("Longitud(0)")->setText("20");
    if (k.fails) {
      // The moment is written; the drop stays, and the check still compares it.
      EXPECT_EQ(t("MomentKW(0)")->text(), "207");
      EXPECT_EQ(t("CParcial(0)")->text(), "1,05");
      EXPECT_FALSE(captionRed());
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_TRUE(boxes.shown[0].text.startsWith("Se ha producido el siguiente error:\n"));
      EXPECT_EQ(boxes.shown[0].title, "Local Industrial");
      EXPECT_NE(w, nullptr);
      EXPECT_EQ(member->window(), w);
    } else {
      // "0" alone skips the whole calculation.
      EXPECT_EQ(t("MomentKW(0)")->text(), "310,5");
      EXPECT_EQ(t("CParcial(0)")->text(), "1,05");
      EXPECT_TRUE(captionRed());
      EXPECT_TRUE(boxes.shown.empty());
    }
    industrial().unload();
  }
}

// When no drop is computed, the field must keep its text instead of being blanked or reformatted.
// Two routes lead there: a phase type that does not exist at the voltage still updates the moment,
// whereas a neutral of "0" stops before it.
TEST_F(AreaEditors, ARunThatComputesNoDropKeepsTheDropTextAsItWas) {
  for (const Member& m : {commercial(), industrial(), carPark()}) {
    SCOPED_TRACE(m.name);
    open(m);
    voltageAndPhase("400", kTri);
    l("cboSeccion")->setEditText("4x10");
    load(2)->setText("10350");
    t("Longitud(0)")->setText("30");
    ASSERT_EQ(t("CParcial(0)")->text(), "0,35");
    // "1,2" is neither the computed figure nor in the two-decimal form, so any rewrite of the
    // field would show.
    t("CParcial(0)")->setText("1,2");
    // A typed "Monofásica" at 400 V: a new moment, no drop.
    l("Monofasica(0)")->setEditText(kMono);
    t("Longitud(0)")->setText("20");
    EXPECT_EQ(t("MomentKW(0)")->text(), "207");
    EXPECT_EQ(t("CParcial(0)")->text(), "1,2");
    // A designation without "x": neutral "0", nothing computed.
    l("Monofasica(0)")->setEditText(kTri);
    l("cboSeccion")->setEditText("16");
    t("Longitud(0)")->setText("10");
    // The length is now 10 m, which would give 103,5; the 207 left from 20 m shows that the moment
    // was skipped too.
    EXPECT_EQ(t("MomentKW(0)")->text(), "207");
    EXPECT_EQ(t("CParcial(0)")->text(), "1,2");
    EXPECT_TRUE(boxes.shown.empty());
    m.unload();
  }
}

}  // namespace
