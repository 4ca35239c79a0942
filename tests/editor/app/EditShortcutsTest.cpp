// The edit shortcuts and the clipboard in a number field of a real window:
// they work as in any field, and pasted text follows the typing rule.

#include "TotalLoadFixture.h"

#include <QClipboard>
#include <QKeyEvent>

namespace {

// One key as the keyboard gives it: a control key with a letter carries its
// control character, as the X server sends it.
void press(QWidget* field, int key, Qt::KeyboardModifiers mods = {}, QString text = {}) {
  // The control character is the letter's place in the alphabet: Ctrl+A gives 1 and Ctrl+V gives
  // 22. Text passed by the caller is kept, and keys such as Insert stay without text.
  if (text.isEmpty() && (mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
    text = QString(QChar(key - Qt::Key_A + 1));
  // sendEvent delivers at once and does not take ownership, so the events can live on the stack
  // and the field has reacted by the time this returns.
  QKeyEvent down(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(field, &down);
  QKeyEvent up(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(field, &up);
}

// Digits need no table, as their character codes equal Qt's key codes: '1' is 0x31, the same as
// Qt::Key_1.
void type(QWidget* field, const QString& digits) {
  for (const QChar c : digits)
    press(field, c == ',' ? int(Qt::Key_Comma) : int(c.unicode()), {}, QString(c));
}

class EditShortcutsTest : public TotalLoadFixture {
 protected:
  // Gives the same starting point each time: "18" with the cursor behind the last digit, so a
  // paste lands at the end. Setting the text also clears the undo history.
  QLineEdit* lengthField() {
    frmCarregaTotal& w = open();
    auto* field = in<QLineEdit>(&w, "txtLongitud");
    field->setText("18");
    field->setCursorPosition(2);
    return field;
  }
};

TEST_F(EditShortcutsTest, SelectAllThenTypingReplacesTheLength) {
  QLineEdit* field = lengthField();
  press(field, Qt::Key_A, Qt::ControlModifier);
  // The first digit replaces the selection and the others follow it. Without the selection the
  // result would be "18120".
  type(field, "120");
  EXPECT_EQ(field->text(), "120");
}

TEST_F(EditShortcutsTest, CopyCutPasteAndUndoWithEitherKeys) {
  QClipboard* clipboard = QApplication::clipboard();
  struct Case {
    const char* name;
    int copyKey;
    Qt::KeyboardModifiers copyMods;
    int cutKey;
    Qt::KeyboardModifiers cutMods;
    int pasteKey;
    Qt::KeyboardModifiers pasteMods;
  };
  const Case cases[] = {
      {"control letters", Qt::Key_C, Qt::ControlModifier, Qt::Key_X, Qt::ControlModifier, Qt::Key_V,
       Qt::ControlModifier},
      {"insert and delete", Qt::Key_Insert, Qt::ControlModifier, Qt::Key_Delete, Qt::ShiftModifier,
       Qt::Key_Insert, Qt::ShiftModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit* field = lengthField();
    // Emptied first, so that the "18" of the previous round cannot pass for a successful copy.
    clipboard->clear();
    press(field, Qt::Key_A, Qt::ControlModifier);
    press(field, c.copyKey, c.copyMods);
    EXPECT_EQ(clipboard->text(), "18");
    press(field, c.cutKey, c.cutMods);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(clipboard->text(), "18");
    // The first paste fills the emptied field with "18" and leaves the cursor behind it, so the
    // second one appends and gives "1818".
    press(field, c.pasteKey, c.pasteMods);
    press(field, c.pasteKey, c.pasteMods);
    EXPECT_EQ(field->text(), "1818");
    press(field, Qt::Key_Z, Qt::ControlModifier);
    // Asks only that undo changes something, since how much a single step takes back is left open.
    EXPECT_NE(field->text(), "1818");
  }
}

TEST_F(EditShortcutsTest, APasteIsTakenWholeOrRefusedWhole) {
  QClipboard* clipboard = QApplication::clipboard();
  struct Case {
    const char* name;
    QString pasted;
    QString field;  // after pasting at the end of "18"
  };
  // Each refused text contains digits that would fit on their own. Dropping just the bad character
  // of "2a5" would give "1825", so the unchanged "18" shows that nothing was taken.
  const Case cases[] = {
      {"digits", "25", "1825"},
      {"a letter among digits", "2a5", "18"},
      {"a decimal comma in a whole-number field", "2,5", "18"},
      {"a minus sign", "-5", "18"},
      {"a blank", "2 5", "18"},
      {"a line end", "25\n", "18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both paste shortcuts must obey the same rule, and each gets a fresh field so that an
    // accepted paste does not carry over.
    for (const auto& keys : {std::pair{Qt::Key_V, Qt::ControlModifier},
                             std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
      QLineEdit* field = lengthField();
      clipboard->setText(c.pasted);
      press(field, keys.first, keys.second);
      EXPECT_EQ(field->text(), c.field);
    }
  }
  // Other control letters still type nothing.
  QLineEdit* field = lengthField();
  // These send the characters 2 and 10; the second is a line feed, which must not reach the text
  // either.
  press(field, Qt::Key_B, Qt::ControlModifier);
  press(field, Qt::Key_J, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "18");
}

}  // namespace
