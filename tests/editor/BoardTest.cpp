// The dwelling and common-services editors opened from the meter board:
// what the board shows after each acceptance and cancel.

#include <QRadioButton>

#include "../branches/dwellings/EditorDriver.h"
#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "editor/frmTipoContador.h"
#include "editor/frmVuvInicial.h"
#include "editorkit/MeterBoard.h"
#include "editorkit/frmCaidaTension.h"
#include "frame/Connections.h"

using namespace editor_driver;

namespace {

// Entries of the Monofasica list. The tests pick them by their text, so accents and spelling must
// match the list's own.
const QString kMono = QStringLiteral("Monofásica");
const QString kTri = QStringLiteral("Trifásica");

// Sets up a board with four positions in use and takes it from a click to an open editor. The
// tests then fill the editor, accept or cancel, and compare three places that must agree: the
// board's model, the records in DatosProyecto and the row counters in runState.
class BoardAndEditors : public ::testing::Test {
 protected:
  // The project state is reset before the limits are set, or the reset would wipe them, and the
  // board is created after both. One common service and three dwellings make up the total of four,
  // so positions 0 to 3 are in use.
  void SetUp() override {
    ConexionLocal().openSqlite(folder.localDatabase());
    resetProjectState();
    DatosProyecto.caigudatensiolga = 0.5;
    DatosProyecto.maxserveiscomuns = 1;
    DatosProyecto.maxvivendas = 3;
    runState.TotalContadores = 4;
    board = &FormInstance<frmVuvInicial>::get();
    board->show();
    board->MarcarPasoCorrecto(Paso::Tierra);  // unlocks position 0
  }
  // The editors and the choice go before the board they were opened from. The state is reset last,
  // after settle(), so that anything the closing forms still do cannot leak into the next test.
  void TearDown() override {
    FormInstance<frmVuvViviendas>::unload();
    FormInstance<frmVuvServiciosComunes>::unload();
    FormInstance<frmTipoContador>::unload();
    FormInstance<frmCaidaTension>::unload();
    FormInstance<frmVuvInicial>::unload();
    settle();
    resetProjectState();
  }

  const MeterBoardModel::Position& position(int i) const { return board->model().positions[i]; }

  // A click on a board position, then the class and "Añadir" or "Modificar"
  // in the supply-class choice.
  void openFrom(int at, int supplyClass) {
    // A fatal assertion in a helper ends only the helper, not the test. That is why the tests
    // check the editor for null before they use it.
    ASSERT_TRUE(position(at).enabled) << "position " << at << " locked";
    board->cmdCONTADORS_Click(at);
    frmTipoContador* choice = FormInstance<frmTipoContador>::ifLoaded();
    ASSERT_NE(choice, nullptr);
    auto* option = control<QRadioButton>(choice, QStringLiteral("Option%1").arg(supplyClass));
    option->setChecked(true);
    // The click on the position has already set ContadorConDatos: a position with a record offers
    // the modify button, an empty one the add button.
    if (runState.ContadorConDatos)
      click(control<QPushButton>(choice, "cmdModificar"));
    else
      click(control<QPushButton>(choice, "cmdAñadir"));
    settle();
  }

  // Null when the editor is not open. Asking this way does not create the form, so the tests can
  // also use it to check that an editor has closed.
  frmVuvViviendas* dwelling() { return FormInstance<frmVuvViviendas>::ifLoaded(); }
  frmVuvServiciosComunes* common() { return FormInstance<frmVuvServiciosComunes>::ifLoaded(); }

  // Line edits are the default type; lists, labels and buttons have to be named by the caller.
  template <class T = QLineEdit>
  T* in(QWidget* editor, const char* name) {
    return control<T>(editor, QString::fromUtf8(name));
  }

  // A dwelling entered through its editor: protection, length, description.
  void enterDwelling(const QString& description, const QString& rating = "25",
                     const QString& length = "20") {
    // Fills the form but leaves it open, so the caller decides between accepting and cancelling.
    // The designation is not touched here; a test that needs a certain one sets it afterwards.
    frmVuvViviendas* w = dwelling();
    ASSERT_NE(w, nullptr);
    pick(in<QComboBox>(w, "TensionLinea"), "230");
    pick(in<QComboBox>(w, "Monofasica"), kMono);
    pick(in<QComboBox>(w, "IGA"), rating);
    in(w, "Longitud")->setText(length);
    in(w, "V1(0)")->setText(description);
  }

  // True for as long as the window exists, not only when it has just appeared. A test must unload
  // it before it can see whether a later step opens it again.
  bool limitsShown() const { return FormInstance<frmCaidaTension>::loaded(); }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  // Takes the place of the real message boxes, so a refused acceptance is recorded instead of
  // waiting for a user.
  ScriptedBoxes boxes;
  // Not owned by the fixture: FormInstance holds the form, and TearDown unloads it there.
  frmVuvInicial* board = nullptr;
};

TEST_F(BoardAndEditors, AddingDwellingsMarksEachPositionAndUnlocksTheNext) {
  openFrom(0, MeterDwelling);
  ASSERT_NE(dwelling(), nullptr);
  // The board stays disabled while an editor is open, so a second position cannot be opened
  // meanwhile.
  EXPECT_FALSE(board->isEnabled());
  EXPECT_EQ(position(0).boardState, BoardButtonState::Editing);
  enterDwelling("1º 1ª");
  click(in<QPushButton>(dwelling(), "cmdAceptar"));
  settle();
  EXPECT_EQ(dwelling(), nullptr);
  EXPECT_TRUE(board->isEnabled());
  EXPECT_EQ(position(0).boardState, BoardButtonState::Done);
  EXPECT_TRUE(position(0).trashVisible);
  EXPECT_EQ(position(0).label, "1º 1ª");
  EXPECT_TRUE(position(1).enabled);
  // Element 0 of a position's entry is its supply class and element 1 the row of its record within
  // that class.
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], MeterDwelling);
  EXPECT_EQ(DatosProyecto.TablaContadores[0][1], 0);
  // IndiceFilaV is the next free dwelling row, and therefore also the number of dwellings entered.
  EXPECT_EQ(runState.IndiceFilaV, 1);

  // An empty description: the record holds "." and the label stays empty.
  openFrom(1, MeterDwelling);
  enterDwelling("");
  click(in<QPushButton>(dwelling(), "cmdAceptar"));
  settle();
  EXPECT_EQ(position(1).label, "");
  EXPECT_EQ(DatosProyecto.DescripcioV[1], ".");
  EXPECT_EQ(DatosProyecto.TablaContadores[1][1], 1);
  EXPECT_EQ(runState.IndiceFilaV, 2);

  // A repaint shows the description as the record holds it.
  board->Inicialitzar_Comptadors();
  EXPECT_EQ(position(1).label, ".");
  EXPECT_EQ(position(1).boardState, BoardButtonState::Done);
}

// Three dwellings and one common service fill all four positions, so the last acceptance has no
// further position to open.
TEST_F(BoardAndEditors, TheLastPositionInUseUnlocksNothing) {
  for (int i = 0; i < 3; ++i) {
    openFrom(i, MeterDwelling);
    enterDwelling(QStringLiteral("V%1").arg(i));
    click(in<QPushButton>(dwelling(), "cmdAceptar"));
    settle();
  }
  openFrom(3, MeterCommonServices);
  frmVuvServiciosComunes* w = common();
  ASSERT_NE(w, nullptr);
  in(w, "PotPrev(0)")->setText("5");
  pick(in<QComboBox>(w, "TensionLineaVUV"), "400");
  pick(in<QComboBox>(w, "Monofasica"), kTri);
  pick(in<QComboBox>(w, "ICPM"), "16");
  in(w, "Longitud")->setText("10");
  click(in<QPushButton>(w, "cmdAceptar"));
  settle();
  EXPECT_EQ(position(3).boardState, BoardButtonState::Done);
  // The model has a position 4, but it lies beyond TotalContadores and must stay locked.
  EXPECT_FALSE(position(4).enabled);
  // Each class counts its own rows: this is row 0 of the common services, although it sits at
  // position 3.
  EXPECT_EQ(runState.IndiceFilaSC, 1);
  EXPECT_EQ(DatosProyecto.TablaContadores[3][0], MeterCommonServices);
}

TEST_F(BoardAndEditors, ARefusedAcceptanceLeavesThePositionBeingEdited) {
  openFrom(0, MeterDwelling);
  // A length of 00 is not an empty text, but it amounts to zero and is refused with the message
  // for an empty one.
  enterDwelling("1º 1ª", "25", "00");
  click(in<QPushButton>(dwelling(), "cmdAceptar"));
  settle();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "La longitud no puede estar vacía");
  EXPECT_NE(dwelling(), nullptr);
  EXPECT_FALSE(board->isEnabled());
  EXPECT_EQ(position(0).boardState, BoardButtonState::Editing);
  // The refusal comes before anything is stored, so the record still holds its initial 0.
  EXPECT_EQ(DatosProyecto.LongitudV[0], 0);
}

TEST_F(BoardAndEditors, CancellingAnAdditionEmptiesThePosition) {
  openFrom(0, MeterDwelling);
  enterDwelling("1º 1ª");
  click(in<QPushButton>(dwelling(), "cmdCancelar"));
  settle();
  EXPECT_EQ(dwelling(), nullptr);
  EXPECT_TRUE(board->isEnabled());
  EXPECT_EQ(position(0).boardState, BoardButtonState::Blank);
  EXPECT_FALSE(position(0).trashVisible);
  // Only an acceptance unlocks the next position; opening and cancelling an editor does not.
  EXPECT_FALSE(position(1).enabled);
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], MeterEmpty);
  EXPECT_EQ(DatosProyecto.LongitudV[0], 0);
  EXPECT_EQ(DatosProyecto.DescripcioV[0], "");
  // The counter did not move, so the cancelled addition leaves no hole among the rows.
  EXPECT_EQ(runState.IndiceFilaV, 0);
  // The next addition takes the same row.
  openFrom(0, MeterDwelling);
  enterDwelling("1º 1ª");
  click(in<QPushButton>(dwelling(), "cmdAceptar"));
  settle();
  EXPECT_EQ(DatosProyecto.TablaContadores[0][1], 0);
  EXPECT_EQ(DatosProyecto.DescripcioV[0], "1º 1ª");
}

TEST_F(BoardAndEditors, ModifyingRewritesItsRowAndTheNextAdditionTakesTheFreeRow) {
  for (int i = 0; i < 2; ++i) {
    openFrom(i, MeterDwelling);
    enterDwelling(QStringLiteral("V%1").arg(i));
    click(in<QPushButton>(dwelling(), "cmdAceptar"));
    settle();
  }
  // Modify the first dwelling.
  openFrom(0, MeterDwelling);
  frmVuvViviendas* w = dwelling();
  ASSERT_NE(w, nullptr);
  // The title is how the tests tell a modification from an addition; both use the same form.
  EXPECT_EQ(w->windowTitle(), "Viviendas Modificación");
  EXPECT_EQ(in(w, "V1(0)")->text(), "V0");
  in(w, "V1(0)")->setText("Bajo");
  in(w, "Longitud")->setText("33");
  click(in<QPushButton>(w, "cmdAceptar"));
  settle();
  EXPECT_EQ(DatosProyecto.DescripcioV[0], "Bajo");
  EXPECT_EQ(DatosProyecto.LongitudV[0], 33);
  EXPECT_EQ(DatosProyecto.DescripcioV[1], "V1");
  // The neighbouring record keeps the default length of enterDwelling, which shows that only row 0
  // was rewritten.
  EXPECT_EQ(DatosProyecto.LongitudV[1], 20);
  // A modification takes no new row: with rows 0 and 1 in use, the next free one is still 2.
  EXPECT_EQ(runState.IndiceFilaV, 2);
  EXPECT_EQ(position(0).boardState, BoardButtonState::Done);
  EXPECT_EQ(position(0).label, "Bajo");

  // Cancelling a modification keeps the record and the position done.
  openFrom(1, MeterDwelling);
  in(dwelling(), "V1(0)")->setText("cambiado");
  click(in<QPushButton>(dwelling(), "cmdCancelar"));
  settle();
  EXPECT_EQ(position(1).boardState, BoardButtonState::Done);
  EXPECT_TRUE(position(1).trashVisible);
  EXPECT_EQ(DatosProyecto.DescripcioV[1], "V1");
  EXPECT_EQ(DatosProyecto.TablaContadores[1][0], MeterDwelling);
  EXPECT_EQ(runState.IndiceFilaV, 2);

  // The third dwelling lands in row 2.
  openFrom(2, MeterDwelling);
  // After a modification, opening an empty position must start a plain addition and not carry the
  // earlier mode over.
  EXPECT_FALSE(dwelling()->windowTitle().contains("Modificación"));
  enterDwelling("V2");
  click(in<QPushButton>(dwelling(), "cmdAceptar"));
  settle();
  EXPECT_EQ(DatosProyecto.TablaContadores[2][1], 2);
  EXPECT_EQ(DatosProyecto.DescripcioV[2], "V2");
  EXPECT_EQ(runState.IndiceFilaV, 3);
}

// AvisoCaidaTension is the arming. A changed length, leaving the designation or picking one from
// the list sets it; typing a designation clears it. A calculation over the limit opens the window
// only while it is set, and then clears it, so one action gives one window. The label turns red
// whether it is set or not.
TEST_F(BoardAndEditors, TheLimitsWindowShowsOncePerArming) {
  openFrom(0, MeterDwelling);
  frmVuvViviendas* w = dwelling();
  pick(in<QComboBox>(w, "TensionLinea"), "230");
  pick(in<QComboBox>(w, "Monofasica"), kMono);
  pick(in<QComboBox>(w, "IGA"), "25");
  // Typing a designation disarms the warning: no window while typing.
  for (const char* typed : {"2", "2x", "2x6"}) in<QComboBox>(w, "cboSeccion")->setEditText(typed);
  EXPECT_FALSE(limitsShown());
  // 5,75 kW over 30 m with 6 mm²: 1,94, over every limit.  The length's
  // change arms the warning: one window.
  in(w, "Longitud")->setText("30");
  EXPECT_EQ(in(w, "CParcial")->text(), "1,94");
  EXPECT_TRUE(isRed(in<QLabel>(w, "lbCParcial")));
  EXPECT_TRUE(limitsShown());
  EXPECT_FALSE(runState.AvisoCaidaTension);
  // The window is closed after each showing, so that the next check reports a new one and not this
  // one.
  FormInstance<frmCaidaTension>::unload();
  // More calculations over the limit without an arming show nothing.
  leave(in(w, "Longitud"));
  in<QComboBox>(w, "cboSeccion")->setEditText("2x6+6");
  // The section is still 6 mm², so the drop stays over the limit and the label red. Leaving an
  // unchanged length does not arm the warning, unlike leaving the designation.
  EXPECT_FALSE(limitsShown());
  EXPECT_TRUE(isRed(in<QLabel>(w, "lbCParcial")));
  // Leaving the designation arms it again, even unchanged.
  leave(in<QComboBox>(w, "cboSeccion"));
  EXPECT_TRUE(limitsShown());
  FormInstance<frmCaidaTension>::unload();
  // Picking a designation from the list arms it as well.
  pick(in<QComboBox>(w, "cboSeccion"), "2x6+6TT");
  EXPECT_TRUE(limitsShown());
  FormInstance<frmCaidaTension>::unload();
  // Writing a field with the text it already holds is no change: the
  // length's handler does not run, so nothing arms the warning.
  in(w, "Longitud")->setText("30");
  EXPECT_FALSE(runState.AvisoCaidaTension);
  EXPECT_FALSE(limitsShown());
  // Back within the limit: black, no window.
  in<QComboBox>(w, "cboSeccion")->setEditText("2x16");
  in(w, "Longitud")->setText("10");
  // The drop grows with the length and shrinks with the section: 1,94 x 10/30 x 6/16 is about
  // 0,24.
  EXPECT_EQ(in(w, "CParcial")->text(), "0,24");
  EXPECT_FALSE(isRed(in<QLabel>(w, "lbCParcial")));
  // The new length armed the warning, but a drop within the limit gives it nothing to show.
  EXPECT_FALSE(limitsShown());
  // The window outlives the editor.
  in(w, "Longitud")->setText("90");
  // Nine times the length with the same section gives about 2,18, over the limit again.
  EXPECT_TRUE(limitsShown());
  click(in<QPushButton>(w, "cmdAceptar"));
  settle();
  // Closing the editor does not take the window with it, which is why TearDown unloads it
  // separately.
  EXPECT_TRUE(limitsShown());
}

TEST_F(BoardAndEditors, AStoredRecordOverItsLimitOpensRedWithTheWindowOnce) {
  openFrom(0, MeterDwelling);
  enterDwelling("1º 1ª", "25", "30");
  // Set after the length, so the stored record combines 30 m with 6 mm² and its drop is the 1,94
  // checked below.
  in<QComboBox>(dwelling(), "cboSeccion")->setEditText("2x6");
  click(in<QPushButton>(dwelling(), "cmdAceptar"));
  settle();
  FormInstance<frmCaidaTension>::unload();
  // With the window gone and the warning disarmed, whatever shows next can only come from opening
  // the stored record.
  runState.AvisoCaidaTension = false;

  openFrom(0, MeterDwelling);
  frmVuvViviendas* w = dwelling();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(isRed(in<QLabel>(w, "lbCParcial")));
  EXPECT_TRUE(limitsShown());
  EXPECT_EQ(in(w, "CParcial")->text(), "1,94");
  // Opening the record armed the warning and the window used it up, so further calculations do not
  // bring up a second one.
  EXPECT_FALSE(runState.AvisoCaidaTension);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives the common-services test a suite name of its own.
class CommonServicesOnTheBoard : public BoardAndEditors {};

TEST_F(CommonServicesOnTheBoard, AddModifyAndCancel) {
  openFrom(0, MeterCommonServices);
  frmVuvServiciosComunes* w = common();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(board->isEnabled());
  // Entered in kilowatts: the 2 here comes back as 2000 W when the record is opened again.
  in(w, "PotPrev(3)")->setText("2");
  pick(in<QComboBox>(w, "TensionLineaVUV"), "230");
  pick(in<QComboBox>(w, "Monofasica"), kMono);
  pick(in<QComboBox>(w, "ICPM"), "10");
  in(w, "Longitud")->setText("8");
  click(in<QPushButton>(w, "cmdAceptar"));
  settle();
  // An empty description: "." in the record, an empty label on the board.
  EXPECT_EQ(position(0).boardState, BoardButtonState::Done);
  EXPECT_EQ(position(0).label, "");
  EXPECT_EQ(DatosProyecto.DescripcioSC[0], ".");
  EXPECT_TRUE(position(1).enabled);
  // The common services have a counter of their own, which goes up once for this addition and
  // stays at 1 through the modification and the cancel below.
  EXPECT_EQ(runState.IndiceFilaSC, 1);

  // Modify: the stored record is shown and rewritten in its row.
  openFrom(0, MeterCommonServices);
  w = common();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Servicios Comunes Modificación");
  EXPECT_EQ(in(w, "C1(0)")->text(), "2000");
  // The current follows from the power and the voltage: 2000 W / 230 V = 8,696, shown with one
  // decimal as 8,7.
  EXPECT_EQ(in(w, "C1(1)")->text(), "8,7");
  // C1(3) holds the description, which the first acceptance left empty and stored as a full stop.
  in(w, "C1(3)")->setText("Alumbrado escalera");
  click(in<QPushButton>(w, "cmdAceptar"));
  settle();
  EXPECT_EQ(DatosProyecto.DescripcioSC[0], "Alumbrado escalera");
  EXPECT_EQ(position(0).label, "Alumbrado escalera");
  EXPECT_EQ(runState.IndiceFilaSC, 1);

  // Cancel a modification: nothing changes.
  openFrom(0, MeterCommonServices);
  in(common(), "PotPrev(0)")->setText("9");
  click(in<QPushButton>(common(), "cmdCancelar"));
  settle();
  EXPECT_EQ(common(), nullptr);
  EXPECT_TRUE(board->isEnabled());
  EXPECT_EQ(position(0).boardState, BoardButtonState::Done);
  EXPECT_TRUE(position(0).trashVisible);
  // The 9 typed before cancelling reaches neither the total power nor the single forecast: the
  // editor writes to the record only when accepted.
  EXPECT_DOUBLE_EQ(DatosProyecto.WattsSC[0], 2000);
  EXPECT_DOUBLE_EQ(DatosProyecto.PrevAscSC[0], 0);
  EXPECT_EQ(runState.IndiceFilaSC, 1);
}

}  // namespace
