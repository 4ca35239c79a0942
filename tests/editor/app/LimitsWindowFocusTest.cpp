// The voltage-drop limits window appears while the user types a length: it
// leaves the keyboard in the field and does not cover it.

#include "TotalLoadFixture.h"
#include "support/WindowManager.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

// The offscreen platform activates every window it shows (it has no window
// manager to ask): there the focus itself cannot be checked.
bool realDisplay() { return onRealDisplay(); }

// One key as the keyboard gives it: to the widget that has the focus now
// (offscreen: to the field).
void key(char c, QWidget* field) {
  QWidget* target = realDisplay() ? QApplication::focusWidget() : field;
  ASSERT_NE(target, nullptr) << "no widget has the keyboard";
  const QString text(QChar::fromLatin1(c));
  const auto code = static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
  QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
  // A window the key brought up has been placed before the next key comes.
  EXPECT_TRUE(waitForWindowManager());
}

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

class LimitsWindowFocusTest : public TotalLoadFixture {
 protected:
  void SetUp() override {
    TotalLoadFixture::SetUp();
    DatosProyecto.caigudatensiolga = 0.5;
  }

  // The total-load window, active, copper 4x16 chosen (99 m is over the
  // limit), the length field empty and holding the keyboard.
  QLineEdit* lengthField() {
    showFrmCarregaTotal();
    frmCarregaTotal& w = FormInstance<frmCarregaTotal>::get();
    in<QRadioButton>(&w, "optCU")->click();
    auto* section = in<QComboBox>(&w, "cboSeccion");
    const int index = section->findText("4x16");
    EXPECT_GE(index, 0);
    section->setCurrentIndex(index);
    emit section->activated(index);
    FormInstance<frmCaidaTension>::unload();
    auto* field = in<QLineEdit>(&w, "txtLongitud");
    field->clear();
    w.activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    if (realDisplay()) {
      EXPECT_TRUE(waitUntil([field] { return QApplication::focusWidget() == field; },
                            "the field to take the keyboard"))
          << "the length field never got the keyboard";
    }
    return field;
  }
};

TEST_F(LimitsWindowFocusTest, TypingGoesOnInTheFieldWhenTheWindowAppears) {
  QLineEdit* field = lengthField();
  QWidget* editor = field->window();
  for (const char* typed : {"990", "1205"}) {
    SCOPED_TRACE(typed);
    field->clear();
    runState.AvisoCaidaTension = true;
    for (const char* c = typed; *c; ++c) key(*c, field);
    // The drop went over at the second or third digit: the window is up.
    frmCaidaTension* limits = FormInstance<frmCaidaTension>::ifLoaded();
    ASSERT_NE(limits, nullptr);
    EXPECT_TRUE(waitUntil([limits] { return limits->isVisible(); }, "the limits window"));
    EXPECT_EQ(field->text(), typed);
    if (realDisplay()) {
      EXPECT_EQ(QApplication::focusWidget(), field);
      EXPECT_EQ(QApplication::activeWindow(), editor);
      EXPECT_NE(QApplication::activeWindow(), limits);
    }
    EXPECT_TRUE(limits->testAttribute(Qt::WA_ShowWithoutActivating));
    // It does not cover the field being edited, and stays on the screen.
    EXPECT_TRUE(waitForWindowManager());
    EXPECT_FALSE(limits->frameGeometry().intersects(onScreen(field)))
        << "limits window " << limits->frameGeometry().x() << "," << limits->frameGeometry().y()
        << " " << limits->frameGeometry().width() << "x" << limits->frameGeometry().height()
        << ", field " << onScreen(field).x() << "," << onScreen(field).y() << " "
        << onScreen(field).width() << "x" << onScreen(field).height();
    EXPECT_TRUE(limits->screen()->availableGeometry().contains(limits->geometry()));
    // On a screen with room for it (not the offscreen platform's own small
    // one), the window's Aceptar and Cancelar stay free as well.
    if (limits->screen()->availableGeometry().height() >= 700 &&
        limits->screen()->availableGeometry().width() >= 1366) {
      for (const char* button : {"cmdAceptar", "cmdCancelar"})
        EXPECT_FALSE(limits->frameGeometry().intersects(onScreen(in<QPushButton>(editor, button))))
            << button;
    }
  }
}

TEST_F(LimitsWindowFocusTest, AWindowOverTheFieldMovesBesideIt) {
  QLineEdit* field = lengthField();
  const QRect area = field->screen()->availableGeometry();
  struct Case {
    const char* name;
    QPoint fieldAt;     // where the field's window puts the field, from the screen's corner
    bool roomBesideIt;  // the screen holds the window beside the field
  };
  const bool bigScreen = area.height() > 3 * 410;
  const Case cases[] = {
      {"field near the top", {40, 40}, true},
      {"field near the bottom", {40, area.height() - 60}, true},
      {"field in the middle", {area.width() / 2 - 40, area.height() / 2}, bigScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormInstance<frmCaidaTension>::unload();
    QWidget* editor = field->window();
    const QPoint fieldInWindow = field->mapTo(editor, QPoint(0, 0));
    editor->move(area.topLeft() + c.fieldAt - fieldInWindow);
    EXPECT_TRUE(waitForWindowManager());
    frmCaidaTension& limits = FormInstance<frmCaidaTension>::get();
    limits.move(onScreen(field).center() - QPoint(limits.width() / 2, limits.height() / 2));
    limits.keepClearOf(field);
    EXPECT_FALSE(limits.geometry().intersects(onScreen(field)));
    if (c.roomBesideIt) {
      EXPECT_TRUE(area.contains(limits.geometry()));
    }
  }
}

}  // namespace
