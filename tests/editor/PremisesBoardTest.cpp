// The area-based editors opened from the meter board: rows, marks, cancels.

#include <QRadioButton>

#include "../branches/premises/PremisesFixture.h"
#include "editor/frmTipoContador.h"
#include "editor/frmVuvInicial.h"
#include "editorkit/MeterBoard.h"

using namespace premises_test;

namespace {

// Runs the premises editors from a real board, so that an accept or cancel in an editor is seen
// both in the project lists and on the position it came from. Tests open an editor with openFrom,
// fill it, and then read the board's model.
class PremisesOnTheBoard : public PremisesFixture {
 protected:
  void SetUp() override {
    PremisesFixture::SetUp();
    DatosProyecto.maxlocalscomercials = 4;
    DatosProyecto.maxparkings = 2;
    DatosProyecto.maxlocalsindustrials = 1;
    runState.TotalContadores = 6;
    // The counts above are set first because the board opens on them.
    board = &FormInstance<frmVuvInicial>::get();
    board->show();
    board->MarcarPasoCorrecto(Paso::Tierra);  // unlocks position 0
  }
  void TearDown() override {
    // The board goes last, as the choice and the editors act on it.
    FormInstance<frmTipoContador>::unload();
    PremisesFixture::TearDown();
    FormInstance<frmVuvInicial>::unload();
    settle();
  }

  // Returns a reference into the live model, so each call sees the current state of the position.
  const MeterBoardModel::Position& position(int i) const { return board->model().positions[i]; }

  // A click on a board position, then the class and "Añadir" or "Modificar".
  void openFrom(int at, const Member& m) {
    // The click handler is called directly, which would bypass a disabled button; the lock is
    // therefore checked by hand.
    ASSERT_TRUE(position(at).enabled) << "position " << at << " locked";
    board->cmdCONTADORS_Click(at);
    frmTipoContador* choice = FormInstance<frmTipoContador>::ifLoaded();
    ASSERT_NE(choice, nullptr);
    control<QRadioButton>(choice, QStringLiteral("Option%1").arg(m.supplyClass))->setChecked(true);
    // Clicking a position sets ContadorConDatos when it already holds a record, so one helper
    // serves additions and modifications.
    click(control<QPushButton>(choice, runState.ContadorConDatos ? "cmdModificar" : "cmdAñadir"));
    settle();
    member.emplace(m);
    // Taken after settle(), once the choice has given way to the editor.
    w = m.window();
    ASSERT_NE(w, nullptr);
  }

  void enterShop(const QString& description, const QString& length = "20") {
    voltageAndPhase("400", kTri);
    load(1)->setText("60");
    pick(protection(), "25");
    t("Longitud(0)")->setText(length);
    load(0)->setText(description);
  }

  // Not owned: FormInstance keeps the window, and TearDown unloads it.
  frmVuvInicial* board = nullptr;
  Member shop = commercial();
};

// Guards the count of used shop rows: an addition must advance it and a modification must not, or
// the next shop would land in the wrong row.
TEST_F(PremisesOnTheBoard, AModificationThenAnAdditionNumberTheRowsRight) {
  for (int i = 0; i < 3; ++i) {
    openFrom(i, shop);
    enterShop(QStringLiteral("Local %1").arg(i + 1));
    accept();
    EXPECT_EQ(position(i).boardState, BoardButtonState::Done);
    EXPECT_TRUE(position(i).trashVisible);
    EXPECT_TRUE(position(i + 1).enabled);
  }
  EXPECT_EQ(runState.IndiceFilaLC, 3);
  EXPECT_TRUE(board->isEnabled());

  // Modify the first shop.
  openFrom(0, shop);
  EXPECT_EQ(w->windowTitle(), "Locales Comerciales Modificación");
  EXPECT_FALSE(board->isEnabled());
  EXPECT_EQ(load(0)->text(), "Local 1");
  load(0)->setText("Farmacia");
  accept();
  EXPECT_EQ(DatosProyecto.DescripcioLC[0], "Farmacia");
  EXPECT_EQ(position(0).label, "Farmacia");
  // Still 3, since the modification rewrote row 0 and took no new one.
  EXPECT_EQ(runState.IndiceFilaLC, 3);

  // The fourth lands in row 3.
  openFrom(3, shop);
  EXPECT_FALSE(w->windowTitle().contains("Modificación"));
  enterShop("Local 4");
  accept();
  EXPECT_EQ(DatosProyecto.TablaContadores[3][1], 3);
  EXPECT_EQ(DatosProyecto.DescripcioLC[3], "Local 4");
  EXPECT_EQ(DatosProyecto.DescripcioLC[0], "Farmacia");
  EXPECT_EQ(runState.IndiceFilaLC, 4);
  // Three-phase power at 400 V and 25 A: 1.732 × 400 × 25 = 17320 W, that is 17.32 kW.
  EXPECT_NEAR(DatosProyecto.MAdmissibleLC[3], 17.32, 1e-9);
  EXPECT_EQ(DatosProyecto.WattsLC[3], 17320);
  EXPECT_EQ(DatosProyecto.AmpersLC[3], 10.2);
}

// Covers both cancels, of an addition and of a modification, and then checks that neither
// disturbed the row given to the next car park.
TEST_F(PremisesOnTheBoard, CancelsRestoreThePositionAndItsClass) {
  const Member garage = carPark();
  // A cancelled addition: the position is empty again, also in the meter table.
  openFrom(0, garage);
  EXPECT_EQ(position(0).boardState, BoardButtonState::Editing);
  load(0)->setText("Garaje");
  click(c<QPushButton>("cmdCancelar"));
  settle();
  EXPECT_EQ(garage.window(), nullptr);
  EXPECT_TRUE(board->isEnabled());
  EXPECT_EQ(position(0).boardState, BoardButtonState::Blank);
  EXPECT_FALSE(position(0).trashVisible);
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], MeterEmpty);
  EXPECT_EQ(DatosProyecto.DescripcioP[0], "");
  // The cancelled addition used up no row, so the next attempt starts again at row 0.
  EXPECT_EQ(runState.IndiceFilaP, 0);

  // Entered, then modified and cancelled: still done, record unchanged.
  openFrom(0, garage);
  voltageAndPhase("230", kMono);
  pick(l("Combo1(0)"), "NO");
  load(1)->setText("250");
  pick(protection(), "16");
  t("Longitud(0)")->setText("12");
  load(0)->setText("Garaje");
  accept();
  EXPECT_EQ(DatosProyecto.WattsP[0], 3450);
  EXPECT_EQ(DatosProyecto.VentForzP[0], "NO");
  EXPECT_EQ(runState.IndiceFilaP, 1);

  openFrom(0, garage);
  EXPECT_EQ(l("Combo1(0)")->currentText(), "NO");
  load(0)->setText("cambiado");
  click(c<QPushButton>("cmdCancelar"));
  settle();
  EXPECT_EQ(position(0).boardState, BoardButtonState::Done);
  EXPECT_TRUE(position(0).trashVisible);
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], MeterCarPark);
  EXPECT_EQ(DatosProyecto.DescripcioP[0], "Garaje");
  EXPECT_EQ(runState.IndiceFilaP, 1);

  // The next car park takes the first free row, never the modified one.
  openFrom(1, garage);
  voltageAndPhase("230", kMono);
  pick(l("Combo1(0)"), "SI");
  load(1)->setText("100");
  pick(protection(), "16");
  t("Longitud(0)")->setText("8");
  accept();
  EXPECT_EQ(DatosProyecto.TablaContadores[1][1], 1);
  EXPECT_EQ(DatosProyecto.DescripcioP[0], "Garaje");
  // No description was entered this time: the record stores a dot, while the board label stays
  // empty.
  EXPECT_EQ(DatosProyecto.DescripcioP[1], ".");
  EXPECT_EQ(position(1).label, "");
  EXPECT_EQ(runState.IndiceFilaP, 2);
}

TEST_F(PremisesOnTheBoard, TheLastPositionInUseUnlocksNothing) {
  // Lowered after the board has opened with six positions, so the limit has to be read when the
  // step is marked done.
  runState.TotalContadores = 1;
  openFrom(0, industrial());
  voltageAndPhase("400", kTri);
  load(1)->setText("100");
  pick(protection(), "32");
  t("Longitud(0)")->setText("5");
  accept();
  EXPECT_EQ(position(0).boardState, BoardButtonState::Done);
  // Position 0 is done, which would normally unlock the next one, but index 1 now lies beyond the
  // positions in use.
  EXPECT_FALSE(position(1).enabled);
  EXPECT_EQ(runState.IndiceFilaLI, 1);
}

}  // namespace
