// A window that another opens and waits for (the opener disabled meanwhile)
// is transient for its opener, so that the window manager keeps it above
// the opener: a click on the disabled opener never hides it.  On the real
// display (openbox) the opener is raised and the stacking order read.

#include "SequenceFixture.h"

#include "branches/dwellings/frmVuvViviendas.h"
#include "documents/windows/DocumentsWindows.h"
#include "documents/windows/frmImprimir.h"
#include "documents/windows/frmSelecCertificado.h"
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

#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

namespace {

bool onRealDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
bool withoutXdotool() {
  return onRealDisplay() && QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(10000);
  return QString::fromLatin1(process.readAllStandardOutput());
}

// The window manager's stacking order, bottom first (client window ids).
QList<qulonglong> stacking() {
  const QString out = run(QStringLiteral("xprop"),
                          {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  QList<qulonglong> ids;
  const qsizetype hash = out.indexOf(QLatin1Char('#'));
  if (hash < 0) return ids;
  for (const QString& part : out.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
    ids << part.trimmed().toULongLong(nullptr, 16);
  return ids;
}

bool managed(const QWidget* w) { return stacking().contains(w->winId()); }

// On the real display: the opener raised (as a click on it does), the opened
// window stays above it.
void expectStaysAbove(QWidget* opened, QWidget* opener) {
  EXPECT_TRUE(waitUntil([&] { return managed(opened) && managed(opener); },
                        "the window manager to take the windows in"));
  ASSERT_TRUE(managed(opened) && managed(opener)) << "the window manager did not take the windows";
  for (const char* how : {"windowraise", "windowactivate"}) {
    SCOPED_TRACE(how);
    run(QStringLiteral("xdotool"), {QString::fromLatin1(how), QString::number(opener->winId())});
    // The window manager may restack in a few steps: wait until its list
    // has stopped changing, then until the opened window is back above (a
    // window that fell behind stays behind, and the wait runs out).
    EXPECT_TRUE(waitUntilSteady(
        [] {
          QStringList ids;
          for (qulonglong id : stacking()) ids << QString::number(id);
          return ids.join(QLatin1Char(','));
        },
        "the window manager's stacking"));
    QList<qulonglong> order;
    const auto above = [&] {
      order = stacking();
      return order.indexOf(opened->winId()) > order.indexOf(opener->winId());
    };
    EXPECT_TRUE(waitUntil(above, "the opened window back above its opener"))
        << "the opened window fell behind its opener";
  }
}

struct Case {
  const char* name;
  // Opens the window; gives the opened window and its opener.
  std::function<std::pair<QWidget*, QWidget*>(SequenceTest&)> open;
};

QWidget* board() { return FormInstance<frmVuvInicial>::ifLoaded(); }
QWidget* mainWindow() { return MainWindow::get(); }

std::pair<QWidget*, QWidget*> fromBoard(const char* button,
                                        const std::function<QWidget*()>& opened) {
  showFrmVuvInicial();
  control<QPushButton>(board(), QLatin1String(button))->click();
  return {opened(), board()};
}

template <class T>
QWidget* loaded() {
  return FormInstance<T>::ifLoaded();
}

const Case kCases[] = {
    {"board",
     [](SequenceTest&) -> std::pair<QWidget*, QWidget*> {
       showFrmVuvInicial();
       return {board(), mainWindow()};
     }},
    {"CGP", [](SequenceTest&) { return fromBoard("cmdCGP", loaded<frmVuvCgp>); }},
    {"IGM", [](SequenceTest&) { return fromBoard("cmdIGM", loaded<frmVuvIgm>); }},
    {"PUESTA A TIERRA", [](SequenceTest&) { return fromBoard("cmdTERRA", loaded<frmVuvTerra>); }},
    {"supply-class choice",
     [](SequenceTest&) { return fromBoard("cmdCONTADORS(1)", loaded<frmTipoContador>); }},
    {"branch editor",
     [](SequenceTest&) -> std::pair<QWidget*, QWidget*> {
       auto opened = fromBoard("cmdCONTADORS(1)", loaded<frmTipoContador>);
       control<QRadioButton>(opened.first, "Option5")->click();
       control<QPushButton>(opened.first, "cmdAñadir")->click();
       return {loaded<frmVuvViviendas>(), board()};
     }},
    {"general data", [](SequenceTest&) { return fromBoard("cmdCarregaTotal", loaded<frmMain>); }},
    {"total load",
     [](SequenceTest&) { return fromBoard("cmdFinalitzar", loaded<frmCarregaTotal>); }},
    {"technicians",
     [](SequenceTest&) -> std::pair<QWidget*, QWidget*> {
       showFrmTecnicos();
       return {loaded<frmTecnicos>(), mainWindow()};
     }},
    {"owner",
     [](SequenceTest&) -> std::pair<QWidget*, QWidget*> {
       showFrmTecnicos();
       control<QPushButton>(loaded<frmTecnicos>(), "cmdAceptar")->click();
       return {loaded<frmTitular>(), mainWindow()};
     }},
    {"company",
     [](SequenceTest&) -> std::pair<QWidget*, QWidget*> {
       showFrmEmpresa();
       return {loaded<frmEmpresa>(), mainWindow()};
     }},
    {"clients",
     [](SequenceTest&) -> std::pair<QWidget*, QWidget*> {
       showFrmClientes();
       return {loaded<frmClientes>(), mainWindow()};
     }},
    {"project list",
     [](SequenceTest&) -> std::pair<QWidget*, QWidget*> {
       showFrmModEli(QStringLiteral("Modificar"));
       return {loaded<frmModEli>(), mainWindow()};
     }},
    {"print dialog",
     [](SequenceTest&) -> std::pair<QWidget*, QWidget*> {
       showFrmImprimir();
       return {loaded<frmImprimir>(), mainWindow()};
     }},
};

class WindowOwnerTest : public SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    startOnATwoDwellingProject();
    DatosProyecto.TablaContadores[0][0] = MeterDwelling;
    DatosProyecto.TablaContadores[0][1] = 0;
    DatosProyecto.DescripcioV[0] = QStringLiteral("1º 1ª");
    DatosProyecto.LongitudV[0] = 12;
  }
  void TearDown() override {
    FormInstance<frmEmpresa>::unload();
    FormInstance<frmClientes>::unload();
    FormInstance<frmModEli>::unload();
    FormInstance<frmImprimir>::unload();
    SequenceTest::TearDown();
  }
  void reopen() {
    TearDown();
    SetUp();
  }
};

}  // namespace

TEST_F(WindowOwnerTest, EachOpenedWindowIsTransientForItsOpener) {
  if (withoutXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    reopen();
    const auto [opened, opener] = c.open(*this);
    ASSERT_NE(opened, nullptr) << "the window did not open";
    ASSERT_NE(opener, nullptr);
    ASSERT_TRUE(opened->isVisible());
    EXPECT_FALSE(opener->isEnabled()) << "the opener waits for the window";
    ASSERT_NE(opened->windowHandle(), nullptr);
    EXPECT_EQ(opened->windowHandle()->transientParent(), opener->windowHandle());
    // The opener raised, the window stays above it.
    if (onRealDisplay()) expectStaysAbove(opened, opener);
  }
}

TEST_F(WindowOwnerTest, AKeptWindowShownAgainBelongsToItsNewOpener) {
  // The general data opens from the board, and without it from the main
  // window; the same kept window takes the opener of each opening.
  showFrmVuvInicial();
  control<QPushButton>(board(), "cmdCarregaTotal")->click();
  ASSERT_NE(loaded<frmMain>(), nullptr);
  EXPECT_EQ(loaded<frmMain>()->windowHandle()->transientParent(), board()->windowHandle());
  FormInstance<frmMain>::unload();
  FormInstance<frmVuvInicial>::unload();
  settle();
  MainWindow::enable(true);
  showFrmMain();
  ASSERT_NE(loaded<frmMain>(), nullptr);
  EXPECT_EQ(loaded<frmMain>()->windowHandle()->transientParent(), mainWindow()->windowHandle());
}

TEST_F(WindowOwnerTest, TheCertificateChoiceBelongsToThePrintDialog) {
  if (withoutXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  showFrmImprimir();
  QWidget* print = loaded<frmImprimir>();
  ASSERT_NE(print, nullptr);
  frmSelecCertificado choice(print);
  choice.show();
  ASSERT_NE(choice.windowHandle(), nullptr);
  EXPECT_EQ(choice.windowHandle()->transientParent(), print->windowHandle());
  if (onRealDisplay()) expectStaysAbove(&choice, print);
}

// A message box belongs to the window that opened it, even when that window
// is disabled (the board under one of its dialogs): then it is only kept
// above it, and stays usable.
TEST_F(WindowOwnerTest, AMessageBoxBelongsToItsOpener) {
  if (withoutXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  showFrmVuvInicial();
  control<QPushButton>(board(), "cmdIGM")->click();
  QWidget* igm = loaded<frmVuvIgm>();
  ASSERT_NE(igm, nullptr);
  for (QWidget* opener : {igm, board()}) {
    SCOPED_TRACE(opener->objectName().toStdString());
    opener->activateWindow();
    QApplication::setActiveWindow(opener);
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == opener; },
                          "the opener to become the active window"));
    ASSERT_EQ(QApplication::activeWindow(), opener);
    MessageBoxResponder* scripted = setMessageBoxResponder(nullptr);
    QWindow* parentSeen = nullptr;
    bool enabled = false;
    bool checked = false;
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(waitUntil(
          [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
          "the message box"));
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      parentSeen = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
      // The opener enabled and disabled again meanwhile leaves the box usable.
      const bool openerEnabled = opener->isEnabled();
      opener->setEnabled(!openerEnabled);
      opener->setEnabled(openerEnabled);
      enabled = box->isEnabled();
      if (onRealDisplay()) expectStaysAbove(box, opener);
      checked = true;
      box->done(0);
    });
    MsgBox(QStringLiteral("Aviso"), Msg::OkOnly, QStringLiteral("Prueba"));
    setMessageBoxResponder(scripted);
    ASSERT_TRUE(checked) << "no box was shown";
    EXPECT_EQ(parentSeen, opener->windowHandle());
    EXPECT_TRUE(enabled);
  }
}
