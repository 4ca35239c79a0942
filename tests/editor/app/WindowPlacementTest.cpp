// The board, a branch editor and the total-load window open inside the
// screen at the size that their layout gives them.

#include "SequenceFixture.h"

#include "branches/common/BranchEditor.h"
#include "support/WindowManager.h"

#include <QScreen>

namespace {

// Waits until the window is shown and the window manager has placed it (it
// may move it once after mapping it).
void settleOnScreen(QWidget* w) {
  EXPECT_TRUE(waitUntil([w] { return w->isVisible(); }, "the window to be shown"));
  EXPECT_TRUE(waitForWindowManager());
}

// The window, frame included, lies inside the screen's free area; where the
// screen is smaller than the window, the window is centred on it.
void expectInsideTheScreen(QWidget* w) {
  settleOnScreen(w);
  ASSERT_TRUE(w->isVisible());
  const QRect area = w->screen()->availableGeometry();
  const QRect frame = w->frameGeometry();
  if (area.width() >= frame.width() && area.height() >= frame.height()) {
    EXPECT_TRUE(area.contains(frame)) << w->objectName().toStdString() << " at " << frame.x() << ","
                                      << frame.y() << " " << frame.width() << "x" << frame.height()
                                      << " outside " << area.width() << "x" << area.height();
  } else {
    EXPECT_LE((w->geometry().center() - area.center()).manhattanLength(), 16)
        << w->objectName().toStdString();
  }
}

class WindowPlacementTest : public SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    startOnATwoDwellingProject();
    boxes.shown.clear();
  }
};

TEST_F(WindowPlacementTest, TheBoardABranchEditorAndTheTotalLoadOpenInsideTheScreen) {
  showFrmVuvInicial();
  frmVuvInicial& board = FormInstance<frmVuvInicial>::get();
  SCOPED_TRACE("board");
  expectInsideTheScreen(&board);
  // A fixed window: its size is the layout's.
  EXPECT_EQ(board.size(), board.minimumSize());
  EXPECT_EQ(board.size(), board.maximumSize());

  {
    SCOPED_TRACE("branch editor");
    control<QPushButton>(&board, "cmdCONTADORS(0)")->click();
    frmTipoContador* choice = FormInstance<frmTipoContador>::ifLoaded();
    ASSERT_NE(choice, nullptr);
    expectInsideTheScreen(choice);
    EXPECT_EQ(choice->size(), choice->minimumSize());
    control<QRadioButton>(choice, "Option5")->click();
    control<QPushButton>(choice, "cmdAñadir")->click();
    settle();
    BranchEditor* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* e = qobject_cast<BranchEditor*>(w); e && e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    expectInsideTheScreen(editor);
    EXPECT_GE(editor->width(), editor->minimumSizeHint().width());
    EXPECT_GE(editor->height(), editor->minimumSizeHint().height());
    // Every control of the editor lies inside it.
    for (QWidget* child : editor->findChildren<QWidget*>()) {
      if (!child->isVisibleTo(editor) || child->parentWidget() != editor) continue;
      EXPECT_TRUE(editor->rect().contains(child->geometry())) << child->objectName().toStdString();
    }
    control<QPushButton>(editor, "cmdCancelar")->click();
    settle();
  }
  {
    SCOPED_TRACE("total load");
    ASSERT_TRUE(board.isEnabled());
    control<QPushButton>(&board, "cmdFinalitzar")->click();
    frmCarregaTotal* total = FormInstance<frmCarregaTotal>::ifLoaded();
    ASSERT_NE(total, nullptr);
    expectInsideTheScreen(total);
    EXPECT_EQ(total->size(), total->minimumSize());
    EXPECT_EQ(total->size(), total->maximumSize());
  }
}

}  // namespace
