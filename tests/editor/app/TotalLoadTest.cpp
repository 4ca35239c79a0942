/*
 * Drives the total-load window through its own controls and checks what it shows, what it leaves
 * in the global DatosProyecto and, after a save, what the local database holds. The expected
 * figures rest on the fixture's new project of 21,85 kW at 400 V, so a change there shifts
 * currents, drops and the alarm together. Project and run state are set before the window opens,
 * then the fields are edited and the window is accepted or cancelled. Answers to message boxes are
 * queued before the click that asks, and boxes.shown keeps what was asked.
 */
#include "TotalLoadFixture.h"

#include "documents/reports/DocumentSet.h"
#include "support/Processes.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using TotalLoad = TotalLoadFixture;

// The currents agree with P / (√3 · U · 0,85): 21850 / (1,732 · 400 · 0,85) gives 37,1 A, and 60
// kW gives 101,89 A. The list of sections depends on that current: it begins at 4x10 for the first
// and at 4x25 for the second.
TEST_F(TotalLoad, ANewProjectOpensWithTheCandidatesForItsCurrent) {
  frmCarregaTotal& w = open();
  EXPECT_EQ(w.windowTitle(), "Carga Total del Edificio");
  EXPECT_EQ(text(w, "txtPotenciaTotal"), "21,85");
  EXPECT_EQ(text(w, "txtIntensidadTotal"), "37,1");
  EXPECT_EQ(in<QComboBox>(&w, "cboSeccion")->currentText(), "");
  EXPECT_EQ(in<QComboBox>(&w, "cboSeccion")->count(), 20);
  EXPECT_EQ(in<QComboBox>(&w, "cboSeccion")->itemText(0), "4x10");
  EXPECT_EQ(in<QComboBox>(&w, "InCartuix")->currentText(), "");
  EXPECT_EQ(text(w, "txtConductProtec"), "25");
  EXPECT_EQ(text(w, "txtFechaVUV"), QDate::currentDate().toString("dd/MM/yyyy"));
  EXPECT_TRUE(in<QRadioButton>(&w, "optAl")->isChecked());
  EXPECT_TRUE(in<QRadioButton>(&w, "optNoEncastat")->isChecked());
  EXPECT_TRUE(in<QRadioButton>(&w, "optNueva")->isChecked());
  EXPECT_EQ(text(w, "txtTensionNomialA"), "1000");
  EXPECT_EQ(text(w, "txtAillamentInst"), "500");
  EXPECT_EQ(in<QComboBox>(&w, "cboTipoCable")->count(), 3);
  EXPECT_TRUE(boxes.shown.empty());

  // A changed power asks for a new section and fuse.
  choose(in<QComboBox>(&w, "cboSeccion"), "4x25");
  // Both lists open blank, so a section and a fuse are chosen first; otherwise the blank texts
  // after the new power would prove nothing.
  choose(in<QComboBox>(&w, "InCartuix"), "80");
  in<QLineEdit>(&w, "txtPotenciaTotal")->setText("60");
  EXPECT_EQ(text(w, "txtIntensidadTotal"), "101,89");
  EXPECT_EQ(in<QComboBox>(&w, "cboSeccion")->currentText(), "");
  EXPECT_EQ(in<QComboBox>(&w, "InCartuix")->currentText(), "");
  EXPECT_EQ(in<QComboBox>(&w, "cboSeccion")->itemText(0), "4x25");
  EXPECT_EQ(text(w, "txtDiametroTubo"), "100");
}

// The number after the x gives the neutral and the one after the + the protective section: 3x95+50
// gives 95 and 50. Without a +, or with +0, the protective section repeats the 95. Text without an
// x, a bare 95 or nothing, leaves the neutral blank and the protective at 0.
TEST_F(TotalLoad, TheDesignationGivesTheNeutralAndProtectiveSections) {
  const struct {
    const char *designation, *neutral, *protective;
  } cases[] = {{"3x95+50", "95", "50"}, {"4x95", "95", "95"}, {"4x95+0", "95", "95"},
               {"4X95", "95", "95"},    {"95", "", "0"},      {"", "", "0"}};
  frmCarregaTotal& w = open();
  auto* section = in<QComboBox>(&w, "cboSeccion");
  // One window serves all rows, so a row must also overwrite what the row before it left: 95 after
  // 4X95 has to blank the neutral again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designation);
    section->setEditText(c.designation);
    EXPECT_EQ(text(w, "txtConductNeutre"), c.neutral);
    EXPECT_EQ(text(w, "txtConductProtec"), c.protective);
  }
}

// The drop is always computed with the material the window shows, by every
// handler, and the project saves that material.
TEST_F(TotalLoad, TheDropFollowsTheMaterialShownInEveryHandler) {
  // The test needs this disagreement between project and window: a handler that read the project's
  // material would show 0,4572 where 0,7316 is expected.
  ASSERT_EQ(DatosProyecto.CableCUAL, 1);  // the project holds copper
  frmCarregaTotal& w = open();
  ASSERT_TRUE(in<QRadioButton>(&w, "optAl")->isChecked());
  choose(in<QComboBox>(&w, "cboSeccion"), "4x16");
  in<QLineEdit>(&w, "txtLongitud")->setText("30");
  // 100 · 21850 · 30 / (35 · 16 · 400²) = 0,7316 for aluminium; with 56 in place of 35 the same
  // formula gives copper's 0,4572.
  EXPECT_EQ(text(w, "txtCParcial"), "0,7316");  // length handler: aluminium
  in<QComboBox>(&w, "cboSeccion")->setEditText("4x16");
  EXPECT_EQ(text(w, "txtCParcial"), "0,7316");  // section handler: aluminium
  choose(in<QComboBox>(&w, "cboTipoCable"), "CU");
  EXPECT_TRUE(in<QRadioButton>(&w, "optCU")->isChecked());
  EXPECT_EQ(text(w, "txtCParcial"), "0,4572");
  in<QComboBox>(&w, "cboTipoCable")->setEditText("cu");  // other letters: aluminium
  EXPECT_TRUE(in<QRadioButton>(&w, "optAl")->isChecked());
  EXPECT_EQ(text(w, "txtCParcial"), "0,7316");
  in<QLineEdit>(&w, "txtLongitud")->setText("31");
  EXPECT_EQ(text(w, "txtCParcial"), "0,756");
  boxes.queue(Msg::Yes);
  click(&w, "cmdAceptar");
  // The save replaces the project's 1 with 2, aluminium. The stored drop is the rounded 0,756 of
  // the window, not the longer 0,75597 that the formula gives for 31 m.
  EXPECT_EQ(DatosProyecto.CableCUAL, 2);
  EXPECT_DOUBLE_EQ(DatosProyecto.caigudaparcialtotal, 0.756);
}

// The cable type selects the material its name states: "CU" and the two
// flexible copper cables (class K) copper, the aluminium cable aluminium, any
// other text aluminium; the user may still change the option.  The saved
// drop, and the one the technical report prints, is the copper cable's.
TEST_F(TotalLoad, TheCableTypeSelectsTheMaterialItsNameStates) {
  // The expected material alternates from row to row, so from the second row on the type has to
  // switch the option each time. The typed flag picks the path: edited text, or an entry selected
  // and activated.
  const struct {
    const char* type;
    bool typed;
    bool copper;
    const char* drop;
  } cases[] = {
      {"TOXFREE ZH RZ1 (AS) AL", false, false, "0,7316"},
      {"TOXFREE ZH RZ1-K AS", false, true, "0,4572"},
      {"Alumini", true, false, "0,7316"},
      {"TOXFREE ZH H07Z1-K AS", true, true, "0,4572"},
      {"toxfree zh rz1-k as", true, false, "0,7316"},  // other letters: as any other text
      {"CU", false, true, "0,4572"},
  };
  runState.IdTecnico = 1;
  frmCarregaTotal& w = open();
  choose(in<QComboBox>(&w, "cboSeccion"), "4x16");
  in<QLineEdit>(&w, "txtLongitud")->setText("30");
  auto* type = in<QComboBox>(&w, "cboTipoCable");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    if (c.typed)
      type->setEditText(QString::fromUtf8(c.type));
    else
      choose(type, QString::fromUtf8(c.type));
    EXPECT_EQ(in<QRadioButton>(&w, "optCU")->isChecked(), c.copper);
    EXPECT_EQ(in<QRadioButton>(&w, "optAl")->isChecked(), !c.copper);
    EXPECT_EQ(text(w, "txtCParcial"), c.drop);
  }
  // The user's own choice of the option still holds.
  choose(type, "TOXFREE ZH RZ1-K AS");
  // The cable type keeps its copper name while the option changes, so the drop must follow the
  // option and not the type.
  in<QRadioButton>(&w, "optAl")->click();
  EXPECT_EQ(text(w, "txtCParcial"), "0,7316");
  in<QRadioButton>(&w, "optCU")->click();
  EXPECT_EQ(text(w, "txtCParcial"), "0,4572");

  // Saved after the copper cable is chosen, from aluminium, by its name alone.
  choose(type, "TOXFREE ZH RZ1 (AS) AL");
  // From aluminium the next choice has to change the material; from copper, the saved 1 could be
  // left over from the click on the option above.
  ASSERT_TRUE(in<QRadioButton>(&w, "optAl")->isChecked());
  choose(type, "TOXFREE ZH RZ1-K AS");
  EXPECT_EQ(text(w, "txtCParcial"), "0,4572");
  boxes.queue(Msg::Yes);
  click(&w, "cmdAceptar");
  EXPECT_EQ(DatosProyecto.CableCUAL, 1);
  EXPECT_EQ(DatosProyecto.tipuscabletotal, "TOXFREE ZH RZ1-K AS");
  EXPECT_DOUBLE_EQ(DatosProyecto.caigudaparcialtotal, 0.4572);

  // The technical report of the saved project prints the copper cable's drop.
  ASSERT_EQ(runState.IdVUV, 1);
  QTemporaryDir out;
  produceDocumentSet(runState.IdVUV, out.path());
  const QStringList reports = QDir(out.path()).entryList({"*_Memoria.pdf"}, QDir::Files);
  ASSERT_EQ(reports.size(), 1);
  // Whitespace is removed because the extracted text breaks and pads its lines by the page layout.
  // The stored 0,4572 prints as 0,46%; aluminium's 0,7316 would print as 0,73%.
  const QString report =
      outputOf("pdftotext", {out.filePath(reports[0]), "-"}).remove(QRegularExpression("\\s+"));
  EXPECT_TRUE(report.contains("Caídadetensión0,46%")) << report.toStdString();
  EXPECT_FALSE(report.contains("0,73%"));
  ASSERT_EQ(boxes.shown.size(), 1u);  // only the save question
}

// With copper at 4x16 the limit falls between the first two rows: 98 m gives 100 · 21850 · 98 /
// (56 · 16 · 400²) = 1,4937 and 99 m gives 1,5089. The third row returns to 60 m to see the red
// taken back.
TEST_F(TotalLoad, TheAlarmComparesTheDropWithOneAndAHalfPercent) {
  DatosProyecto.caigudatensiolga = 0.5;  // the class of the general data does not matter
  frmCarregaTotal& w = open();
  in<QRadioButton>(&w, "optCU")->click();
  choose(in<QComboBox>(&w, "cboSeccion"), "4x16");
  const struct {
    const char *length, *drop;
    bool red;
  } cases[] = {{"98", "1,4937", false}, {"99", "1,5089", true}, {"60", "0,9145", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    // Crossing the limit opens this window. Without the unload, the one opened at 99 m would still
    // count as loaded at 60 m.
    FormInstance<frmCaidaTension>::unload();
    in<QLineEdit>(&w, "txtLongitud")->setText(c.length);
    EXPECT_EQ(text(w, "txtCParcial"), c.drop);
    EXPECT_EQ(w.dropLabel()->palette().color(QPalette::WindowText),
              c.red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    EXPECT_EQ(FormInstance<frmCaidaTension>::loaded(), c.red);
  }
}

// The admissible kW are √3 · 400 · 63 = 43,65, √3 · 230 · 63 = 25,10 and, single-phase, 230 · 63 =
// 14,49, rounded to two decimals in the project too. The text of tensioprincipal tells the two 230
// V cases apart, since tensiolga is the same. A blank fuse stores 0 and blanks the field.
TEST_F(TotalLoad, TheFuseGivesTheAdmissiblePowerAtOnce) {
  const struct {
    const char *principal, *fuse;
    double tension;
    qint16 stored;
    double admissible;
    const char* shown;
  } cases[] = {{"400/230", "63", 400, 63, 43.65, "43,65"},
               {"230 Trifàsic", "63", 230, 63, 25.1, "25,10"},
               {"230", "63", 230, 63, 14.49, "14,49"},
               {"", "63", 230, 63, 7.0, "7,00"},  // another main voltage: unchanged
               {"230", "", 230, 0, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.principal);
    FormInstance<frmCarregaTotal>::unload();
    DatosProyecto.tensioprincipal = QString::fromUtf8(c.principal);
    DatosProyecto.tensiolga = c.tension;
    // No formula here gives 7, so this value shows whether an unknown main voltage left the power
    // alone.
    DatosProyecto.maxadmissible = 7;
    frmCarregaTotal& w = open();
    auto* fuse = in<QComboBox>(&w, "InCartuix");
    fuse->setEditText(c.fuse);
    // setEditText does not emit activated, so the signal is sent by hand to stand for the user's
    // pick.
    emit fuse->activated(fuse->currentIndex());
    EXPECT_EQ(DatosProyecto.cgpincartiux, c.stored);
    EXPECT_DOUBLE_EQ(DatosProyecto.maxadmissible, c.admissible);
    EXPECT_EQ(text(w, "txtMaxAdmissible"), c.shown);
    // Cancelling keeps what the fuse wrote.
    click(&w, "cmdCancelar");
    EXPECT_EQ(DatosProyecto.cgpincartiux, c.stored);
  }
}

TEST_F(TotalLoad, AcceptanceChecksAndTheAnswerNo) {
  const struct {
    const char *power, *section, *message;
  } cases[] = {{"", "4x16", "La potencia no puede estar vacía"},
               {"21,85", "95", "Error en la especificación de la sección"}};
  frmCarregaTotal& w = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    boxes.shown.clear();
    // The power goes first because changing it clears the section, which would undo a section
    // written before it.
    in<QLineEdit>(&w, "txtPotenciaTotal")->setText(c.power);
    in<QComboBox>(&w, "cboSeccion")->setEditText(c.section);
    click(&w, "cmdAceptar");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(boxes.shown[0].title, "Error");
    EXPECT_EQ(boxes.shown[0].style, Msg::OkOnly | Msg::Critical);
    EXPECT_TRUE(FormInstance<frmCarregaTotal>::loaded());
  }
  // "No" saves nothing and closes the window.
  boxes.shown.clear();
  // A blank section is accepted where a bare 95 is refused, so the click now gets as far as the
  // save question.
  in<QComboBox>(&w, "cboSeccion")->setEditText("");
  boxes.queue(Msg::No);
  click(&w, "cmdAceptar");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "¿Quiere guardar el proyecto?");
  EXPECT_FALSE(FormInstance<frmCarregaTotal>::loaded());
  EXPECT_EQ(DatosProyecto.potenciatotal, 0);
  // A connection of its own reads the database file: no project row was written and no project
  // number was used up.
  Connection check("total-load-check");
  check.openSqlite(folder.localDatabase());
  EXPECT_EQ(check.scalar("SELECT COUNT(*) FROM DadesVUV").toInt(), 0);
  EXPECT_EQ(check.scalar("SELECT ultimolga FROM NumProyectoVUV").toInt(), 0);
}

TEST_F(TotalLoad, ASimpleProjectSavesNoLineData) {
  runState.projecteinterior = true;
  // Both values are set beforehand to tell two outcomes apart: the save resets the fuse to 0 but
  // leaves the material at 2, although neither material option is checked.
  DatosProyecto.CableCUAL = 2;
  DatosProyecto.cgpincartiux = 40;
  runState.IdTecnico = 1;
  frmCarregaTotal& w = open();
  EXPECT_EQ(w.windowTitle(), "Carga Total");
  for (const char* name :
       {"txtLongitud", "txtConductProtec", "txtConductNeutre", "txtTensionNomialA"})
    EXPECT_EQ(text(w, name), "") << name;
  for (const char* name : {"optCU", "optAl", "optSiEncastat", "optNoEncastat", "optNueva"})
    EXPECT_FALSE(in<QRadioButton>(&w, name)->isChecked()) << name;
  EXPECT_FALSE(in<QLineEdit>(&w, "txtPotenciaTotal")->isEnabled());
  EXPECT_FALSE(in<QComboBox>(&w, "cboSeccion")->isEnabled());
  EXPECT_TRUE(in<QLineEdit>(&w, "txtFechaVUV")->isEnabled());
  EXPECT_TRUE(in<QLineEdit>(&w, "txtPotenciaOriginal")->isEnabled());
  boxes.queue(Msg::Yes);
  click(&w, "cmdAceptar");
  const ProjectData& p = DatosProyecto;
  EXPECT_EQ(p.secciototal, "");
  EXPECT_EQ(p.longituttotal, 0);
  // With none of the options checked, the save stores -1 for the choice of tube and of
  // installation, which keeps "not chosen" distinct from a real index.
  EXPECT_EQ(p.sensetubprotectortotal, -1);
  EXPECT_EQ(p.tipusinstalacio, -1);
  EXPECT_EQ(p.cgpincartiux, 0);
  EXPECT_EQ(p.maxadmissible, 0);
  EXPECT_EQ(p.CableCUAL, 2);
  EXPECT_EQ(p.numcarnet, "B-1001");
  EXPECT_EQ(p.compañia, "ELÈCTRICA DEL CAMP");
  EXPECT_EQ(runState.IdVUV, 1);
  EXPECT_FALSE(runState.NuevoProyecto);

  // A later save of the same project rewrites project 1: no second copy.
  DatosProyecto.observacions.clear();
  frmCarregaTotal& again = open();
  in<QLineEdit>(&again, "txtPotenciaOriginal")->setText("12,5");
  boxes.queue(Msg::Yes);
  click(&again, "cmdAceptar");
  Connection check("simple-check");
  check.openSqlite(folder.localDatabase());
  // Still one row and last number 1, so the second save reused the id that the first one set; the
  // new 12,5 shows that it did write.
  EXPECT_EQ(check.scalar("SELECT COUNT(*) FROM DadesVUV").toInt(), 1);
  EXPECT_EQ(check.scalar("SELECT ultimolga FROM NumProyectoVUV").toInt(), 1);
  EXPECT_EQ(check.scalar("SELECT potenciaoriginal FROM DadesVUV2 WHERE idlga = 1").toDouble(),
            12.5);
}

}  // namespace
