/*
 * Drives the meter board window through its buttons, its drag handlers and synthetic mouse events,
 * then checks colours, locks, labels and the shared project tables behind them. A test sets the
 * runState flags, sizes and fills the project, and only then opens the board, because the opening
 * board takes its positions from that state. In TablaContadores the first column holds the class
 * of a position and the second the row of its record in that class's own lists. Positions can
 * therefore be swapped without moving records, while a deletion has to keep both sides in step.
 * Dialogs opened on the way are reached through FormInstance, and answers to message boxes are
 * queued before the click that asks.
 */
#include "EditorFixture.h"

#include "editorkit/SupplyClasses.h"
#include "support/PaintedText.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QToolTip>

namespace {

// Mouse presses, moves and releases as the platform delivers them.
void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at = {}) {
  // A null point means "centre of the widget". QPoint(0, 0) is null too, so that exact corner
  // cannot be asked for.
  if (at.isNull()) at = widget->rect().center();
  // Qt reports the buttons still held after the event, so a release carries none while a press or
  // a move carries the button.
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  // A move is caused by no button of its own; the dragging button shows only in the held set.
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}
void press(QWidget* w, Qt::MouseButton b) { mouse(w, QEvent::MouseButtonPress, b); }
void release(QWidget* w, Qt::MouseButton b) { mouse(w, QEvent::MouseButtonRelease, b); }

// Adds to the editor fixture the steps of a user who fills the board: accepting a head dialog, and
// adding a dwelling through the class choice. The branch editor itself is replaced by
// acceptNewDwelling, which writes the record and reports back to the board directly.
class MeterBoardTest : public EditorTest {
 protected:
  // Clicks a head button and accepts its dialog as it opens.
  template <class Dialog>
  void acceptHead(const char* button) {
    // click() does nothing on a disabled button, so a head step that is still locked opens no
    // dialog and fails the assertion that follows.
    head(button)->click();
    // A fatal assertion leaves only this helper; the calling test goes on with its own
    // expectations.
    ASSERT_TRUE(FormInstance<Dialog>::loaded());
    Dialog& dialog = FormInstance<Dialog>::get();
    // Option1 is optional: a dialog without that radio button is accepted as it stands.
    if (auto* option = dialog.template findChild<QRadioButton*>(QStringLiteral("Option1")))
      option->click();
    control<QPushButton>(&dialog, QStringLiteral("cmdAceptar"))->click();
    settle();
  }

  // What a branch editor does on its acceptance of a new record.
  void acceptNewDwelling(const QString& description) {
    // The row was reserved when the class was chosen, so it is read from the current position
    // rather than counted again here.
    const int row = DatosProyecto.TablaContadores[runState.ContadorActual][1];
    DatosProyecto.DescripcioV[row] = description;
    DatosProyecto.LongitudV[row] = 15;
    MarcarContadorCorrecto(description);
    // Moves on to the next free dwelling row. Without it the next addition would be given the same
    // row and overwrite this record.
    ++runState.IndiceFilaV;
  }

  // Works only on an unlocked position, as a click on a locked one would not open the choice.
  void addDwellingAt(int position, const QString& description) {
    meter(position)->click();
    frmTipoContador& choice = FormInstance<frmTipoContador>::get();
    // Option5 is the dwelling class, the same 5 that the meter table stores for it.
    control<QRadioButton>(&choice, QStringLiteral("Option5"))->click();
    control<QPushButton>(&choice, QStringLiteral("cmdAñadir"))->click();
    settle();
    acceptNewDwelling(description);
  }
};

// Follows the whole chain of a new project: each accepted step turns green and unlocks just the
// next one, and the meters continue the chain one by one.
TEST_F(MeterBoardTest, FullProjectUnlocksCgpIgmEarthingThenEachMeterInTurn) {
  runState.NuevoProyecto = true;
  // Set beforehand so that the check after opening proves the board clears it.
  runState.ModoModificacion = true;
  configure(0, 0, 0, 0, 3);
  frmVuvInicial& b = openBoard();
  EXPECT_EQ(b.windowTitle(), "Modelo VUV - ESQUEMA");
  EXPECT_FALSE(runState.ModoModificacion);
  EXPECT_TRUE(head("cmdCGP")->isEnabled());
  EXPECT_FALSE(head("cmdIGM")->isEnabled());
  EXPECT_FALSE(head("cmdTERRA")->isEnabled());
  EXPECT_FALSE(meter(0)->isEnabled());

  // A cancelled CGP stays empty and keeps the IGM locked.
  head("cmdCGP")->click();
  EXPECT_EQ(colour(head("cmdCGP")), kRed);
  // The board is disabled while a step's dialog is open, and both accepting and cancelling must
  // enable it again.
  EXPECT_FALSE(b.isEnabled());
  control<QPushButton>(&FormInstance<frmVuvCgp>::get(), "cmdCancelar")->click();
  settle();
  EXPECT_FALSE(FormInstance<frmVuvCgp>::loaded());
  EXPECT_TRUE(b.isEnabled());
  EXPECT_EQ(colour(head("cmdCGP")), buttonFace());
  EXPECT_FALSE(head("cmdIGM")->isEnabled());

  acceptHead<frmVuvCgp>("cmdCGP");
  EXPECT_TRUE(b.isEnabled());
  EXPECT_EQ(colour(head("cmdCGP")), kGreen);
  EXPECT_TRUE(head("cmdIGM")->isEnabled());
  EXPECT_FALSE(head("cmdTERRA")->isEnabled());

  acceptHead<frmVuvIgm>("cmdIGM");
  EXPECT_EQ(colour(head("cmdIGM")), kGreen);
  EXPECT_TRUE(head("cmdTERRA")->isEnabled());
  EXPECT_FALSE(meter(0)->isEnabled());

  acceptHead<frmVuvTerra>("cmdTERRA");
  EXPECT_EQ(colour(head("cmdTERRA")), kGreen);
  EXPECT_TRUE(meter(0)->isEnabled());
  EXPECT_FALSE(meter(1)->isEnabled());

  addDwellingAt(0, QStringLiteral("bajo a"));
  EXPECT_EQ(colour(meter(0)), kGreen);
  EXPECT_EQ(label(0), "bajo a");
  EXPECT_TRUE(trash(0)->isVisibleTo(&b));
  EXPECT_TRUE(meter(1)->isEnabled());
  EXPECT_FALSE(meter(2)->isEnabled());

  addDwellingAt(1, QStringLiteral("bajo b"));
  addDwellingAt(2, QStringLiteral("bajo c"));
  // The last position in use unlocks nothing.
  EXPECT_FALSE(meter(3)->isEnabled());
  // Three additions took rows 0, 1 and 2 in turn, so the third position points at row 2.
  EXPECT_EQ(DatosProyecto.TablaContadores[2][1], 2);

  // A done step clicked and cancelled stays done; the IGM flag says so.
  head("cmdIGM")->click();
  EXPECT_TRUE(IGMConDatos);
  control<QPushButton>(&FormInstance<frmVuvIgm>::get(), "cmdCancelar")->click();
  settle();
  EXPECT_EQ(colour(head("cmdIGM")), kGreen);
}

// Each step of the board looks as it is: the one that can be pressed in the
// text of an enabled button, the locked ones in the text of a disabled one,
// while the steps unlock in turn (buttons of one colour share their look).
TEST_F(MeterBoardTest, EachStepLooksEnabledExactlyWhenItCanBePressed) {
  runState.NuevoProyecto = true;
  // With two meters, the second is still locked at the last check, so both looks are present
  // there.
  configure(0, 0, 0, 0, 2);
  openBoard();
  QPushButton* const steps[] = {head("cmdCGP"), head("cmdIGM"), head("cmdTERRA"), meter(0),
                                meter(1)};
  // Compares the painted text with the real enabled state of every step, so the same check serves
  // at each stage of the unlocking.
  const auto expectLooks = [&](const char* when) {
    for (QPushButton* b : steps)
      EXPECT_EQ(paintedAsEnabled(b), b->isEnabled())
          << when << ": " << b->objectName().toStdString() << " enabled " << b->isEnabled();
  };
  ASSERT_TRUE(head("cmdCGP")->isEnabled());
  ASSERT_FALSE(head("cmdIGM")->isEnabled());
  expectLooks("new board");
  acceptHead<frmVuvCgp>("cmdCGP");
  ASSERT_TRUE(head("cmdIGM")->isEnabled());
  // Enabled IGM and locked earthing share one background here, so only the text can tell them
  // apart.
  EXPECT_EQ(colour(head("cmdIGM")), colour(head("cmdTERRA")));
  expectLooks("CGP done");
  acceptHead<frmVuvIgm>("cmdIGM");
  expectLooks("IGM done");
  acceptHead<frmVuvTerra>("cmdTERRA");
  ASSERT_TRUE(meter(0)->isEnabled());
  ASSERT_FALSE(meter(1)->isEnabled());
  expectLooks("earthing done");
}

// With projecteinterior set, the accepted CGP unlocks the earthing directly; the IGM is passed
// over and keeps the plain button colour to the end.
TEST_F(MeterBoardTest, SimpleProjectNeverUnlocksTheIgm) {
  runState.NuevoProyecto = true;
  runState.projecteinterior = true;
  configure(0, 0, 0, 0, 1);
  openBoard();
  EXPECT_FALSE(head("cmdIGM")->isEnabled());
  acceptHead<frmVuvCgp>("cmdCGP");
  EXPECT_FALSE(head("cmdIGM")->isEnabled());
  EXPECT_EQ(colour(head("cmdIGM")), buttonFace());
  EXPECT_TRUE(head("cmdTERRA")->isEnabled());
  acceptHead<frmVuvTerra>("cmdTERRA");
  EXPECT_TRUE(meter(0)->isEnabled());
  addDwellingAt(0, QStringLiteral("unica"));
  EXPECT_EQ(colour(meter(0)), kGreen);
  EXPECT_FALSE(head("cmdIGM")->isEnabled());
}

TEST_F(MeterBoardTest, ModifiedProjectOpensWithTheHeadDoneAndPositionsFromTheProject) {
  struct Case {
    bool simple;
    QColor igm;
    bool igmEnabled;
  };
  // The simple case carries an invalid colour that is never compared, because its expectation is
  // the plain button face.
  for (const Case& c : {Case{false, kGreen, true}, Case{true, QColor(), false}}) {
    SCOPED_TRACE(c.simple);
    // Both rounds run in one fixture, so windows and project state of the first must go before the
    // second is set up.
    unloadEditorWindows();
    resetProjectState();
    runState.NuevoProyecto = false;
    runState.projecteinterior = c.simple;
    configure(0, 0, 0, 0, 5);
    dwelling(0, 0, QStringLiteral("1º A"));
    dwelling(1, 1, QStringLiteral("1º B"), 0);  // class set, record not complete
    dwelling(2, 2, QStringLiteral("1º C"));     // done behind a position not done
    // A stale count. The board has to replace it with the number of completed dwellings, here 2
    // (rows 0 and 2), as checked below.
    runState.IndiceFilaV = 7;
    openBoard();
    EXPECT_EQ(colour(head("cmdCGP")), kGreen);
    EXPECT_EQ(colour(head("cmdTERRA")), kGreen);
    EXPECT_EQ(colour(head("cmdIGM")), c.simple ? buttonFace() : c.igm);
    EXPECT_EQ(head("cmdIGM")->isEnabled(), c.igmEnabled);

    EXPECT_EQ(colour(meter(0)), kGreen);
    EXPECT_TRUE(meter(0)->isEnabled());
    EXPECT_EQ(label(1), "1º B");
    EXPECT_EQ(colour(meter(1)), buttonFace());
    EXPECT_TRUE(meter(1)->isEnabled());
    EXPECT_FALSE(trash(1)->isVisibleTo(&board()));
    EXPECT_EQ(colour(meter(2)), kGreen);
    // Done but locked: a position is enabled by the one before it, and position 1 is not done.
    EXPECT_FALSE(meter(2)->isEnabled());
    EXPECT_TRUE(meter(3)->isEnabled());  // behind a green one, though empty
    EXPECT_FALSE(meter(4)->isEnabled());
    EXPECT_EQ(runState.IndiceFilaV, 2);
    // Positions beyond those in use stay empty whatever the table holds.
    EXPECT_EQ(label(5), "");
  }
}

TEST_F(MeterBoardTest, PageCaptionsAndArrowsFollowThePositionsInUse) {
  struct Case {
    qint16 inUse;
    const char* captions[3];
    bool arrows;
    int lastPage;
  };
  // A page holds 18 positions, so 18 in use need one page, 19 need two and 37 need three. A page
  // beyond those in use shows its own number as the total: with 19 in use the third page reads
  // 3/3, not 3/2.
  const Case cases[] = {
      {18, {"1/1", "2/2", "3/3"}, false, 1}, {19, {"1/2", "2/2", "3/3"}, true, 2},
      {36, {"1/2", "2/2", "3/3"}, true, 2},  {37, {"1/3", "2/3", "3/3"}, true, 3},
      {54, {"1/3", "2/3", "3/3"}, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inUse);
    unloadEditorWindows();
    resetProjectState();
    runState.NuevoProyecto = true;
    // 40 dwellings and 14 shops make 54, the largest number of positions tried here; the number in
    // use is then set directly for each case.
    DatosProyecto.maxvivendas = 40;
    DatosProyecto.maxlocalscomercials = 14;
    runState.TotalContadores = c.inUse;
    frmVuvInicial& b = openBoard();
    // The pages sit in Frame2 to Frame4. This loop counts from 0 and adds 2; the visibility loop
    // further down counts from 1 and adds 1.
    for (int page = 0; page < 3; ++page)
      EXPECT_EQ(control<QGroupBox>(&b, QStringLiteral("Frame%1").arg(page + 2))->title(),
                c.captions[page]);
    auto* up = control<QPushButton>(&b, "cmdUp");
    auto* down = control<QPushButton>(&b, "cmdDown");
    EXPECT_EQ(up->isVisibleTo(&b), c.arrows);
    EXPECT_EQ(down->isVisibleTo(&b), c.arrows);
    EXPECT_TRUE(control<QGroupBox>(&b, "Frame2")->isVisibleTo(&b));

    // The previous-page arrow does nothing on page 1; the next one stops at
    // the last page that the positions in use reach.
    b.cmdDown_Click();
    EXPECT_EQ(runState.PaginaContadores, 1);
    // Four clicks are more than the two that reach page 3, so the limit is tested in every case.
    // click() needs no visible button, which lets the one-page case run as well.
    for (int k = 0; k < 4; ++k) up->click();
    EXPECT_EQ(runState.PaginaContadores, c.lastPage);
    for (int page = 1; page <= 3; ++page)
      EXPECT_EQ(control<QGroupBox>(&b, QStringLiteral("Frame%1").arg(page + 1))->isVisibleTo(&b),
                page == c.lastPage);
    down->click();
    // One page back, but never below the first: 3 gives 2, 2 gives 1, and 1 stays 1.
    EXPECT_EQ(runState.PaginaContadores, std::max(1, c.lastPage - 1));
  }
}

TEST_F(MeterBoardTest, BoardFallingToOnePageShowsTheFirstPageAgain) {
  runState.NuevoProyecto = false;
  configure(0, 0, 0, 0, 19);
  // Index 18 is the nineteenth position, the first and only one on page 2.
  dwelling(18, 0, QStringLiteral("ultimo"));
  frmVuvInicial& b = openBoard();
  control<QPushButton>(&b, "cmdUp")->click();
  ASSERT_EQ(runState.PaginaContadores, 2);
  // The answer has to be waiting before the click, since the question is asked while the click is
  // being handled.
  boxes.queue(Msg::Yes);
  trash(18)->click();
  EXPECT_EQ(runState.TotalContadores, 18);
  EXPECT_FALSE(control<QPushButton>(&b, "cmdUp")->isVisibleTo(&b));
  // With 18 left there is no second page and the arrows are hidden, so staying on page 2 would
  // leave the user no button to return with.
  EXPECT_EQ(runState.PaginaContadores, 1);
  EXPECT_TRUE(control<QGroupBox>(&b, "Frame2")->isVisibleTo(&b));
  EXPECT_FALSE(control<QGroupBox>(&b, "Frame3")->isVisibleTo(&b));
}

// Checks colour and model state side by side for blank, done, drop target and editing, so that
// neither can change without the other.
TEST_F(MeterBoardTest, EachStateHasItsColour) {
  runState.NuevoProyecto = false;
  configure(0, 0, 0, 0, 3);
  dwelling(0, 0, QStringLiteral("A"));
  frmVuvInicial& b = openBoard();
  EXPECT_EQ(colour(meter(1)), buttonFace());
  EXPECT_EQ(b.model().positions[1].boardState, BoardButtonState::Blank);
  EXPECT_EQ(colour(meter(0)), kGreen);
  EXPECT_EQ(b.model().positions[0].boardState, BoardButtonState::Done);

  press(meter(0), Qt::RightButton);
  b.cmdCONTADORS_DragOver(1, 0);
  EXPECT_EQ(colour(meter(1)), kYellow);
  EXPECT_EQ(b.model().positions[1].boardState, BoardButtonState::DropTarget);
  // The drop on the form ends the drag and takes the yellow away before the button is released.
  b.Form_DragDrop();
  release(meter(0), Qt::RightButton);
  EXPECT_EQ(colour(meter(1)), buttonFace());

  meter(1)->click();
  EXPECT_EQ(colour(meter(1)), kRed);
  EXPECT_EQ(b.model().positions[1].boardState, BoardButtonState::Editing);
  // No editor: the choice empties the position again.
  control<QPushButton>(&FormInstance<frmTipoContador>::get(), "cmdAñadir")->click();
  settle();
  EXPECT_EQ(colour(meter(1)), buttonFace());
  EXPECT_TRUE(b.isEnabled());
}

// RestaurarContador has two outcomes: a position that had data becomes done again, and one that
// was just being added becomes empty. ContadorConDatos tells them apart.
TEST_F(MeterBoardTest, CancelledEditorRestoresThePosition) {
  runState.NuevoProyecto = false;
  configure(0, 0, 0, 0, 3);
  dwelling(0, 0, QStringLiteral("A"));
  frmVuvInicial& b = openBoard();

  // A done position, modified and cancelled, is done again with its trash button.
  meter(0)->click();
  control<QPushButton>(&FormInstance<frmTipoContador>::get(), "cmdModificar")->click();
  settle();
  EXPECT_TRUE(runState.ContadorConDatos);
  // Disabled by hand, so that the next check shows RestaurarContador itself enabling the board.
  b.setEnabled(false);
  RestaurarContador();
  EXPECT_TRUE(b.isEnabled());
  EXPECT_EQ(colour(meter(0)), kGreen);
  EXPECT_TRUE(trash(0)->isVisibleTo(&b));
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], MeterDwelling);

  // An empty position whose addition is cancelled loses the class it was given.
  meter(1)->click();
  frmTipoContador& choice = FormInstance<frmTipoContador>::get();
  control<QRadioButton>(&choice, "Option5")->click();
  control<QPushButton>(&choice, "cmdAñadir")->click();
  settle();
  EXPECT_EQ(DatosProyecto.TablaContadores[1][0], MeterDwelling);
  // The choice writes class and row before any editor accepts. Row 0 belongs to A, so the new
  // dwelling is given row 1.
  EXPECT_EQ(DatosProyecto.TablaContadores[1][1], 1);
  RestaurarContador();
  EXPECT_EQ(colour(meter(1)), buttonFace());
  EXPECT_FALSE(trash(1)->isVisibleTo(&b));
  EXPECT_EQ(DatosProyecto.TablaContadores[1][0], MeterEmpty);
}

TEST_F(MeterBoardTest, DroppingAMeterSwapsThePositionsAndRepaints) {
  runState.NuevoProyecto = false;
  configure(0, 0, 0, 0, 5);
  dwelling(0, 0, QStringLiteral("A"));
  dwelling(1, 1, QStringLiteral("B"));
  dwelling(2, 2, QStringLiteral("C"));
  frmVuvInicial& b = openBoard();

  // A right-button press starts the drag; the left one keeps its click.
  press(meter(0), Qt::LeftButton);
  release(meter(0), Qt::LeftButton);
  settle();
  // The left press and release made a full click and opened the choice. Closing it, enabling the
  // board and repainting the positions gives the drag below a fresh start.
  FormInstance<frmTipoContador>::unload();
  b.setEnabled(true);
  b.Inicialitzar_Comptadors();
  EXPECT_FALSE(b.model().dragSource.has_value());
  press(meter(0), Qt::RightButton);
  ASSERT_TRUE(b.model().dragSource.has_value());

  // The last button crossed stays yellow; the dragged one never turns yellow.
  b.cmdCONTADORS_DragOver(1, 0);
  // The first argument is the position under the pointer, the second the one being dragged.
  // Crossing the dragged meter itself gives position 1 its green back and colours nothing.
  b.cmdCONTADORS_DragOver(0, 0);
  EXPECT_EQ(colour(meter(1)), kGreen);
  EXPECT_EQ(colour(meter(0)), kGreen);
  b.cmdCONTADORS_DragOver(2, 0);
  b.cmdCONTADORS_DragOver(3, 0);
  EXPECT_EQ(colour(meter(2)), kGreen);
  EXPECT_EQ(colour(meter(3)), kYellow);
  // Locked positions take no drag-over.
  b.cmdCONTADORS_DragOver(4, 0);
  EXPECT_EQ(colour(meter(3)), kYellow);

  // Dropped on the free position 4: position 1 empty and unlocked, 2 green
  // and locked, 3 and 4 green and unlocked, 5 unlocked.
  b.cmdCONTADORS_DragDrop(3, 0);
  release(meter(0), Qt::RightButton);
  // The class and row pair moved as a whole: index 3 now points at row 0, which still holds A, and
  // index 0 took over the emptiness of index 3.
  EXPECT_EQ(DatosProyecto.TablaContadores[3][0], MeterDwelling);
  EXPECT_EQ(DatosProyecto.TablaContadores[3][1], 0);
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], MeterEmpty);
  EXPECT_EQ(colour(meter(0)), buttonFace());
  EXPECT_TRUE(meter(0)->isEnabled());
  EXPECT_EQ(colour(meter(1)), kGreen);
  EXPECT_FALSE(meter(1)->isEnabled());
  EXPECT_TRUE(meter(2)->isEnabled());
  EXPECT_EQ(label(3), "A");
  EXPECT_TRUE(meter(3)->isEnabled());
  EXPECT_TRUE(meter(4)->isEnabled());
  // Moving a meter completes no new record, so three done dwellings still give 3.
  EXPECT_EQ(runState.IndiceFilaV, 3);

  // Swap two done meters: labels follow, records stay in their rows.
  b.cmdCONTADORS_DragDrop(2, 3);
  // Index 3 pointed at row 0 and index 2 at row 2; after the swap they point the other way round.
  EXPECT_EQ(label(2), "A");
  EXPECT_EQ(label(3), "C");
  EXPECT_EQ(DatosProyecto.DescripcioV[0], "A");
  EXPECT_EQ(DatosProyecto.DescripcioV[2], "C");
}

TEST_F(MeterBoardTest, DropOutsideTheMetersMovesNothingAndLeavesNoYellow) {
  runState.NuevoProyecto = false;
  configure(0, 0, 0, 0, 3);
  dwelling(0, 0, QStringLiteral("A"));
  dwelling(1, 1, QStringLiteral("B"));
  frmVuvInicial& b = openBoard();
  const auto before = DatosProyecto.TablaContadores;
  // Both drop handlers must end the drag the same way. The second round starts from the board the
  // first one left, so a leftover yellow or a moved meter would show there too.
  for (const auto drop : {&frmVuvInicial::Frame_DragDrop, &frmVuvInicial::Form_DragDrop}) {
    press(meter(0), Qt::RightButton);
    b.cmdCONTADORS_DragOver(1, 0);
    b.cmdCONTADORS_DragOver(2, 0);
    (b.*drop)();
    release(meter(0), Qt::RightButton);
    for (int i = 0; i < 3; ++i) EXPECT_NE(colour(meter(i)), kYellow) << i;
    EXPECT_EQ(colour(meter(1)), kGreen);
    // Runs over all 54 positions, so a class written outside the three in use is noticed as well.
    for (int i = 0; i < 54; ++i) EXPECT_EQ(DatosProyecto.TablaContadores[i][0], before[i][0]);
  }
}

TEST_F(MeterBoardTest, DraggingOverTheArrowsTurnsThePagesUpToTheLastOne) {
  runState.NuevoProyecto = false;
  configure(0, 0, 0, 0, 30);
  dwelling(0, 0, QStringLiteral("A"));
  frmVuvInicial& b = openBoard();
  press(meter(0), Qt::RightButton);
  // Thirty positions fill two pages, so five passes over the arrow try to go further than page 2.
  for (int k = 0; k < 5; ++k) b.cmdUp_DragOver();
  EXPECT_EQ(runState.PaginaContadores, 2);
  EXPECT_TRUE(control<QGroupBox>(&b, "Frame3")->isVisibleTo(&b));
  for (int k = 0; k < 5; ++k) b.cmdDown_DragOver();
  EXPECT_EQ(runState.PaginaContadores, 1);
  release(meter(0), Qt::RightButton);
}

TEST_F(MeterBoardTest, RealMouseDragOntoAnotherMeterSwapsThem) {
  runState.NuevoProyecto = false;
  configure(0, 0, 0, 0, 3);
  dwelling(0, 0, QStringLiteral("A"));
  dwelling(1, 1, QStringLiteral("B"));
  frmVuvInicial& b = openBoard();
  // The window must be on screen, because the position under the pointer is looked up among
  // visible widgets.
  b.show();
  QCoreApplication::processEvents();
  // Qt keeps sending moves and the release to the widget that was pressed, in that widget's
  // coordinates. The centre of meter 1 is therefore expressed relative to meter 0 and lies outside
  // it.
  const QPoint target = meter(0)->mapFromGlobal(meter(1)->mapToGlobal(meter(1)->rect().center()));
  if (QApplication::widgetAt(meter(1)->mapToGlobal(meter(1)->rect().center())) != meter(1))
    GTEST_SKIP() << "no pointer look-up on this platform";
  press(meter(0), Qt::RightButton);
  mouse(meter(0), QEvent::MouseMove, Qt::RightButton, target);
  mouse(meter(0), QEvent::MouseButtonRelease, Qt::RightButton, target);
  EXPECT_EQ(label(0), "B");
  EXPECT_EQ(label(1), "A");
}

TEST_F(MeterBoardTest, DeletionAsksAndShiftsRecordsPositionsAndCounts) {
  runState.NuevoProyecto = false;
  // The first count is for common services and the last for dwellings. The two classes alternate
  // over five positions, so list rows and board positions differ.
  configure(2, 0, 0, 0, 3);
  dwelling(0, 0, QStringLiteral("bajo a"));
  commonServices(1, 0, QStringLiteral("ascensor"));
  dwelling(2, 1, QStringLiteral("bajo b"));
  commonServices(3, 1, QStringLiteral("alumbrado"));
  dwelling(4, 2, QStringLiteral("bajo c"));
  frmVuvInicial& b = openBoard();

  // No: nothing changes.
  boxes.queue(Msg::No);
  trash(0)->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The question shows the description in capitals, while the record keeps its own spelling.
  EXPECT_EQ(boxes.shown[0].text, "¿Está seguro de eliminar el contador de BAJO A ?");
  EXPECT_EQ(boxes.shown[0].title, "Atención");
  EXPECT_EQ(boxes.shown[0].style, Msg::YesNo | Msg::Critical);
  EXPECT_EQ(DatosProyecto.DescripcioV[0], "bajo a");
  EXPECT_EQ(runState.TotalContadores, 5);

  // Yes on "bajo a": the dwelling list moves down, the positions move up.
  boxes.queue(Msg::Yes);
  trash(0)->click();
  EXPECT_EQ(DatosProyecto.DescripcioV[0], "bajo b");
  // A second field is checked beside the description, to see the record move as a whole.
  EXPECT_EQ(DatosProyecto.KwV[0], 6.75);
  EXPECT_EQ(DatosProyecto.DescripcioV[1], "bajo c");
  EXPECT_EQ(DatosProyecto.DescripcioV[2], "");
  EXPECT_EQ(DatosProyecto.LongitudV[2], 0);
  EXPECT_EQ(DatosProyecto.DescripcioV[39], "");
  EXPECT_EQ(DatosProyecto.maxvivendas, 2);
  EXPECT_EQ(runState.TotalContadores, 4);
  // Pairs of class and row, 1 for common services and 5 for dwellings. Before the deletion the
  // table read 5/0, 1/0, 5/1, 1/1, 5/2. The first pair goes, the others move up one place, and
  // only the dwelling rows fall by one. The -1 marks an empty position, whose row is not compared.
  const std::pair<qint16, qint16> expected[] = {{1, 0}, {5, 0}, {1, 1}, {5, 1}, {0, -1}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(DatosProyecto.TablaContadores[i][0], expected[i].first) << i;
    if (expected[i].second >= 0) {
      EXPECT_EQ(DatosProyecto.TablaContadores[i][1], expected[i].second) << i;
    }
  }
  EXPECT_EQ(label(0), "ascensor");
  EXPECT_EQ(label(1), "bajo b");
  EXPECT_EQ(label(3), "bajo c");
  EXPECT_EQ(label(4), "");
  // Position 3 before it is done, yet index 4 stays locked because only four positions are in use
  // now.
  EXPECT_FALSE(meter(4)->isEnabled());
  EXPECT_EQ(runState.IndiceFilaV, 2);
  EXPECT_EQ(runState.IndiceFilaSC, 2);

  // The last of a class: its row alone is emptied, its count falls.
  boxes.queue(Msg::Yes);
  // Index 2 now holds "alumbrado", row 1 of the common services and the last of them, so no record
  // has to move down.
  trash(2)->click();
  EXPECT_EQ(DatosProyecto.DescripcioSC[0], "ascensor");
  EXPECT_EQ(DatosProyecto.DescripcioSC[1], "");
  EXPECT_EQ(DatosProyecto.WattsSC[1], 0);
  EXPECT_EQ(DatosProyecto.maxserveiscomuns, 1);
  EXPECT_EQ(runState.TotalContadores, 3);
  EXPECT_EQ(label(2), "bajo c");
  EXPECT_TRUE(b.isEnabled());
}

TEST_F(MeterBoardTest, DeletionPutsSwappedMetersOfAClassBackInListOrder) {
  runState.NuevoProyecto = false;
  configure(1, 0, 0, 0, 2);
  dwelling(0, 0, QStringLiteral("A"));
  dwelling(1, 1, QStringLiteral("B"));
  commonServices(2, 0, QStringLiteral("S"));
  frmVuvInicial& b = openBoard();
  // The dwellings now point at rows 1 and 0, against the order of their list.
  b.cmdCONTADORS_DragDrop(1, 0);
  EXPECT_EQ(label(0), "B");
  EXPECT_EQ(label(1), "A");

  boxes.queue(Msg::Yes);
  trash(2)->click();
  // Deleting a meter of another class still renumbers the dwellings by position, 0 and then 1, so
  // the earlier swap is undone on the board while the records stay put.
  EXPECT_EQ(label(0), "A");
  EXPECT_EQ(label(1), "B");
  EXPECT_EQ(DatosProyecto.DescripcioV[0], "A");
  EXPECT_EQ(DatosProyecto.maxserveiscomuns, 0);

  // After the swap, deleting B at position 1 removes B's own record.
  b.cmdCONTADORS_DragDrop(1, 0);
  boxes.queue(Msg::Yes);
  // Position 0 points at row 1 here. The record to delete must be found through the table; taking
  // the position as the row would remove A.
  trash(0)->click();
  EXPECT_EQ(label(0), "A");
  EXPECT_EQ(DatosProyecto.DescripcioV[0], "A");
  EXPECT_EQ(DatosProyecto.DescripcioV[1], "");
  EXPECT_EQ(runState.TotalContadores, 1);
}

TEST_F(MeterBoardTest, CancelAsksAndClosesTheBoardOnlyOnYes) {
  runState.NuevoProyecto = true;
  configure(0, 0, 0, 0, 1);
  openBoard();
  boxes.queue(Msg::No);
  control<QPushButton>(&board(), "cmdCancelar")->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Se perderán todos los datos, ¿está seguro?");
  EXPECT_EQ(boxes.shown[0].title, "Atención");
  EXPECT_TRUE(FormInstance<frmVuvInicial>::loaded());
  boxes.queue(Msg::Yes);
  control<QPushButton>(&board(), "cmdCancelar")->click();
  // After Yes the window is gone, so the test asks FormInstance and no longer touches the board.
  EXPECT_FALSE(FormInstance<frmVuvInicial>::loaded());
}

// The descriptions over the positions: one that fits is drawn whole, one
// wider than its label is cut at its end and shown whole in a tip; none is
// cut by the label's borders (the ink of the text keeps off them).
TEST_F(MeterBoardTest, DescriptionsShowWholeOrCutAtTheEndWithATip) {
  runState.NuevoProyecto = false;
  configure(0, 0, 0, 0, 4);
  const QStringList descriptions{QStringLiteral("1º B"), QStringLiteral("Servicios comunes"),
                                 QStringLiteral("Local comercial"),
                                 QStringLiteral("Vivienda unifamiliar adosada")};
  for (int i = 0; i < descriptions.size(); ++i) dwelling(i, i, descriptions[i]);
  frmVuvInicial& b = openBoard();
  b.show();
  int cut = 0;
  for (int i = 0; i < descriptions.size(); ++i) {
    SCOPED_TRACE(descriptions[i].toStdString());
    auto* shown = control<QLabel>(&b, QStringLiteral("lbContador(%1)").arg(i));
    EXPECT_EQ(shown->text(), descriptions[i]);
    // Measured with the label's own font and inner width, so the expected cut follows the fonts of
    // the platform running the test.
    const bool wider =
        shown->fontMetrics().horizontalAdvance(descriptions[i]) > shown->contentsRect().width();
    cut += wider ? 1 : 0;

    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), shown->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(shown, &help);
    // A description that fits must give no tip at all, which QToolTip reports as an empty text.
    EXPECT_EQ(QToolTip::text(), wider ? descriptions[i] : QString());
    QToolTip::hideText();

    // The columns that the text inks, inside the label's one-pixel box.
    const QImage image = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The background is sampled at the top centre, just inside the border and above the rows
    // searched for ink.
    const QColor ground = image.pixelColor(image.width() / 2, 1);
    // Starting values that cross: if no ink is found, first stays above last and the assertion
    // after the loops fails.
    int first = image.width();
    int last = -1;
    for (int x = 1; x < image.width() - 1; ++x)
      for (int y = 2; y < image.height() - 2; ++y) {
        const QColor c = image.pixelColor(x, y);
        // Lightness runs from 0 to 255; the margin of 60 leaves out faint edge pixels and counts
        // clear strokes.
        if (std::abs(c.lightness() - ground.lightness()) > 60) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    ASSERT_LE(first, last) << "no text drawn";
    // Column 0 is the border and column 1 must stay free. On the right, a label 100 pixels wide
    // has its border at 99, so ink may reach 97 at most.
    EXPECT_GE(first, 2) << "the text runs into the left border";
    EXPECT_LE(last, image.width() - 3) << "the text runs into the right border";
  }
  // Three of the four descriptions must be too wide. Otherwise the checks above could pass without
  // a single cut text.
  EXPECT_EQ(cut, 3) << "the case needs descriptions wider than their labels";
}

}  // namespace
