// Fields the user only passes through with the keyboard keep their values:
// a stored record opened, crossed with Tab and accepted is saved unchanged.

#include "EditorDriver.h"
#include "branches/dwellings/DwellingEditors.h"
#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "frame/Connections.h"
#include "store/CargarProyecto.h"
#include "store/ProjectSave.h"

#include <QMouseEvent>

using namespace editor_driver;

namespace {

// Round trip through the two editors with nothing edited on the second visit. A fresh project is
// filled by driving each editor, saved as project 7, wiped and loaded back, so the values under
// test come from the database. The editor is then reopened in modify mode, crossed with real key
// events and accepted, and the project is saved again. The lists on screen, the stored column and
// the recorded message boxes must all show that nothing happened.
const QString kMono = QStringLiteral("Monofásica");

// The editors work on the global DatosProyecto and runState, so the fixture resets both around
// each test.
class PassingThrough : public ::testing::Test {
 protected:
  void SetUp() override {
    ConexionLocal().openSqlite(folder.localDatabase());
    fresh();
  }
  // A new project of one common-services meter and one dwelling.
  static void fresh() {
    // Everything below is set on top of a clean state, so the reset has to come first.
    resetProjectState();
    DatosProyecto.caigudatensiolga = 1;
    DatosProyecto.maxserveiscomuns = 1;
    DatosProyecto.maxvivendas = 1;
    // One common-services meter plus one dwelling gives 2 board positions, 0 and 1.
    runState.TotalContadores = 2;
    runState.CopiarProyecto = true;  // saves without a progress window
  }
  void TearDown() override {
    // Both editors are unloaded whichever one the test used, since a failed assertion can leave
    // either open. The windows go before the state they work on is reset.
    FormInstance<frmVuvViviendas>::unload();
    FormInstance<frmVuvServiciosComunes>::unload();
    closeLimitsWindow();
    resetProjectState();
  }

  // Opens the editor of board position `position` (class, row 0).
  QWidget* open(int position, qint16 supplyClass, bool modify) {
    // Each board position holds a pair: the supply class, then the row within that class's own
    // records. Both records here are the first of their class, hence row 0.
    DatosProyecto.TablaContadores[position][0] = supplyClass;
    DatosProyecto.TablaContadores[position][1] = 0;
    runState.ContadorActual = static_cast<qint16>(position);
    // The two flags move together: both false for a first entry, both true for reopening a meter
    // that already has data.
    runState.ModoModificacion = modify;
    runState.ContadorConDatos = modify;
    // Both modification indexes point at row 0, the only row either class has in this project.
    runState.IndiceModificacionSC = 0;
    runState.IndiceModificacionV = 0;
    if (supplyClass == MeterDwelling) {
      showFrmVuvViviendas();
      return FormInstance<frmVuvViviendas>::ifLoaded();
    }
    showFrmVuvServiciosComunes();
    return FormInstance<frmVuvServiciosComunes>::ifLoaded();
  }

  // A common-services meter at position 0 and a dwelling at position 1,
  // entered through their editors, saved as project 7 and loaded back.
  void storeAndReload() {
    {
      QWidget* w = open(0, MeterCommonServices, false);
      control<QLineEdit>(w, "C1(3)")->setText("Servicios generales");
      control<QLineEdit>(w, "PotPrev(0)")->setText("4,5");
      // pick() also emits activated, which setCurrentIndex alone does not do, so handlers tied to
      // a user's choice run as well.
      pick(control<QComboBox>(w, "TensionLineaVUV"), "230");
      pick(control<QComboBox>(w, "Monofasica"), kMono);
      pick(control<QComboBox>(w, "ICPM"), "40");
      control<QLineEdit>(w, "Longitud")->setText("18");
      click(control<QPushButton>(w, "cmdAceptar"));
      settle();
    }
    {
      QWidget* w = open(1, MeterDwelling, false);
      control<QLineEdit>(w, "V1(0)")->setText("Piso 1");
      pick(control<QComboBox>(w, "TensionLinea"), "230");
      pick(control<QComboBox>(w, "Monofasica"), kMono);
      pick(control<QComboBox>(w, "IGA"), "25");
      control<QLineEdit>(w, "Longitud")->setText("15");
      click(control<QPushButton>(w, "cmdAceptar"));
      settle();
    }
    closeLimitsWindow();
    GrabarCabeceraProyecto(7);
    // Memory is wiped between save and load; otherwise the values seen later could be leftovers of
    // the entry rather than what the database returned.
    InicializarProyecto();
    CargarDatosGenerales(7);
    CargarServeisComuns(7);
    CargarVivenda(7);
  }

  // A click in the field, then Tab pressed `tabs` times, as the keyboard does.
  static void clickThenTab(QWidget* window, QLineEdit* field, int tabs) {
    // Qt reports a focus widget only for the active window, so the window is shown and activated,
    // and the events are processed, before the click.
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, field->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    // The buttons argument is the state after the event, so the release names the left button but
    // reports none still held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, field->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(field, &release);
    QApplication::processEvents();
    // A fatal assertion leaves only this helper, not the calling test, which goes on to its own
    // checks.
    ASSERT_EQ(QApplication::focusWidget(), field);
    for (int k = 0; k < tabs; ++k) {
      QWidget* from = QApplication::focusWidget();
      ASSERT_NE(from, nullptr);
      QKeyEvent down(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QApplication::sendEvent(from, &down);
      QKeyEvent up(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
      // The press may already have moved the focus, so the release goes to whichever widget holds
      // it now, as with a real keyboard.
      QApplication::sendEvent(QApplication::focusWidget(), &up);
      QApplication::processEvents();
    }
  }

  QString stored(const char* sql) {
    return ConexionLocal().scalar(QString::fromUtf8(sql)).toString();
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  ScriptedBoxes boxes;
};

// Runs the same scenario for both editors in a single test; SCOPED_TRACE names the editor in any
// failure message.
TEST_F(PassingThrough, TabbingAcrossTheVoltageAndPhaseListsChangesNothing) {
  const struct {
    const char* editor;
    int position;
    qint16 supplyClass;
    const char* firstField;  // where the click lands
    const char* voltageList;
    int tabs;           // enough to cross the voltage and the phase lists
    const char* query;  // the stored phase type after the second save
  } cases[] = {
      {"dwelling", 1, MeterDwelling, "V1(0)", "TensionLinea", 3,
       "SELECT MTipusV FROM Vivenda WHERE idlga=7"},
      {"common services", 0, MeterCommonServices, "C1(3)", "TensionLineaVUV", 10,
       "SELECT TipusSC FROM ServeisComuns WHERE idlga=7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.editor);
    // The second case must not inherit the first one's records, so the project is rebuilt on every
    // pass.
    fresh();
    storeAndReload();
    // Confirms the starting point: if the first save had not stored the phase type, the later
    // comparison would say nothing about tabbing.
    ASSERT_EQ(stored(c.query), kMono);
    // Boxes recorded while the data was being entered are dropped, so the final check covers just
    // the reopening, the tabbing and the second save.
    boxes.shown.clear();

    QWidget* w = open(c.position, c.supplyClass, true);
    ASSERT_NE(w, nullptr);
    auto* voltage = control<QComboBox>(w, QString::fromUtf8(c.voltageList));
    auto* phase = control<QComboBox>(w, "Monofasica");
    ASSERT_EQ(voltage->currentText(), "230");
    ASSERT_EQ(phase->currentText(), kMono);
    bool crossed = false;
    // The window is the context object, so the connection ends with it and the lambda cannot
    // outlive the loop variables it refers to. Focus on a direct child of the list, such as an
    // inner line edit, also counts.
    QObject::connect(qApp, &QApplication::focusChanged, w, [&](QWidget*, QWidget* now) {
      if (now == phase || (now && now->parentWidget() == phase)) crossed = true;
    });
    clickThenTab(w, control<QLineEdit>(w, QString::fromUtf8(c.firstField)), c.tabs);
    // Guards the tab counts: if a changed tab order kept the focus away from the phase list, the
    // unchanged values below would prove nothing.
    EXPECT_TRUE(crossed);  // the focus went through the phase list
    EXPECT_EQ(voltage->currentText(), "230");
    EXPECT_EQ(phase->currentText(), kMono);

    click(control<QPushButton>(w, "cmdAceptar"));
    settle();
    closeLimitsWindow();
    // Saves again under the same number 7, so the query reads what the second acceptance stored,
    // not the value in memory.
    GrabarCabeceraProyecto(7);
    EXPECT_EQ(stored(c.query), kMono);
    EXPECT_TRUE(boxes.shown.empty());
    FormInstance<frmVuvViviendas>::unload();
    FormInstance<frmVuvServiciosComunes>::unload();
  }
}

}  // namespace
