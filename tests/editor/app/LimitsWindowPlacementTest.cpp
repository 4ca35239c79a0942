// The voltage-drop limits window, shown from a branch editor opened on the
// meter board, hides none of the editor's buttons, and after the editor
// closes it does not hide the board's "Finalizar".  On a screen with room
// (the ctest entries editor.LimitsWindowPlacementTest.<size> give Qt's offscreen
// platform a screen of that size) it sits beside the editor and hides no
// button of the board either.

#include "SequenceFixture.h"

#include "branches/common/BranchEditor.h"
#include "editorkit/frmCaidaTension.h"
#include "support/WindowManager.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

void pick(QComboBox* list, const QString& text) {
  const int index = list->findText(text, Qt::MatchExactly);
  ASSERT_GE(index, 0) << text.toStdString();
  list->setCurrentIndex(index);
  emit list->activated(index);
}

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

std::string describe(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4")
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .toStdString();
}

// The visible buttons of `window` that lie under the limits window, with
// where they are; empty when none.
std::string buttonsCovered(const QWidget* limits, const QWidget* window) {
  QStringList covered;
  const QRect frame = limits->frameGeometry();
  for (const QPushButton* button : window->findChildren<QPushButton*>())
    if (button->isVisibleTo(window) && frame.intersects(onScreen(button)))
      covered << button->objectName() + QStringLiteral(" at ") +
                     QString::fromStdString(describe(onScreen(button)));
  return covered.join(QStringLiteral("; ")).toStdString();
}

// Under a window manager a window is framed and placed a moment after it is
// shown or moved.
void settleWindows() { EXPECT_TRUE(waitForWindowManager()); }

class LimitsWindowPlacementTest : public SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    startOnATwoDwellingProject();
    DatosProyecto.caigudatensiolga = 0.5;
    boxes.shown.clear();
    FormInstance<frmCaidaTension>::unload();
  }
  void TearDown() override {
    FormInstance<frmCaidaTension>::unload();
    SequenceTest::TearDown();
  }

  static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // A screen as users have, 1366x768 and more.
  static bool usersScreen() { return screenArea().width() >= 1366 && screenArea().height() >= 700; }

  // The board, and a dwelling editor opened from its first position.
  BranchEditor* openEditor() {
    showFrmVuvInicial();
    board = &FormInstance<frmVuvInicial>::get();
    control<QPushButton>(board, "cmdCONTADORS(0)")->click();
    frmTipoContador* choice = FormInstance<frmTipoContador>::ifLoaded();
    if (!choice) return nullptr;
    control<QRadioButton>(choice, "Option5")->click();
    control<QPushButton>(choice, "cmdAñadir")->click();
    settle();
    settleWindows();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* e = qobject_cast<BranchEditor*>(w); e && e->isVisible()) return e;
    return nullptr;
  }

  // A single-phase dwelling of 5,75 kW over 30 m with 6 mm², typed while the
  // length field holds the keyboard: the drop goes over its limit.
  QLineEdit* overTheLimit(BranchEditor* editor) {
    pick(control<QComboBox>(editor, "TensionLinea"), QStringLiteral("230"));
    pick(control<QComboBox>(editor, "Monofasica"), QStringLiteral("Monofásica"));
    pick(control<QComboBox>(editor, "IGA"), QStringLiteral("25"));
    control<QComboBox>(editor, "cboSeccion")->setEditText(QStringLiteral("2x6"));
    auto* length = control<QLineEdit>(editor, "Longitud");
    editor->activateWindow();
    length->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(waitUntil([length] { return QApplication::focusWidget() == length; },
                          "the length field to take the keyboard"));
    length->setText(QStringLiteral("30"));
    settleWindows();
    return length;
  }

  // The limits window is up, on the editor's screen, wholly inside it, and
  // hides none of the editor's buttons; on a screen with room for it, not the
  // field being edited either.
  frmCaidaTension* expectShownClearOfTheEditor(BranchEditor* editor, QLineEdit* length) {
    frmCaidaTension* limits = FormInstance<frmCaidaTension>::ifLoaded();
    EXPECT_NE(limits, nullptr) << "the drop did not go over its limit";
    if (!limits) return nullptr;
    EXPECT_TRUE(limits->isVisible());
    const QRect frame = limits->frameGeometry();
    EXPECT_EQ(buttonsCovered(limits, editor), std::string())
        << "limits window at " << describe(frame);
    if (usersScreen()) {
      EXPECT_FALSE(frame.intersects(onScreen(length))) << describe(frame);
    }
    EXPECT_EQ(limits->screen(), editor->screen());
    EXPECT_TRUE(editor->screen()->availableGeometry().contains(frame)) << describe(frame);
    return limits;
  }

  // The user mends the length and leaves the editor: the limits window stays
  // open, and the board's "Finalizar" is free.
  void closeTheEditor(BranchEditor* editor, QLineEdit* length, frmCaidaTension* limits) {
    length->setText(QStringLiteral("3"));
    const QPointer<BranchEditor> closing(editor);  // the editor is deleted once closed
    control<QPushButton>(editor, "cmdCancelar")->click();
    settle();
    settleWindows();
    EXPECT_TRUE(closing.isNull() || !closing->isVisible());
    EXPECT_TRUE(limits->isVisible());
    EXPECT_FALSE(
        limits->frameGeometry().intersects(onScreen(control<QPushButton>(board, "cmdFinalitzar"))))
        << "limits window at " << describe(limits->frameGeometry());
  }

  frmVuvInicial* board = nullptr;
};

// Whatever the screen, with the editor moved to the top of it: the editor's
// buttons and the field stay free, and after the editor closes the board's
// "Finalizar".  On the offscreen platform's own small screen the board fills
// the screen: the window lies over the board, "Finalizar" included while the
// editor is open (no spot below the editor leaves it free), and moves off it
// when the editor closes.
TEST_F(LimitsWindowPlacementTest, TheEditorsButtonsAndThenFinalizarStayFree) {
  BranchEditor* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  editor->move(screenArea().topLeft());
  settleWindows();
  QLineEdit* length = overTheLimit(editor);
  frmCaidaTension* limits = expectShownClearOfTheEditor(editor, length);
  ASSERT_NE(limits, nullptr);
  EXPECT_FALSE(limits->frameGeometry().intersects(onScreen(length)));
  closeTheEditor(editor, length, limits);
}

// On a screen as users have (1366x768 and more), the editor where it opens:
// the board's "Finalizar" stays free from the start, and the window covers
// less of the editor than half of itself (on such a screen the centred editor
// leaves no room beside it for the whole window).
TEST_F(LimitsWindowPlacementTest, OnAUsersScreenFinalizarStaysFreeAndTheEditorMostlyInSight) {
  if (!usersScreen()) GTEST_SKIP() << "the screen is " << describe(screenArea());
  BranchEditor* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  const QRect editorAt = editor->frameGeometry();
  QLineEdit* length = overTheLimit(editor);
  frmCaidaTension* limits = expectShownClearOfTheEditor(editor, length);
  ASSERT_NE(limits, nullptr);
  const QRect frame = limits->frameGeometry();
  EXPECT_FALSE(frame.intersects(onScreen(control<QPushButton>(board, "cmdFinalitzar"))))
      << describe(frame);
  const QRect overEditor = frame.intersected(editor->frameGeometry());
  EXPECT_LT(overEditor.width() * overEditor.height(), frame.width() * frame.height() / 2)
      << "limits window at " << describe(frame) << ", editor at "
      << describe(editor->frameGeometry());
  EXPECT_EQ(editor->frameGeometry(), editorAt) << "the editor was moved";
  closeTheEditor(editor, length, limits);
}

// Open already: shown again for the same editor it stays where the user put
// it; shown for another window, it is placed again for that one.
TEST_F(LimitsWindowPlacementTest, PlacedAgainOnlyForAnotherWindow) {
  if (!usersScreen()) GTEST_SKIP() << "the screen is " << describe(screenArea());
  BranchEditor* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  QLineEdit* length = overTheLimit(editor);
  frmCaidaTension* limits = expectShownClearOfTheEditor(editor, length);
  ASSERT_NE(limits, nullptr);

  // The user drags it over the editor's buttons; the next excess in the
  // same editor brings it to the front where it is.
  const QPoint draggedTo = onScreen(control<QPushButton>(editor, "cmdAceptar")).topLeft();
  limits->move(draggedTo);
  settleWindows();
  const QPoint userPlace = limits->pos();
  length->setText(QStringLiteral("31"));
  QApplication::processEvents();
  EXPECT_EQ(limits->pos(), userPlace);

  // The editor closes and the next one opens where the limits window is,
  // its buttons under it: the excess found there places it again.
  control<QPushButton>(editor, "cmdCancelar")->click();
  settle();
  ASSERT_TRUE(limits->isVisible());
  BranchEditor* next = openEditor();
  ASSERT_NE(next, nullptr);
  auto* accept = control<QPushButton>(next, "cmdAceptar");
  next->move(next->pos() + limits->frameGeometry().center() - onScreen(accept).center());
  settleWindows();
  ASSERT_TRUE(limits->frameGeometry().intersects(onScreen(accept)));
  QLineEdit* nextLength = overTheLimit(next);
  EXPECT_EQ(FormInstance<frmCaidaTension>::ifLoaded(), limits) << "one limits window only";
  expectShownClearOfTheEditor(next, nextLength);
  EXPECT_EQ(limits->placedFor(), next);
}

// A stored dwelling over its limit, opened again: the editor shows the
// window while it loads, before it is on the screen; the window is placed
// once the editor stands where it opens, off its buttons.
TEST_F(LimitsWindowPlacementTest, ShownWhileAnEditorLoadsItIsPlacedWhenTheEditorAppears) {
  BranchEditor* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  overTheLimit(editor);
  control<QLineEdit>(editor, "V1(0)")->setText(QStringLiteral("1º 1ª"));
  control<QPushButton>(editor, "cmdAceptar")->click();
  settle();
  settleWindows();
  ASSERT_EQ(DatosProyecto.TablaContadores[0][0], 5) << "the dwelling was not stored";
  FormInstance<frmCaidaTension>::unload();

  control<QPushButton>(board, "cmdCONTADORS(0)")->click();
  frmTipoContador* choice = FormInstance<frmTipoContador>::ifLoaded();
  ASSERT_NE(choice, nullptr);
  control<QRadioButton>(choice, "Option5")->click();
  control<QPushButton>(choice, "cmdModificar")->click();
  settle();
  settleWindows();
  BranchEditor* reopened = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* e = qobject_cast<BranchEditor*>(w); e && e->isVisible()) reopened = e;
  ASSERT_NE(reopened, nullptr);
  frmCaidaTension* limits = FormInstance<frmCaidaTension>::ifLoaded();
  ASSERT_NE(limits, nullptr) << "the stored drop did not show the window";
  EXPECT_TRUE(limits->isVisible());
  EXPECT_EQ(buttonsCovered(limits, reopened), std::string())
      << "limits window at " << describe(limits->frameGeometry()) << ", editor at "
      << describe(reopened->frameGeometry());
  EXPECT_TRUE(reopened->screen()->availableGeometry().contains(limits->frameGeometry()));
}

}  // namespace
