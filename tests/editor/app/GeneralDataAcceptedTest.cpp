// What the general data's acceptance hands on: the board repainted for the
// new counts, the project's figures as they were.

#include "SequenceFixture.h"

#include "editor/frmVuvInicial.h"

#include <QGroupBox>

namespace {

class GeneralDataAccepted : public SequenceTest {};

// Accepted from the board's "CARGA TOTAL": the board takes the new counts at
// once, its positions and its pages.
TEST_F(GeneralDataAccepted, RaisedDwellingsFromTheBoardUnlockTheNextPositionAndBringThePageArrows) {
  startOnATwoDwellingProject();
  // Both dwellings complete, the head of the installation done.
  for (int i = 0; i < 2; ++i) {
    DatosProyecto.DescripcioV[i] = QString("Pis %1").arg(i + 1);
    DatosProyecto.LongitudV[i] = 10;
    DatosProyecto.TablaContadores[i][0] = MeterDwelling;
    DatosProyecto.TablaContadores[i][1] = static_cast<qint16>(i);
  }
  CGPConDatos = IGMConDatos = TierraConDatos = true;
  showFrmVuvInicial();
  frmVuvInicial& board = FormInstance<frmVuvInicial>::get();
  boxes.shown.clear();  // the board's own load reports the logo files this folder lacks
  auto* third = in<QPushButton>(&board, "cmdCONTADORS(2)");
  auto* up = in<QPushButton>(&board, "cmdUp");
  ASSERT_FALSE(third->isEnabled());
  ASSERT_FALSE(up->isVisibleTo(&board));

  in<QPushButton>(&board, "cmdCarregaTotal")->click();
  frmMain& w = FormInstance<frmMain>::get();
  in<QLineEdit>(&w, "txtNumViviendas")->setText("20");
  click(&w, "cmdAceptar");
  ASSERT_FALSE(FormInstance<frmMain>::loaded());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(runState.TotalContadores, 20);

  // The position after the last complete one is open, the one after it not
  // yet; two pages now, with their arrows.
  EXPECT_TRUE(board.isEnabled());
  EXPECT_TRUE(in<QPushButton>(&board, "cmdCONTADORS(1)")->isEnabled());
  EXPECT_TRUE(third->isEnabled());
  EXPECT_FALSE(in<QPushButton>(&board, "cmdCONTADORS(3)")->isEnabled());
  EXPECT_TRUE(up->isVisibleTo(&board));
  EXPECT_TRUE(in<QPushButton>(&board, "cmdDown")->isVisibleTo(&board));
  EXPECT_EQ(in<QGroupBox>(&board, "Frame2")->title(), "1/2");
  up->click();
  EXPECT_EQ(runState.PaginaContadores, 2);
  EXPECT_TRUE(in<QGroupBox>(&board, "Frame3")->isVisibleTo(&board));
}

// The budget has no visible field: it goes through the window's hidden one
// unchanged, cents included, however often the window is opened and accepted.
TEST_F(GeneralDataAccepted, TheBudgetKeepsItsCents) {
  startOnATwoDwellingProject();
  for (const double budget : {1234.56, 0.49, 18450.5, 1234567.89}) {
    SCOPED_TRACE(budget);
    DatosProyecto.pressupost = budget;
    for (int opening = 0; opening < 2; ++opening) {
      showFrmMain();
      click(&FormInstance<frmMain>::get(), "cmdAceptar");
      ASSERT_FALSE(FormInstance<frmMain>::loaded());
      EXPECT_EQ(DatosProyecto.pressupost, budget);
    }
  }
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
