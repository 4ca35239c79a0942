// Lowering the counts of the general data never drops a complete meter from
// the project without the user being told.

#include "SequenceFixture.h"

#include "editor/frmVuvInicial.h"
#include "frame/Connections.h"
#include "store/ProjectSave.h"

namespace {

class LowerCounts : public SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    start();
    runState.NuevoProyecto = false;
    InicializarProyecto();
    boxes.shown.clear();
  }
  static void done(int position, int supplyClass, int row, const QString& description) {
    DatosProyecto.TablaContadores[position][0] = static_cast<qint16>(supplyClass);
    DatosProyecto.TablaContadores[position][1] = static_cast<qint16>(row);
    if (supplyClass == MeterDwelling) {
      DatosProyecto.DescripcioV[row] = description;
      DatosProyecto.LongitudV[row] = 10;
    } else {
      DatosProyecto.DescripcioP[row] = description;
      DatosProyecto.LongitudP[row] = 10;
    }
  }
  int storedRows(const char* table) {
    return ConexionLocal()
        .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idlga=90").arg(table))
        .toInt();
  }
};

TEST_F(LowerCounts, ACompleteMeterBeyondTheNewTotalIsNamedAndNothingChanges) {
  const struct {
    const char* name;
    int dwellings;        // three of them done at positions 1 to 3
    int parkings;         // all done, after the dwellings
    const char* lowered;  // the dwellings typed in the general data
    const char* message;
  } cases[] = {
      {"a dwelling moved to the last position", 4, 0, "3",
       "La posición 4 tiene un contador completo fuera de los 3 contadores indicados. "
       "Muévalos a una posición libre o elimínelos con las papeleras."},
      {"car parks pushed out by fewer dwellings", 5, 2, "3",
       "Las posiciones 6, 7 tienen contadores completos fuera de los 5 contadores indicados. "
       "Muévalos a una posición libre o elimínelos con las papeleras."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InicializarProyecto();
    for (int i = 0; i < 3; ++i) done(i, MeterDwelling, i, QString("Pis %1").arg(i + 1));
    for (int k = 0; k < c.parkings; ++k)
      done(c.dwellings + k, MeterCarPark, k, QString("P%1").arg(k));
    DatosProyecto.maxvivendas = static_cast<qint16>(c.dwellings);
    DatosProyecto.maxparkings = static_cast<qint16>(c.parkings);
    runState.TotalContadores = static_cast<qint16>(c.dwellings + c.parkings);
    showFrmVuvInicial();
    frmVuvInicial& board = FormInstance<frmVuvInicial>::get();
    boxes.shown.clear();  // the board's own load reports the logo files this folder lacks

    // The meter of position 3 dragged onto the free position 4.
    board.cmdCONTADORS_MouseDown(2, Qt::RightButton);
    board.cmdCONTADORS_DragDrop(3, 2);
    ASSERT_EQ(DatosProyecto.TablaContadores[3][0], MeterDwelling);
    ASSERT_EQ(DatosProyecto.TablaContadores[2][0], MeterEmpty);

    in<QPushButton>(&board, "cmdCarregaTotal")->click();
    frmMain& w = FormInstance<frmMain>::get();
    in<QLineEdit>(&w, "txtNumViviendas")->setText(c.lowered);
    click(&w, "cmdAceptar");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(boxes.shown[0].title, "Atención");
    EXPECT_EQ(boxes.shown[0].style, Msg::OkOnly | Msg::Critical);
    // Nothing taken: the window stays with the input, the project keeps its counts.
    ASSERT_TRUE(FormInstance<frmMain>::loaded());
    EXPECT_EQ(in<QLineEdit>(&w, "txtNumViviendas")->text(), c.lowered);
    EXPECT_EQ(DatosProyecto.maxvivendas, c.dwellings);
    EXPECT_EQ(runState.TotalContadores, c.dwellings + c.parkings);
    click(&w, "cmdCancelar");

    // Every complete meter is saved.
    runState.CopiarProyecto = true;
    GrabarCabeceraProyecto(90);
    EXPECT_EQ(storedRows("Vivenda"), 3);
    EXPECT_EQ(storedRows("Parking"), c.parkings);
    unloadSequenceWindows();
    start();
    boxes.shown.clear();
  }
}

TEST_F(LowerCounts, ACountLoweredOntoFreePositionsOnlyIsTaken) {
  // Three dwellings done at positions 1 to 3, position 4 free.
  for (int i = 0; i < 3; ++i) done(i, MeterDwelling, i, QString("Pis %1").arg(i + 1));
  DatosProyecto.maxvivendas = 4;
  runState.TotalContadores = 4;
  showFrmVuvInicial();
  frmVuvInicial& board = FormInstance<frmVuvInicial>::get();
  boxes.shown.clear();
  in<QPushButton>(&board, "cmdCarregaTotal")->click();
  frmMain& w = FormInstance<frmMain>::get();
  in<QLineEdit>(&w, "txtNumViviendas")->setText("3");
  click(&w, "cmdAceptar");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(FormInstance<frmMain>::loaded());
  EXPECT_EQ(DatosProyecto.maxvivendas, 3);
  EXPECT_EQ(runState.TotalContadores, 3);
  runState.CopiarProyecto = true;
  GrabarCabeceraProyecto(90);
  EXPECT_EQ(storedRows("Vivenda"), 3);
}

}  // namespace
