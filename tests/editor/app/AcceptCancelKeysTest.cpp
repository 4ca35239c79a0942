// Enter presses "Aceptar" and Esc presses "Cancelar" in every window with
// the pair, from its fields too (those with a key filter included).  On the
// real display the technician window takes real key presses.

#include "SequenceFixture.h"

#include "branches/dwellings/frmVuvViviendas.h"
#include "editor/frmTipoContador.h"
#include "editor/frmVuvCgp.h"
#include "editor/frmVuvIgm.h"
#include "editor/frmVuvInicial.h"
#include "editor/frmVuvTerra.h"
#include "records/windows/RecordsWindows.h"
#include "records/windows/frmClientes.h"
#include "records/windows/frmEmpresa.h"
#include "records/windows/frmModEli.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <functional>

namespace {

struct Case {
  const char* name;
  std::function<QWidget*()> open;
  const char* cancel = "cmdCancelar";
  // Whether "Aceptar" is shown (the client register shows it with its panel
  // only; Enter then does nothing).
  bool acceptShown = true;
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

const Case kCases[] = {
    {"technicians", shown<frmTecnicos>(showFrmTecnicos)},
    {"owner", shown<frmTitular>(showFrmTitular)},
    {"general data", fromBoard<frmMain>("cmdCarregaTotal")},
    {"total load", fromBoard<frmCarregaTotal>("cmdFinalitzar")},
    {"CGP", fromBoard<frmVuvCgp>("cmdCGP")},
    {"IGM", fromBoard<frmVuvIgm>("cmdIGM")},
    {"PUESTA A TIERRA", fromBoard<frmVuvTerra>("cmdTERRA")},
    {"dwelling editor",
     [] {
       QWidget* choice = fromBoard<frmTipoContador>("cmdCONTADORS(0)")();
       control<QRadioButton>(choice, "Option5")->click();
       control<QPushButton>(choice, "cmdAñadir")->click();
       return static_cast<QWidget*>(FormInstance<frmVuvViviendas>::ifLoaded());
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
  QElapsedTimer clock;
  clock.start();
  while (QApplication::activeWindow() != window && clock.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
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
    const QString id = QString::number(window->winId());
    QElapsedTimer clock;
    clock.start();
    while (QApplication::activeWindow() != window && clock.elapsed() < 8000) {
      QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), id});
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_EQ(QApplication::activeWindow(), window) << "the window did not become active";
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("key"), QString::fromLatin1(k.key)}),
              0);
    clock.restart();
    while (!k.done() && clock.elapsed() < 8000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    settle();
    EXPECT_TRUE(k.done());
  }
}
