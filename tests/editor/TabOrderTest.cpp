// The keyboard reaches every control: Tab and Shift+Tab cross each branch
// editor and each window of the project editor, stopping on every enabled
// control in turn, guarded fields included.

#include "EditorFixture.h"

#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "branches/premises/frmVuvLocalComercial.h"
#include "branches/premises/frmVuvLocalIndustrial.h"
#include "branches/premises/frmVuvParkings.h"
#include "editor/frmCarregaTotal.h"
#include "editor/frmMain.h"
#include "frame/Connections.h"
#include "support/TempProgramFolder.h"

#include <QKeyEvent>
#include <QSet>
#include <functional>

namespace {

// Every control that Tab may stop on: shown, enabled, taking focus by Tab
// and not handing its focus on to another control.
QSet<QWidget*> tabStops(QWidget* window) {
  // findChildren searches the whole tree below the window, so nested controls are found along with
  // parts that can't take focus themselves; the tests below sort these out.
  QSet<QWidget*> stops;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Children that belong to a separate window, such as a list's drop-down, lie outside this
    // window's tab chain. A control with a focus proxy passes the focus on, so it would never be
    // seen holding it.
    if (w->window() != window || w->focusProxy()) continue;
    if (!w->isVisibleTo(window) || !w->isEnabled()) continue;
    // TabFocus is one bit of the policy. StrongFocus and WheelFocus include it, ClickFocus does
    // not.
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    stops.insert(w);
  }
  return stops;
}

// The names are sorted because a QSet has no fixed order, and a failure should read the same on
// each run.
QString names(const QSet<QWidget*>& widgets) {
  QStringList out;
  for (QWidget* w : widgets)
    out << QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
  out.sort();
  return out.join(QStringLiteral(", "));
}

// Presses Tab (or Shift+Tab) on the control that has the focus, as many
// times as the window has stops and more, and gives the controls reached.
QSet<QWidget*> tabThrough(QWidget* window, bool backwards) {
  // The stops are taken once, before any key is pressed. The walk begins at whichever one the set
  // gives first, so a window passes only if its chain leads round to all the others from there.
  const QSet<QWidget*> stops = tabStops(window);
  QSet<QWidget*> reached;
  if (stops.isEmpty()) return reached;
  (*stops.begin())->setFocus(Qt::OtherFocusReason);
  // Three stops give 8 rounds, more than two full turns of the chain, so a few extra halts on
  // controls outside the set don't cut the walk short.
  for (qsizetype i = 0; i < 2 * stops.size() + 2; ++i) {
    // The window's own focus widget is asked for, not the application's, so the walk works even
    // when the window is not the active one.
    QWidget* focus = window->focusWidget();
    if (!focus) break;
    reached.insert(focus);
    const int key = backwards ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers mods = backwards ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, key, mods, QStringLiteral("\t"));
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, QStringLiteral("\t"));
    // The press may have moved the focus, so the release goes to the control that holds it now, as
    // it would with a real keyboard. With no focus left, the window takes it.
    QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, &release);
  }
  return reached;
}

// Opens editor windows and checks that Tab and Shift+Tab cover their stops. The database folder is
// a member, so it exists before SetUp opens it and survives the extra TearDown and SetUp that a
// test may run between cases.
class TabOrder : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ConexionLocal().openSqlite(folder.localDatabase());
  }
  void TearDown() override {
    // The windows opened by these tests are unloaded before the base class clears up.
    FormInstance<frmVuvViviendas>::unload();
    FormInstance<frmVuvServiciosComunes>::unload();
    FormInstance<frmVuvLocalComercial>::unload();
    FormInstance<frmVuvLocalIndustrial>::unload();
    FormInstance<frmVuvParkings>::unload();
    FormInstance<frmCarregaTotal>::unload();
    FormInstance<frmMain>::unload();
    EditorTest::TearDown();
  }

  // Opens a new entry in the branch editor of a supply class at position 0.
  static void branchEditor(qint16 supplyClass) {
    // The position is given its class and row directly, without the class choice, and runState is
    // set to a fresh entry: no modification and no data at the position.
    DatosProyecto.TablaContadores[0][0] = supplyClass;
    DatosProyecto.TablaContadores[0][1] = 0;
    runState.ContadorActual = 0;
    runState.ModoModificacion = false;
    runState.ContadorConDatos = false;
    MostrarCalculoDerivacion(supplyClass);
  }

  void expectEveryStopReached(QWidget* window) {
    // An ASSERT leaves only this helper, not the test that called it. Callers go on with the
    // window pointer and must check it again before using it.
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    const QSet<QWidget*> stops = tabStops(window);
    // Without this a window with no stops would pass, since the set of missed controls would be
    // empty too.
    EXPECT_GT(stops.size(), 1);
    for (const bool backwards : {false, true}) {
      SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
      // Only stops that were missed count; controls reached without being in the set are ignored.
      const QSet<QWidget*> missed = stops - tabThrough(window, backwards);
      EXPECT_TRUE(missed.isEmpty()) << "never reached: " << names(missed).toStdString();
    }
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
};

struct BranchCase {
  const char* name;
  qint16 supplyClass;
  // Called after the editor has been opened, since ifLoaded() has nothing to give before that.
  std::function<QWidget*()> window;
};

TEST_F(TabOrder, TabAndShiftTabReachEveryControlOfEachBranchEditor) {
  const BranchCase cases[] = {
      {"dwelling", MeterDwelling,
       [] { return static_cast<QWidget*>(FormInstance<frmVuvViviendas>::ifLoaded()); }},
      {"common services", MeterCommonServices,
       [] { return static_cast<QWidget*>(FormInstance<frmVuvServiciosComunes>::ifLoaded()); }},
      {"commercial premises", MeterCommercialPremises,
       [] { return static_cast<QWidget*>(FormInstance<frmVuvLocalComercial>::ifLoaded()); }},
      {"industrial premises", MeterIndustrialPremises,
       [] { return static_cast<QWidget*>(FormInstance<frmVuvLocalIndustrial>::ifLoaded()); }},
      {"car park", MeterCarPark,
       [] { return static_cast<QWidget*>(FormInstance<frmVuvParkings>::ifLoaded()); }},
  };
  configure(1, 1, 1, 1, 1);
  for (const BranchCase& c : cases) {
    SCOPED_TRACE(c.name);
    branchEditor(c.supplyClass);
    expectEveryStopReached(c.window());
    // The fixture is renewed by hand between cases. The loop has to end on SetUp, because the
    // framework calls TearDown once more after the test body.
    TearDown();
    SetUp();
    configure(1, 1, 1, 1, 1);
  }
}

TEST_F(TabOrder, TabStopsOnTheNightTariffAndMovesOn) {
  configure(0, 0, 0, 0, 1);
  branchEditor(MeterDwelling);
  auto* w = FormInstance<frmVuvViviendas>::ifLoaded();
  ASSERT_NE(w, nullptr);
  auto* night = control<QComboBox>(w, "Nocturna");
  night->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(w->focusWidget(), night);
  const std::pair<int, Qt::KeyboardModifiers> moves[] = {{Qt::Key_Tab, Qt::NoModifier},
                                                         {Qt::Key_Backtab, Qt::ShiftModifier}};
  for (const auto& [key, mods] : moves) {
    // The previous key has moved the focus away, so it is put back; otherwise the Shift+Tab round
    // would pass without the key doing anything.
    night->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, key, mods, QStringLiteral("\t"));
    QApplication::sendEvent(night, &press);
    EXPECT_NE(w->focusWidget(), night) << "key " << key;
  }
  // Typed characters still go nowhere.
  const QString before = night->currentText();
  night->setFocus(Qt::OtherFocusReason);
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QApplication::sendEvent(night, &typed);
  EXPECT_EQ(night->currentText(), before);
}

TEST_F(TabOrder, TabAndShiftTabReachEveryControlOfTheEditorWindows) {
  runState.NuevoProyecto = false;
  configure(0, 0, 0, 0, 1);
  // A complete dwelling at position 0 makes its meter button open the class choice in modify mode,
  // where cmdModificar is shown.
  dwelling(0, 0, QStringLiteral("A"));
  frmVuvInicial& b = openBoard();
  SCOPED_TRACE("meter board");
  expectEveryStopReached(&b);

  // Each button of the board is paired with the window it opens. The window is looked up only
  // after the click.
  const std::pair<const char*, std::function<QWidget*()>> dialogs[] = {
      {"cmdCGP", [] { return static_cast<QWidget*>(FormInstance<frmVuvCgp>::ifLoaded()); }},
      {"cmdIGM", [] { return static_cast<QWidget*>(FormInstance<frmVuvIgm>::ifLoaded()); }},
      {"cmdTERRA", [] { return static_cast<QWidget*>(FormInstance<frmVuvTerra>::ifLoaded()); }},
      {"cmdCONTADORS(0)",
       [] { return static_cast<QWidget*>(FormInstance<frmTipoContador>::ifLoaded()); }},
  };
  for (const auto& [button, dialog] : dialogs) {
    SCOPED_TRACE(button);
    control<QPushButton>(&b, QLatin1String(button))->click();
    QWidget* shown = dialog();
    expectEveryStopReached(shown);
    // The helper has already reported a window that did not open; skipping it keeps the null
    // pointer from being used below.
    if (!shown) continue;
    if (auto* cancel = shown->findChild<QPushButton*>(QStringLiteral("cmdCancelar"))) {
      cancel->click();
    } else {
      // A window without cmdCancelar is left through cmdModificar, and RestaurarContador follows
      // before the next step.
      control<QPushButton>(shown, QStringLiteral("cmdModificar"))->click();
      RestaurarContador();
    }
    settle();
  }
}

TEST_F(TabOrder, TabAndShiftTabReachEveryControlOfTheGeneralDataAndTotalLoad) {
  runState.NuevoProyecto = true;
  configure(0, 0, 0, 0, 1);
  {
    SCOPED_TRACE("general data");
    showFrmMain();
    expectEveryStopReached(FormInstance<frmMain>::ifLoaded());
    // The general data are unloaded before the total load is opened, so the second half starts
    // without them.
    FormInstance<frmMain>::unload();
    settle();
  }
  {
    SCOPED_TRACE("total load");
    DatosProyecto.tensiolga = 400;
    DatosProyecto.KwV[0] = 9.2;
    // A length other than 0 makes the dwelling in row 0 a complete record.
    DatosProyecto.LongitudV[0] = 10;
    showFrmCarregaTotal();
    expectEveryStopReached(FormInstance<frmCarregaTotal>::ifLoaded());
  }
}

}  // namespace
