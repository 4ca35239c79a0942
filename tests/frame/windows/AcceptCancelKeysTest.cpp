// Enter and Esc of the "Aceptar"/"Cancelar" pair on a small window of the
// test's own, for what no window of the program shows alone: a field whose
// end of edit changes what "Aceptar" saves, and a completer's list.

#include "frame/windows/AcceptCancelKeys.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// A window with one field and the pair.  "Aceptar" saves the field's text;
// the field's end of edit writes its number with two decimals, as the
// program's length and power fields do.
class PairWindow : public QWidget {
 public:
  PairWindow() {
    setObjectName(QStringLiteral("PairWindow"));
    field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("txtLongitud"));
    field->setGeometry(10, 10, 200, 24);
    accept = new QPushButton(QStringLiteral("Aceptar"), this);
    accept->setGeometry(10, 50, 90, 30);
    cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setGeometry(110, 50, 90, 30);
    resize(220, 90);
    setAcceptCancelKeys(this, accept, cancel);
    connect(accept, &QPushButton::clicked, this, [this] { saved << field->text(); });
    connect(cancel, &QPushButton::clicked, this, [this] { ++cancelled; });
  }

  // The field's end of edit.
  void endOfEdit() {
    bool number = false;
    const double value = field->text().toDouble(&number);
    if (number) field->setText(QString::number(value, 'f', 2).replace('.', ','));
  }

  QLineEdit* field;
  QPushButton* accept;
  QPushButton* cancel;
  QStringList saved;
  int cancelled = 0;
};

// The field's end of edit as a focus-out handler (a LostFocus).
class OnFocusOut : public QObject {
 public:
  explicit OnFocusOut(PairWindow* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) window_->endOfEdit();
    return false;
  }

 private:
  PairWindow* window_;
};

std::unique_ptr<PairWindow> shownWindow() {
  auto window = std::make_unique<PairWindow>();
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window.get(); },
                        "the window to become active"));
  return window;
}

}  // namespace

// Enter in a field presses "Aceptar" after the field's own end of edit has
// run, so what is saved is what the end of edit made of the typing, as a
// click on the button would save it.
TEST(AcceptCancelKeys, EnterSavesWhatTheFieldsEndOfEditMade) {
  struct Handler {
    const char* name;
    std::function<void(PairWindow&)> attach;
  };
  const Handler handlers[] = {
      {"editingFinished",
       [](PairWindow& w) {
         QObject::connect(w.field, &QLineEdit::editingFinished, &w, [&w] { w.endOfEdit(); });
       }},
      {"focus out", [](PairWindow& w) { w.field->installEventFilter(new OnFocusOut(&w)); }},
  };
  for (const Handler& handler : handlers) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      SCOPED_TRACE(std::string(handler.name) + (key == Qt::Key_Return ? ", Return" : ", Enter"));
      const auto window = shownWindow();
      handler.attach(*window);
      window->field->setFocus();
      QTest::keyClicks(window->field, QStringLiteral("7.5"));
      QTest::keyClick(window->field, key,
                      key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      EXPECT_EQ(window->saved.join(QLatin1Char('|')).toStdString(), "7,50");
      EXPECT_EQ(window->cancelled, 0);
    }
  }
}

// A completer's list is a popup of its own: Enter picks the entry into the
// field and Esc closes the list, and neither reaches the window's buttons.
TEST(AcceptCancelKeys, EnterAndEscInACompletersListAreTheLists) {
  const auto window = shownWindow();
  auto* completer =
      new QCompleter(QStringList{QStringLiteral("Alba"), QStringLiteral("Alfa")}, window.get());
  completer->setCompletionMode(QCompleter::PopupCompletion);
  window->field->setCompleter(completer);
  window->field->setFocus();

  const auto typeForTheList = [&] {
    window->field->clear();
    QTest::keyClicks(window->field, QStringLiteral("Al"));
    return static_cast<bool>(
        waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, "a popup to open"));
  };
  const auto intoTheList = [](Qt::Key key) {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup->windowHandle(), key);
  };

  ASSERT_TRUE(typeForTheList()) << "the completer's list did not open";
  intoTheList(Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Esc did not close the list";
  EXPECT_EQ(window->cancelled, 0) << "Esc in the list pressed Cancelar";
  EXPECT_TRUE(window->isVisible());

  ASSERT_TRUE(typeForTheList()) << "the completer's list did not open again";
  intoTheList(Qt::Key_Down);
  intoTheList(Qt::Key_Return);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Enter did not close the list";
  EXPECT_EQ(window->field->text().toStdString(), "Alba");
  EXPECT_TRUE(window->saved.isEmpty()) << "Enter in the list pressed Aceptar";

  // With the list closed the window's keys are the window's again.
  QTest::keyClick(window->field, Qt::Key_Return);
  EXPECT_EQ(window->saved.join(QLatin1Char('|')).toStdString(), "Alba");
  QTest::keyClick(window->field, Qt::Key_Escape);
  EXPECT_EQ(window->cancelled, 1);
}

// Esc asks its check before it presses "Cancelar"; a click does not ask.
TEST(AcceptCancelKeys, EscAsksItsCheckFirstAndAClickDoesNot) {
  const auto window = shownWindow();
  int asked = 0;
  bool answer = false;
  setEscapeCheck(window.get(), [&] {
    ++asked;
    return answer;
  });
  window->field->setFocus();
  QTest::keyClick(window->field, Qt::Key_Escape);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(window->cancelled, 0);
  answer = true;
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(window->cancelled, 1);
  window->cancel->click();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(window->cancelled, 2);
}
