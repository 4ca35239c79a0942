/*
 * Drives the general-data window as a user would: fields are filled by object name, a button is
 * clicked, and the outcome is read from the shared DatosProyecto and runState and from the message
 * boxes collected in boxes.shown. The window is opened either directly with showFrmMain or through
 * the board's "cmdCarregaTotal" button, which disables the board until the window is accepted or
 * cancelled. Because project, run state and boxes outlast a single window, the tests set them
 * before opening it and empty boxes.shown before counting messages.
 */
#include "SequenceFixture.h"

#include "editor/frmVuvInicial.h"

namespace {

class GeneralData : public SequenceTest {
 protected:
  // The application is started first, then the run is marked as a new project and the project data
  // is initialised. The boxes are emptied last, so a test sees only the messages its own steps
  // cause.
  void SetUp() override {
    SequenceTest::SetUp();
    start();
    runState.NuevoProyecto = true;
    InicializarProyecto();
    boxes.shown.clear();
  }
  frmMain& open() {
    showFrmMain();
    return FormInstance<frmMain>::get();
  }
  // Takes the counts in the order of the refusal table: common services, car parks, commercial
  // premises, industrial premises, dwellings. The total is not written here, since the window
  // works it out from these fields.
  static void counts(frmMain& w, const char* sc, const char* p, const char* lc, const char* li,
                     const char* v) {
    in<QLineEdit>(&w, "txtNumServiciosComunes")->setText(sc);
    in<QLineEdit>(&w, "txtNumParkings")->setText(p);
    in<QLineEdit>(&w, "txtNumLocalesComerciales")->setText(lc);
    in<QLineEdit>(&w, "txtNumLocalesIndustriales")->setText(li);
    in<QLineEdit>(&w, "txtNumViviendas")->setText(v);
  }
};

TEST_F(GeneralData, ANewProjectOpensWithTheOnePercentClassAndZeroCounts) {
  DatosProyecto.caigudatensiolga = 0.5;  // a new project checks 1 % whatever it holds
  frmMain& w = open();
  EXPECT_EQ(w.windowTitle(), "VUV");
  EXPECT_TRUE(in<QRadioButton>(&w, "Option5")->isChecked());
  EXPECT_FALSE(in<QRadioButton>(&w, "Option4")->isChecked());
  for (const char* name : {"txtNumServiciosComunes", "txtNumParkings", "txtNumLocalesComerciales",
                           "txtNumLocalesIndustriales", "txtNumViviendas", "txtTotalContadores"})
    EXPECT_EQ(in<QLineEdit>(&w, name)->text(), "0") << name;
  for (const char* name :
       {"cboTipoContadores", "cboEmplazaContadores", "cboSituaContadores", "cboTipoAcometida"})
    EXPECT_EQ(in<QComboBox>(&w, name)->currentText(), "") << name;
  EXPECT_EQ(in<QComboBox>(&w, "cboEmplazaContadores")->count(), 5);
  // The main window stays disabled for as long as the general data is open.
  EXPECT_FALSE(FormInstance<MDIfrmMenu>::get().isEnabled());

  // An emptied count is "0" again; the total follows and turns red over 54.
  auto* total = in<QLineEdit>(&w, "txtTotalContadores");
  // 4 + 1 + 0 + 10 + 40 = 55, one over the maximum of 54, although each count is within its own
  // limit.
  counts(w, "4", "1", "0", "10", "40");
  EXPECT_EQ(total->text(), "55");
  EXPECT_EQ(total->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(total->palette().color(QPalette::Text), QColor(255, 255, 255));
  // Emptying the field takes away its 1, so the total falls from 55 to 54. That is still allowed,
  // and the normal background must come back.
  in<QLineEdit>(&w, "txtNumParkings")->setText("");
  EXPECT_EQ(in<QLineEdit>(&w, "txtNumParkings")->text(), "0");
  EXPECT_EQ(total->text(), "54");
  EXPECT_EQ(total->palette().color(QPalette::Base), QColor(255, 255, 192));
}

TEST_F(GeneralData, EachRefusalHasItsMessageAndLeavesTheInput) {
  // The first five rows each break one count's own limit by one: 5 services, 3 car parks, 21
  // commercial premises, 11 industrial premises, 41 dwellings. The last two pass those limits and
  // fail on the total, with 0 below the minimum of 1 and 55 above the maximum of 54.
  const struct {
    const char *sc, *p, *lc, *li, *v;
    const char* message;
  } cases[] = {
      {"5", "0", "0", "0", "1", "El número de servicios comunes no es correcto"},
      {"0", "3", "0", "0", "1", "El número de parkings no es correcto"},
      {"0", "0", "21", "0", "1", "El número de locales comerciales no es correcto"},
      {"0", "0", "0", "11", "1", "El número de locales industriales no es correcto"},
      {"0", "0", "0", "0", "41", "El número de viviendes no es correcto"},
      {"0", "0", "0", "0", "0", "Error en configuración contadores (máximo 54, mínimo 1)."},
      {"4", "1", "0", "10", "40", "Error en configuración contadores (máximo 54, mínimo 1)."},
  };
  // One window serves all the rows, which works only because a refusal leaves it open.
  frmMain& w = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    boxes.shown.clear();
    counts(w, c.sc, c.p, c.lc, c.li, c.v);
    // A class is chosen so that the counts are the only thing left to refuse. Its value, 0, is
    // what the check after the loop finds stored.
    in<QRadioButton>(&w, "Option6")->click();
    click(&w, "cmdAceptar");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(boxes.shown[0].title, "Error");
    EXPECT_EQ(boxes.shown[0].style, Msg::OkOnly | Msg::Critical);
    EXPECT_TRUE(FormInstance<frmMain>::loaded());
    EXPECT_EQ(in<QLineEdit>(&w, "txtNumViviendas")->text(), c.v);
    // A refused total must not reach the run state, which keeps the 0 of the new project.
    EXPECT_EQ(runState.TotalContadores, 0);
  }
  // The class is stored before the counts are checked, and stays.
  EXPECT_EQ(DatosProyecto.caigudatensiolga, 0);

  // Without a class chosen.
  boxes.shown.clear();
  for (const char* name : {"Option4", "Option5", "Option6"})
    in<QRadioButton>(&w, name)->setChecked(false);
  // A single dwelling is a valid configuration, so the one message left to expect is about the
  // missing class.
  counts(w, "0", "0", "0", "0", "1");
  click(&w, "cmdAceptar");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Seleccione el tipo de concentración de los contadores");
  EXPECT_EQ(boxes.shown[0].title, "Error");
}

TEST_F(GeneralData, CountsBelowTheCompleteRecordsAreSetBackFromTheBoard) {
  // Three complete dwellings on the board.
  for (int i = 0; i < 3; ++i) {
    DatosProyecto.DescripcioV[i] = QString("Pis %1").arg(i);
    DatosProyecto.LongitudV[i] = 10;
    DatosProyecto.TablaContadores[i][0] = MeterDwelling;
    DatosProyecto.TablaContadores[i][1] = static_cast<qint16>(i);
  }
  // The dwelling count and the total are set by hand to agree with the three records filled in
  // above.
  DatosProyecto.maxvivendas = 3;
  runState.TotalContadores = 3;
  showFrmVuvInicial();
  frmVuvInicial& board = FormInstance<frmVuvInicial>::get();
  boxes.shown.clear();  // the board's own load reports the logo files this folder lacks
  in<QPushButton>(&board, "cmdCarregaTotal")->click();
  frmMain& w = FormInstance<frmMain>::get();
  EXPECT_FALSE(board.isEnabled());
  EXPECT_EQ(in<QLineEdit>(&w, "txtNumViviendas")->text(), "3");
  // Two is fewer than the three complete records, so accepting must be refused and both the count
  // and the total put back to 3.
  in<QLineEdit>(&w, "txtNumViviendas")->setText("2");
  click(&w, "cmdAceptar");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Para eliminar contadores utilice las papeleras");
  EXPECT_EQ(boxes.shown[0].title, "Atención");
  EXPECT_EQ(in<QLineEdit>(&w, "txtNumViviendas")->text(), "3");
  EXPECT_EQ(in<QLineEdit>(&w, "txtTotalContadores")->text(), "3");

  // Adding two car parks from the board: the board is enabled and repainted.
  in<QLineEdit>(&w, "txtNumParkings")->setText("2");
  // The spaces around this text and the next one are there to show that both are stored trimmed.
  in<QLineEdit>(&w, "txtEtiqueta")->setText("  Bloc C ");
  in<QComboBox>(&w, "cboTipoAcometida")->setEditText(" Soterrada ");
  click(&w, "cmdAceptar");
  EXPECT_FALSE(FormInstance<frmMain>::loaded());
  EXPECT_TRUE(board.isEnabled());
  // Three dwellings and two car parks.
  EXPECT_EQ(runState.TotalContadores, 5);
  EXPECT_EQ(DatosProyecto.maxparkings, 2);
  EXPECT_EQ(DatosProyecto.etiquetalga, "Bloc C");
  EXPECT_EQ(DatosProyecto.tipusescomesa, "Soterrada");
  // Nobody chose a class here: 1 comes from "Option5", which the first opening of a new project
  // checks by itself.
  EXPECT_EQ(DatosProyecto.caigudatensiolga, 1);
  EXPECT_FALSE(FormInstance<MDIfrmMenu>::get().isEnabled());  // the board is still open

  // Cancelling from the board changes nothing and returns to it.
  in<QPushButton>(&board, "cmdCarregaTotal")->click();
  frmMain& again = FormInstance<frmMain>::get();
  in<QLineEdit>(&again, "txtNumViviendas")->setText("9");
  click(&again, "cmdCancelar");
  EXPECT_EQ(DatosProyecto.maxvivendas, 3);
  EXPECT_EQ(runState.TotalContadores, 5);
  EXPECT_TRUE(board.isEnabled());
  // The one box is still the earlier refusal; neither the accepted change nor the cancel added
  // another.
  EXPECT_EQ(boxes.shown.size(), 1u);
}

// Only the first opening of a new project starts at "Varios Puntos": the
// board's "CARGA TOTAL" opens the window again with the class chosen, until
// the next new project.
TEST_F(GeneralData, ReopeningANewProjectsGeneralDataShowsTheClassChosen) {
  // The class each option stores: 0.5 for "Option4", 0 for "Option6" and 1 for "Option5", which is
  // also the one preselected.
  const struct {
    const char* option;
    double stored;
  } cases[] = {{"Option4", 0.5}, {"Option6", 0}, {"Option5", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // Windows left from the previous case are closed before the project is reset, so that the
    // opening below counts as the first of a new project.
    unloadEditorWindows();
    runState.NuevoProyecto = true;
    InicializarProyecto();
    // The starting value differs from the expected one in each case: 0 where 0.5 is chosen, 0.5
    // where 0 or 1 is. A match after accepting can therefore come only from the window.
    DatosProyecto.caigudatensiolga = c.stored == 0.5 ? 0 : 0.5;  // not what is chosen
    frmMain& first = open();
    ASSERT_TRUE(in<QRadioButton>(&first, "Option5")->isChecked());
    in<QRadioButton>(&first, c.option)->click();
    counts(first, "0", "0", "0", "0", "2");
    click(&first, "cmdAceptar");
    // Accepting a new project's general data leads on to the board, from which the window is
    // reopened below.
    ASSERT_TRUE(FormInstance<frmVuvInicial>::loaded());
    EXPECT_EQ(DatosProyecto.caigudatensiolga, c.stored);
    boxes.shown.clear();  // the board's own load reports the logo files this folder lacks

    // Twice from the board, accepted and cancelled: the class stays.
    for (const char* button : {"cmdAceptar", "cmdCancelar"}) {
      in<QPushButton>(&FormInstance<frmVuvInicial>::get(), "cmdCarregaTotal")->click();
      frmMain& again = FormInstance<frmMain>::get();
      for (const char* name : {"Option4", "Option5", "Option6"})
        EXPECT_EQ(in<QRadioButton>(&again, name)->isChecked(), QString(name) == c.option)
            << button << " " << name;
      click(&again, button);
      EXPECT_FALSE(FormInstance<frmMain>::loaded());
      EXPECT_EQ(DatosProyecto.caigudatensiolga, c.stored);
    }
    EXPECT_TRUE(boxes.shown.empty());
  }
}

TEST_F(GeneralData, ASimpleProjectCannotTakeCommonServices) {
  // Has to be set before the window opens, as the field's state is checked straight after opening.
  // Only the common services are locked; dwellings can still be entered.
  runState.projecteinterior = true;
  frmMain& w = open();
  EXPECT_FALSE(in<QLineEdit>(&w, "txtNumServiciosComunes")->isEnabled());
  EXPECT_TRUE(in<QLineEdit>(&w, "txtNumViviendas")->isEnabled());
}

}  // namespace
