/*
 * Drives the dialog that picks a supply class for a board position, from the meter click that
 * opens it to the row the position ends up with. Cases fill DatosProyecto first, then open the
 * board, click a meter, check an option and press add or modify, with settle() before the outcome
 * is read. An empty position brings up add mode, where a class is offered while its configured
 * count exceeds its complete records. A filled position brings up modify mode, tied to the class
 * and row it already holds. Results are read from TablaContadores, runState and the recorded
 * boxes.
 */
#include "EditorFixture.h"

namespace {

class SupplyClassChoiceTest : public EditorTest {
 protected:
  frmTipoContador& choice() { return FormInstance<frmTipoContador>::get(); }
  QRadioButton* option(int kind) {
    return control<QRadioButton>(&choice(), QStringLiteral("Option%1").arg(kind));
  }
  QPushButton* add() { return control<QPushButton>(&choice(), QStringLiteral("cmdAñadir")); }
  QPushButton* modify() { return control<QPushButton>(&choice(), QStringLiteral("cmdModificar")); }

  // A modified project whose head is done, so that the board unlocks meters.
  void openModified() {
    runState.NuevoProyecto = false;
    openBoard();
  }
};

TEST_F(SupplyClassChoiceTest, AddModeOffersOnlyClassesWithRoomLeft) {
  struct Case {
    const char* name;
    std::array<qint16, 5> counts;
    int carParksDone;
    std::array<bool, 5> offered;
  };
  // Both counts and offered are indexed by kind - 1. In the first case counts {0, 2, 0, 1, 3} rule
  // out kinds 1 and 3; in the second, two car parks done out of two rule out kind 2, and with one
  // done out of two it is offered again.
  const Case cases[] = {
      {"counts of 0 are never offered", {0, 2, 0, 1, 3}, 0, {false, true, false, true, true}},
      {"two car parks of two done", {1, 2, 1, 1, 1}, 2, {true, false, true, true, true}},
      {"one car park of two done", {1, 2, 1, 1, 1}, 1, {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so windows and project data left by the previous case have to
    // go before the new counts are set.
    unloadEditorWindows();
    resetProjectState();
    configure(c.counts[0], c.counts[1], c.counts[2], c.counts[3], c.counts[4]);
    // Car park k sits at position k and in row k, which makes carParksDone both the first empty
    // position and the first free row. The test relies on this when it clicks meter(carParksDone).
    for (int k = 0; k < c.carParksDone; ++k) {
      DatosProyecto.DescripcioP[k] = QStringLiteral("P%1").arg(k);
      DatosProyecto.LongitudP[k] = 9;
      DatosProyecto.TablaContadores[k][0] = MeterCarPark;
      DatosProyecto.TablaContadores[k][1] = static_cast<qint16>(k);
    }
    openModified();
    meter(c.carParksDone)->click();
    ASSERT_TRUE(FormInstance<frmTipoContador>::loaded());
    EXPECT_EQ(choice().windowTitle(), "Tipo de Contador");
    EXPECT_TRUE(add()->isVisibleTo(&choice()));
    EXPECT_FALSE(modify()->isVisibleTo(&choice()));
    EXPECT_FALSE(board().isEnabled());
    EXPECT_FALSE(runState.ModoModificacion);
    for (int kind = 1; kind <= 5; ++kind)
      EXPECT_EQ(option(kind)->isEnabled(), c.offered[kind - 1]) << kind;

    // Runs only where kind 2 is offered. With one car park done, position 1 must get row 1; with
    // none done, position 0 gets row 0.
    if (c.offered[1]) {
      option(2)->click();
      add()->click();
      settle();
      EXPECT_FALSE(FormInstance<frmTipoContador>::loaded());
      // The car-park editor has opened, and its opening disabled the board.
      EXPECT_FALSE(board().isEnabled());
      EXPECT_EQ(DatosProyecto.TablaContadores[c.carParksDone][0], MeterCarPark);
      EXPECT_EQ(DatosProyecto.TablaContadores[c.carParksDone][1], c.carParksDone);
    }
  }
}

// Pressing add with no option checked closes the dialog without any box, and the position keeps
// its empty code and its plain button colour.
TEST_F(SupplyClassChoiceTest, AddWithNoClassLeavesThePositionEmpty) {
  configure(0, 0, 0, 0, 2);
  openModified();
  meter(0)->click();
  add()->click();
  settle();
  EXPECT_FALSE(FormInstance<frmTipoContador>::loaded());
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], MeterEmpty);
  EXPECT_EQ(colour(meter(0)), buttonFace());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SupplyClassChoiceTest, AClassWithoutAFreeRowIsRefusedAndTheDialogStaysOpen) {
  configure(0, 0, 0, 0, 2);
  openModified();
  meter(0)->click();
  option(5)->click();
  // The general data lower the count while the choice is open.
  DatosProyecto.maxvivendas = 0;
  // The option was enabled when the dialog opened, so the refusal shows that the free row is
  // looked for again at this click. The board is enabled again and the position stays empty,
  // though the dialog remains loaded.
  add()->click();
  settle();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "No hay contadores de este tipo");
  EXPECT_EQ(boxes.shown[0].title, "Error");
  EXPECT_EQ(boxes.shown[0].style, Msg::Critical);
  EXPECT_TRUE(FormInstance<frmTipoContador>::loaded());
  EXPECT_TRUE(board().isEnabled());
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], MeterEmpty);
  EXPECT_EQ(colour(meter(0)), buttonFace());
}

TEST_F(SupplyClassChoiceTest, ModifyModeReopensThePositionsOwnRow) {
  // Four dwellings are allowed and three are complete, which leaves row 3 as the one free row for
  // the addition at the end.
  configure(0, 0, 0, 0, 4);
  dwelling(0, 0, QStringLiteral("A"));
  dwelling(1, 1, QStringLiteral("B"));
  dwelling(2, 2, QStringLiteral("C"));
  openModified();
  meter(0)->click();
  EXPECT_TRUE(runState.ContadorConDatos);
  EXPECT_FALSE(add()->isVisibleTo(&choice()));
  EXPECT_TRUE(modify()->isVisibleTo(&choice()));
  for (int kind = 1; kind <= 5; ++kind) {
    EXPECT_EQ(option(kind)->isChecked(), kind == 5) << kind;
    EXPECT_EQ(option(kind)->isEnabled(), kind == 5) << kind;
  }
  modify()->click();
  settle();
  EXPECT_FALSE(FormInstance<frmTipoContador>::loaded());
  EXPECT_TRUE(runState.ModoModificacion);
  EXPECT_EQ(runState.IndiceModificacionV, 0);
  EXPECT_EQ(runState.IndiceFilaV, 0);
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], MeterDwelling);
  EXPECT_EQ(DatosProyecto.TablaContadores[0][1], 0);

  // The editor accepts (row counter one past the row under edit); the next
  // addition counts the complete records again and takes row 3.
  MarcarContadorCorrecto(QStringLiteral("A"));
  // Row 1 already holds B. An addition that went by this counter would overwrite it, whereas
  // counting A, B and C gives 3.
  runState.IndiceFilaV = 1;
  meter(3)->click();
  EXPECT_TRUE(option(5)->isEnabled());
  option(5)->click();
  add()->click();
  settle();
  EXPECT_EQ(DatosProyecto.TablaContadores[3][1], 3);
  EXPECT_EQ(runState.IndiceFilaV, 3);
}

// The single car park allowed is already done, so add mode would not offer kind 2. Modify mode
// needs no free row and must keep the option enabled and checked.
TEST_F(SupplyClassChoiceTest, ModifyModeDisablesNoOptionForAFullClass) {
  configure(0, 1, 0, 0, 1);
  DatosProyecto.DescripcioP[0] = QStringLiteral("garaje");
  DatosProyecto.LongitudP[0] = 30;
  DatosProyecto.TablaContadores[0][0] = MeterCarPark;
  openModified();
  meter(0)->click();
  EXPECT_TRUE(option(2)->isEnabled());
  EXPECT_TRUE(option(2)->isChecked());
  modify()->click();
  settle();
  EXPECT_EQ(runState.IndiceModificacionP, 0);
  EXPECT_TRUE(runState.ModoModificacion);
}

}  // namespace
