// Enter presses "Aceptar" and Esc presses "Cancelar" in every window with
// the pair, from its fields too (those with a key filter included).  On the
// real display the technician window takes real key presses.

#include "SequenceFixture.h"

#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "editor/EditorSequence.h"
#include "editor/frmTipoContador.h"
#include "editor/frmVuvCgp.h"
#include "editor/frmVuvIgm.h"
#include "editor/frmVuvInicial.h"
#include "editor/frmVuvTerra.h"
#include "frame/windows/MainWindow.h"
#include "frame/windows/MessageBox.h"
#include "records/windows/RecordsWindows.h"
#include "records/windows/frmClientes.h"
#include "records/windows/frmEmpresa.h"
#include "records/windows/frmModEli.h"
#include "support/Waiting.h"
#include "support/WindowManager.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

struct Case {
  const char* name;
  std::function<QWidget*()> open;
  const char* cancel = "cmdCancelar";
  // Whether "Aceptar" is shown (the client register shows it with its panel
  // only; Enter then does nothing).
  bool acceptShown = true;
  // The list whose drop-down the keys are tried in; none: the first list
  // shown with two entries or more, if any.
  const char* list = nullptr;
};

QWidget* board() { return FormInstance<frmVuvInicial>::ifLoaded(); }

template <class T>
std::function<QWidget*()> fromBoard(const char* button) {
  return [button] {
    showFrmVuvInicial();
    control<QPushButton>(board(), QLatin1String(button))->click();
    return FormInstance<T>::ifLoaded();
  };
}

template <class T>
std::function<QWidget*()> shown(void (*show)()) {
  return [show] {
    show();
    return FormInstance<T>::ifLoaded();
  };
}

// A branch editor, added at the board's first position through the class
// choice.
template <class T>
std::function<QWidget*()> branchEditor(const char* option) {
  return [option] {
    QWidget* choice = fromBoard<frmTipoContador>("cmdCONTADORS(0)")();
    control<QRadioButton>(choice, QLatin1String(option))->click();
    control<QPushButton>(choice, "cmdAñadir")->click();
    return static_cast<QWidget*>(FormInstance<T>::ifLoaded());
  };
}

const Case kCases[] = {
    {"technicians", shown<frmTecnicos>(showFrmTecnicos)},
    {"owner", shown<frmTitular>(showFrmTitular), "cmdCancelar", true, "cboTitular"},
    {"general data", fromBoard<frmMain>("cmdCarregaTotal"), "cmdCancelar", true,
     "cboEmplazaContadores"},
    {"total load", fromBoard<frmCarregaTotal>("cmdFinalitzar")},
    {"CGP", fromBoard<frmVuvCgp>("cmdCGP")},
    {"IGM", fromBoard<frmVuvIgm>("cmdIGM")},
    {"PUESTA A TIERRA", fromBoard<frmVuvTerra>("cmdTERRA")},
    {"dwelling editor", branchEditor<frmVuvViviendas>("Option5")},
    {"common-service editor",
     [] {
       DatosProyecto.maxserveiscomuns = 1;  // a common service to add
       return branchEditor<frmVuvServiciosComunes>("Option1")();
     }},
    {"company", shown<frmEmpresa>(showFrmEmpresa)},
    {"project list",
     [] {
       showFrmModEli(QStringLiteral("Modificar"));
       return static_cast<QWidget*>(FormInstance<frmModEli>::ifLoaded());
     }},
    {"clients, browsing", shown<frmClientes>(showFrmClientes), "cmdCancelar", false},
    {"clients, the panel",
     [] {
       showFrmClientes();
       control<QPushButton>(FormInstance<frmClientes>::ifLoaded(), "cmdAñadir")->click();
       return static_cast<QWidget*>(FormInstance<frmClientes>::ifLoaded());
     },
     "cmdDescartar"},
};

// The button's own handlers are taken off: the test counts its clicks only.
int* countClicks(QPushButton* button) {
  auto* count = new int(0);
  QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
  QObject::connect(button, &QPushButton::clicked, button, [count] { ++*count; });
  QObject::connect(button, &QObject::destroyed, [count] { delete count; });
  return count;
}

void activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  EXPECT_TRUE(waitUntil([window] { return QApplication::activeWindow() == window; },
                        window->objectName().toStdString() + " to become the active window"));
}

bool onTheDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Counts the key releases that reach the program's windows.
class KeyReleases : public QObject {
 public:
  KeyReleases() { QCoreApplication::instance()->installEventFilter(this); }
  ~KeyReleases() override { QCoreApplication::instance()->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease && qobject_cast<QWindow*>(watched) &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
      ++count;
    return false;
  }
};

struct Key {
  Qt::Key key;
  const char* name;  // xdotool's name
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
const Key kEscape{Qt::Key_Escape, "Escape"};
const Key kDown{Qt::Key_Down, "Down"};
const Key kReturn{Qt::Key_Return, "Return"};
const Key kKeypadEnter{Qt::Key_Enter, "KP_Enter", Qt::KeypadModifier};

// Keys pressed while a popup is open.  On the real display they are typed
// through the X server (xdotool) and this returns once the program has taken
// each of them (its release seen: the press, with whatever it set off, came
// first); elsewhere they go through the platform's key path into the
// popup's window.
void typeInPopup(std::initializer_list<Key> keys) {
  if (onTheDisplay()) {
    KeyReleases releases;
    QStringList args{QStringLiteral("key")};
    for (const Key& k : keys) args << QString::fromLatin1(k.name);
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0);
    EXPECT_TRUE(waitUntil([&] { return releases.count >= static_cast<int>(keys.size()); },
                          "the keys to reach the program"));
    return;
  }
  for (const Key& k : keys) {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "no popup open for " << k.name;
    QTest::keyClick(popup->windowHandle(), k.key, k.modifiers);
  }
}

bool popupOpens() {
  return static_cast<bool>(
      waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, "a popup to open"));
}

// A popup the keys left open is closed, so that the next case starts clean.
void closePopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// The list whose drop-down a window's case opens.
QComboBox* listOf(QWidget* window, const char* name) {
  if (name) return control<QComboBox>(window, QLatin1String(name));
  for (QComboBox* list : window->findChildren<QComboBox*>())
    if (list->isVisible() && list->isEnabled() && list->count() >= 2) return list;
  return nullptr;
}

class AcceptCancelKeysTest : public SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    startOnATwoDwellingProject();
  }
  void TearDown() override {
    FormInstance<frmEmpresa>::unload();
    FormInstance<frmClientes>::unload();
    FormInstance<frmModEli>::unload();
    SequenceTest::TearDown();
  }
};

}  // namespace

TEST_F(AcceptCancelKeysTest, EnterPressesAceptarAndEscCancelar) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    QWidget* window = c.open();
    ASSERT_NE(window, nullptr) << "the window did not open";
    activate(window);
    auto* accept = control<QPushButton>(window, "cmdAceptar");
    auto* cancel = control<QPushButton>(window, QLatin1String(c.cancel));
    EXPECT_TRUE(accept->isDefault());
    const int* accepted = countClicks(accept);
    const int* cancelled = countClicks(cancel);

    // From the window, and from each of its fields (a field's key filter
    // refuses Enter as typing: it still presses Aceptar).
    QList<QWidget*> from{window};
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
      if (field->isVisible() && field->isEnabled()) from << field;
    int expected = 0;
    for (QWidget* target : from) {
      SCOPED_TRACE(target->objectName().toStdString());
      if (target != window) target->setFocus();
      QTest::keyClick(target, Qt::Key_Return);
      QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
      if (c.acceptShown) expected += 2;
      EXPECT_EQ(*accepted, expected);
      EXPECT_EQ(*cancelled, 0);
    }
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(*cancelled, 1);
    EXPECT_EQ(*accepted, expected);
    // Enter on a button with the focus presses that button.
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(*cancelled, 2);
    EXPECT_EQ(*accepted, expected);
  }
}

// While a popup of the window is open (a list's drop-down, a field's menu),
// Esc closes it and Enter picks its entry, and neither presses the window's
// buttons.  Offscreen the keys go through the platform's key path; on the
// real display under a window manager they are typed.
TEST_F(AcceptCancelKeysTest, EnterAndEscInAnOpenPopupAreThePopups) {
  if (onTheDisplay() && QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    QWidget* window = c.open();
    ASSERT_NE(window, nullptr) << "the window did not open";
    activate(window);
    ASSERT_EQ(QApplication::activeWindow(), window) << "the window did not become active";
    const QPointer<QWidget> alive(window);
    const int* accepted = countClicks(control<QPushButton>(window, "cmdAceptar"));
    const int* cancelled = countClicks(control<QPushButton>(window, QLatin1String(c.cancel)));

    if (QComboBox* list = listOf(window, c.list)) {
      SCOPED_TRACE(list->objectName().toStdString());
      list->setFocus();
      list->showPopup();
      ASSERT_TRUE(popupOpens()) << "the list did not open";
      typeInPopup({kEscape});
      EXPECT_TRUE(
          waitUntil([] { return !QApplication::activePopupWidget(); }, "Esc to close the list"));
      closePopups();
      ASSERT_TRUE(alive && alive->isVisible()) << "Esc in the list closed the window";
      EXPECT_EQ(*cancelled, 0) << "Esc in the list pressed Cancelar";

      // Both Enter keys: the main keyboard's and the keypad's.
      for (const Key& enter : {kReturn, kKeypadEnter}) {
        SCOPED_TRACE(enter.name);
        list->showPopup();
        ASSERT_TRUE(popupOpens()) << "the list did not open again";
        // Down goes to the entry after the one the open list marks.
        const int expected = std::min(list->view()->currentIndex().row() + 1, list->count() - 1);
        typeInPopup({kDown, enter});
        EXPECT_TRUE(waitUntil([] { return !QApplication::activePopupWidget(); },
                              "Enter to close the list"));
        closePopups();
        ASSERT_TRUE(alive && alive->isVisible()) << "Enter in the list closed the window";
        EXPECT_EQ(list->currentIndex(), expected) << "Enter did not pick the entry";
        EXPECT_EQ(*accepted, 0) << "Enter in the list pressed Aceptar";
      }
    } else {
      EXPECT_EQ(c.list, nullptr);
    }

    // A field's own menu (a field of a list where the window has no other).
    QLineEdit* field = nullptr;
    for (QLineEdit* f : window->findChildren<QLineEdit*>())
      if (f->isVisible() && f->isEnabled() &&
          (!field || qobject_cast<QComboBox*>(field->parentWidget())))
        field = f;
    if (field) {
      SCOPED_TRACE(field->objectName().toStdString());
      field->setFocus();
      // A field's menu may run a loop of its own (the fields with a key
      // filter): the keys are pressed from a timer, in that loop or in ours.
      bool done = false;
      QTimer::singleShot(0, [&] {
        [&] {
          ASSERT_TRUE(popupOpens()) << "the field's menu did not open";
          typeInPopup({kEscape});
          EXPECT_TRUE(waitUntil([] { return !QApplication::activePopupWidget(); },
                                "Esc to close the menu"));
        }();
        closePopups();
        done = true;
      });
      const QPoint at = field->rect().center();
      QContextMenuEvent menuRequest(QContextMenuEvent::Keyboard, at, field->mapToGlobal(at));
      QApplication::sendEvent(field, &menuRequest);
      ASSERT_TRUE(waitUntil([&] { return done; }, "the menu case to end"));
      ASSERT_TRUE(alive && alive->isVisible()) << "Esc in the menu closed the window";
      EXPECT_EQ(*cancelled, 0) << "Esc in the menu pressed Cancelar";
      EXPECT_EQ(*accepted, 0);
    } else {
      // The technician window has its list only, and no field.
      EXPECT_STREQ(c.name, "technicians");
    }

    // The window's own keys work on afterwards.
    activate(window);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(*cancelled, 1);
  }
}

// On the real display: the window made the active one by the window
// manager, as a click on it does (asked again until it is).
::testing::AssertionResult activateOnTheDisplay(QWidget* window) {
  const QString id = QString::number(window->winId());
  return waitUntil(
      [&] {
        if (QApplication::activeWindow() == window) return true;
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), id});
        return false;
      },
      "the window to become active");
}

// A key pressed in a window itself, with its focused control: typed on the
// real display (once the window is the active one), sent to the control
// elsewhere.  Returns once the program has taken it.
void pressInWindow(QWidget* window, const Key& k) {
  if (!onTheDisplay()) {
    QWidget* focused = window->focusWidget();
    QTest::keyClick(focused ? focused : window, k.key);
    return;
  }
  // The window manager may hand the keyboard on in a few steps (a window
  // just closed gives it back to another): the window is the active one and
  // has stayed so over several rounds of events before the key goes.
  ASSERT_TRUE(waitForWindowManager());
  const auto activeName = [] {
    QWidget* active = QApplication::activeWindow();
    return active ? active->objectName() : QString();
  };
  ASSERT_TRUE(waitUntil(
      [&] {
        return activateOnTheDisplay(window) && waitUntilSteady(activeName, "the active window") &&
               QApplication::activeWindow() == window;
      },
      "the window to stay the active one"));
  KeyReleases releases;
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("key"), QString::fromLatin1(k.name)}),
            0);
  EXPECT_TRUE(waitUntil([&] { return releases.count > 0; }, "the key to reach the program"));
}

// What a window shows in its fields and lists.
QStringList shownValues(QWidget* window) {
  QStringList values;
  for (auto* field : window->findChildren<QLineEdit*>())
    values << field->objectName() + QLatin1Char('=') + field->text();
  for (auto* list : window->findChildren<QComboBox*>())
    values << list->objectName() + QLatin1Char('=') + list->currentText();
  return values;
}

// Esc in a window whose "Cancelar" ends a run of the editor asks the board's
// question once the user has put something into the run (another technician
// chosen; the technician accepted before the owner and site, and what was
// typed after it); No keeps the window and its values.  Esc in the general
// data over the board only goes back to the board, and a click on
// "Cancelar" asks nothing.
TEST_F(AcceptCancelKeysTest, EscThatEndsARunAsksOnceTheUserPutSomethingIntoIt) {
  if (onTheDisplay() && QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  const auto create = []() -> QWidget* {
    static_cast<MDIfrmMenu*>(MainWindow::get())
        ->Toolbar1_ButtonClick(QStringLiteral("CrearProjecte"));
    return FormInstance<frmTecnicos>::ifLoaded();
  };
  const auto owner = [create]() -> QWidget* {
    if (QWidget* technicians = create()) click(technicians, "cmdAceptar");
    return FormInstance<frmTitular>::ifLoaded();
  };
  const auto newProjectsGeneralData = []() -> QWidget* {
    runState.NuevoProyecto = true;
    showFrmMain();
    return FormInstance<frmMain>::ifLoaded();
  };
  struct Step {
    const char* name;
    std::function<QWidget*()> open;
    std::function<void(QWidget*)> type;  // none: nothing typed
    std::function<bool()> loaded;
    bool asks;
    bool backToBoard = false;  // Esc ends the window, not the run
  };
  const auto chooseAnother = [](QWidget* w) { in<QComboBox>(w, "cboTecnico")->setCurrentIndex(2); };
  const auto typeIn = [](const char* field, const char* text) {
    return [field, text](QWidget* w) { in<QLineEdit>(w, field)->setText(QString::fromUtf8(text)); };
  };
  const auto technicians = [] { return FormInstance<frmTecnicos>::loaded(); };
  const auto ownerLoaded = [] { return FormInstance<frmTitular>::loaded(); };
  const auto generalData = [] { return FormInstance<frmMain>::loaded(); };
  const Step steps[] = {
      {"technicians as opened", create, nullptr, technicians, false},
      {"technicians, another chosen", create, chooseAnother, technicians, true},
      {"owner and site, nothing typed", owner, nullptr, ownerLoaded, true},
      {"owner and site, typed in", owner, typeIn("txtNumEmp", "27"), ownerLoaded, true},
      {"general data of a new project", newProjectsGeneralData, typeIn("txtNumViviendas", "7"),
       generalData, true},
      {"general data over the board", fromBoard<frmMain>("cmdCarregaTotal"),
       typeIn("txtNumViviendas", "7"), generalData, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    for (const int answer : {int(Msg::No), int(Msg::Yes)}) {
      if (!s.asks && answer == Msg::No) continue;
      SCOPED_TRACE(answer == Msg::Yes ? "Yes" : "No");
      TearDown();
      SetUp();
      QWidget* window = s.open();
      ASSERT_NE(window, nullptr) << "the window did not open";
      if (s.type) s.type(window);
      activate(window);
      const QStringList before = shownValues(window);
      boxes.shown.clear();
      if (s.asks) boxes.queue(answer);
      pressInWindow(window, kEscape);
      settle();
      QApplication::processEvents();

      if (s.asks) {
        ASSERT_EQ(boxes.shown.size(), 1u) << "Esc did not ask";
        EXPECT_EQ(boxes.shown[0].text, "Se perderán todos los datos, ¿está seguro?");
        EXPECT_EQ(boxes.shown[0].title, "Atención");
        EXPECT_EQ(boxes.shown[0].style, Msg::YesNo | Msg::Critical);
      } else {
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
      }
      if (answer == Msg::No) {
        ASSERT_TRUE(s.loaded()) << "No did not keep the window";
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(shownValues(window), before);
        // A click on "Cancelar" ends the run as it always did.
        boxes.shown.clear();
        click(window, "cmdCancelar");
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_FALSE(s.loaded());
      } else {
        EXPECT_FALSE(s.loaded()) << "Esc did not close the window";
      }
      if (s.backToBoard) {
        EXPECT_TRUE(FormInstance<frmVuvInicial>::loaded());
        EXPECT_TRUE(FormInstance<frmVuvInicial>::get().isEnabled());
      } else if (!s.loaded()) {
        EXPECT_FALSE(EditorSequence::editorWindowOpen()) << "the run did not end";
        EXPECT_TRUE(MainWindow::get()->isEnabled());
      }
    }
  }
}

// The technician window on the real display: a real Enter accepts (the
// owner window opens), a real Esc cancels (the window closes).
TEST_F(AcceptCancelKeysTest, TheTechnicianWindowTakesRealEnterAndEsc) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs the real display";
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  struct Key {
    const char* key;
    std::function<bool()> done;
  };
  const Key keys[] = {
      {"Return", [] { return FormInstance<frmTitular>::loaded(); }},
      {"Escape", [] { return !FormInstance<frmTecnicos>::loaded(); }},
  };
  for (const Key& k : keys) {
    SCOPED_TRACE(k.key);
    TearDown();
    SetUp();
    showFrmTecnicos();
    frmTecnicos* window = FormInstance<frmTecnicos>::ifLoaded();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(activateOnTheDisplay(window));
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("key"), QString::fromLatin1(k.key)}),
              0);
    EXPECT_TRUE(waitUntil(k.done, "the key to act"));
    settle();
  }
}
