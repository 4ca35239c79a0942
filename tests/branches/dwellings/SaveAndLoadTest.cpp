// Records entered through the editors come back the same after the
// project's save and load.

#include "EditorDriver.h"
#include "branches/dwellings/DwellingEditors.h"
#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "frame/Connections.h"
#include "platform/NumberText.h"
#include "store/CargarProyecto.h"
#include "store/ProjectSave.h"

using namespace editor_driver;

namespace {

// Compares whole records before and after a round trip through the database. One common-services
// meter and two dwellings are entered through their editors, and each record is flattened into a
// list of texts. The project is then saved, cleared and loaded, and the lists are built again and
// must match item by item. Two dwellings are used so that a mix-up between rows would show.
const QString kMono = QStringLiteral("Monofásica");
const QString kTri = QStringLiteral("Trifásica");

// Every column of a record as text, in its table's order.
QStringList dwellingRecord(int r) {
  // Numbers and texts go into one list so that a single comparison covers the record. The test
  // also picks items by position, for example 24 for BasicaV, so a column inserted earlier in the
  // list shifts those indexes.
  const auto& p = DatosProyecto;
  auto n = [](double v) { return NumberText::plain(v); };
  return {p.DescripcioV[r],       n(p.TensioLiniaV[r]), p.MTipusV[r],       n(p.IgaV[r]),
          p.SeccioV[r],           n(p.KwV[r]),          n(p.WattsV[r]),     n(p.AmpersV[r]),
          n(p.LongitudV[r]),      n(p.MomentKWV[r]),    n(p.CParcialV[r]),  p.TipusCableV[r],
          n(p.TensioNominalV[r]), p.SenseTubV[r],       n(p.AillamentV[r]), n(p.EncastatV[r]),
          n(p.SenseEncastatV[r]), n(p.ConEnterratV[r]), n(p.ConNeutreV[r]), n(p.ConProtecV[r]),
          p.ComentariV[r],        p.DisjuntorV[r],      p.NocturnaV[r],     n(p.FusibleV[r]),
          n(p.BasicaV[r]),        n(p.TallV[r]),        n(p.CaixaV[r]),     n(p.MAdmissibleV[r])};
}

// Same scheme for a common-services record. Item 0 is the description and item 1 the total in
// watts, both checked by position in the test.
QStringList commonRecord(int r) {
  const auto& p = DatosProyecto;
  auto n = [](double v) { return NumberText::plain(v); };
  return {
      p.DescripcioSC[r],   n(p.WattsSC[r]),         n(p.PrevAscSC[r]),     n(p.PrevFrioSC[r]),
      n(p.PrevGrupSC[r]),  n(p.PrevAlumSC[r]),      n(p.PrevPiscSC[r]),    n(p.PrevOtroSC[r]),
      n(p.AmpersSC[r]),    n(p.IgaSC[r]),           p.SeccioSC[r],         n(p.TensioLiniaSC[r]),
      p.TipusSC[r],        n(p.LongitudSC[r]),      n(p.MomentKWSC[r]),    n(p.CParcialSC[r]),
      p.TipusCableSC[r],   n(p.TensioNominalSC[r]), p.SenseTubSC[r],       n(p.AillamentSC[r]),
      n(p.EncastatSC[r]),  n(p.SenseEncastatSC[r]), n(p.ConEnterratSC[r]), n(p.ConNeutreSC[r]),
      n(p.ConProtecSC[r]), p.DisjuntorSC[r],        n(p.FusibleSC[r]),     n(p.TallSC[r]),
      n(p.CaixaSC[r]),     p.ComentariSC[r],        n(p.MAdmissibleSC[r])};
}

class SaveAndLoad : public ::testing::Test {
 protected:
  // The state is reset before the limits are set, or the reset would undo them. One
  // common-services meter and two dwellings make the 3 positions of TotalContadores.
  void SetUp() override {
    ConexionLocal().openSqlite(folder.localDatabase());
    resetProjectState();
    DatosProyecto.caigudatensiolga = 1;
    DatosProyecto.maxserveiscomuns = 1;
    DatosProyecto.maxvivendas = 2;
    runState.TotalContadores = 3;
  }
  // closeLimitsWindow() also runs the pending deferred deletions, so windows closed by their own
  // buttons are gone before the state is reset.
  void TearDown() override {
    closeLimitsWindow();
    resetProjectState();
  }

  // Opens an editor for a first entry, with both mode flags false. The row is counted within the
  // class, not along the board: the second dwelling sits at position 2 but has row 1.
  void openAt(int position, qint16 supplyClass, qint16 row) {
    DatosProyecto.TablaContadores[position][0] = supplyClass;
    DatosProyecto.TablaContadores[position][1] = row;
    runState.ContadorActual = static_cast<qint16>(position);
    runState.ModoModificacion = false;
    runState.ContadorConDatos = false;
    if (supplyClass == MeterDwelling)
      showFrmVuvViviendas();
    else
      showFrmVuvServiciosComunes();
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  ScriptedBoxes boxes;
};

// Fields are given values that differ between the records where possible, so that swapped columns
// or rows do not compare equal by chance.
TEST_F(SaveAndLoad, EnteredRecordsComeBackTheSame) {
  // A common-services meter at position 0.
  openAt(0, MeterCommonServices, 0);
  {
    frmVuvServiciosComunes* w = FormInstance<frmVuvServiciosComunes>::ifLoaded();
    ASSERT_NE(w, nullptr);
    control<QLineEdit>(w, "C1(3)")->setText("Servicios generales");
    control<QLineEdit>(w, "PotPrev(0)")->setText("4,5");
    // Uses a second power field and a decimal comma, so the total depends on both being read: 4,5
    // + 1,25 = 5,75 kW, expected below as 5750 W.
    control<QLineEdit>(w, "PotPrev(5)")->setText("1,25");
    pick(control<QComboBox>(w, "TensionLineaVUV"), "400");
    pick(control<QComboBox>(w, "Monofasica"), kTri);
    pick(control<QComboBox>(w, "ICPM"), "16");
    control<QLineEdit>(w, "Longitud")->setText("18");
    pick(control<QComboBox>(w, "Tipus"), "TOXFREE ZH RZ1-K AS");
    pick(control<QComboBox>(w, "SenseTub"), "NO");
    pick(control<QComboBox>(w, "cboTall"), "6");
    control<QLineEdit>(w, "Piso")->setText("cuarto de contadores");
    click(control<QPushButton>(w, "cmdAceptar"));
  }
  // Two dwellings at positions 1 and 2.
  for (int i = 0; i < 2; ++i) {
    // The loop index serves twice: i = 0 gives position 1, row 0 and "Piso 1"; i = 1 gives
    // position 2, row 1 and "Piso 2".
    openAt(1 + i, MeterDwelling, static_cast<qint16>(i));
    frmVuvViviendas* w = FormInstance<frmVuvViviendas>::ifLoaded();
    ASSERT_NE(w, nullptr);
    control<QLineEdit>(w, "V1(0)")->setText(QStringLiteral("Piso %1").arg(i + 1));
    pick(control<QComboBox>(w, "TensionLinea"), "230");
    pick(control<QComboBox>(w, "Monofasica"), kMono);
    pick(control<QComboBox>(w, "IGA"), i == 0 ? "40" : "25");
    // Just the first dwelling gets the check mark, so the flag has to survive per row.
    if (i == 0) control<QCheckBox>(w, "chkBasica")->setChecked(true);
    control<QLineEdit>(w, "Longitud")->setText(i == 0 ? "12" : "15");
    control<QLineEdit>(w, "Enterrat")->setText("3,5");
    pick(control<QComboBox>(w, "Nocturna"), "SI");
    pick(control<QComboBox>(w, "Fusible"), "63");
    click(control<QPushButton>(w, "cmdAceptar"));
  }
  settle();
  // After the three acceptances the row counters must equal the records entered, 1 and 2. A
  // mismatch stops the test here, since the lists below would describe rows that were never
  // filled.
  ASSERT_EQ(runState.IndiceFilaSC, 1);
  ASSERT_EQ(runState.IndiceFilaV, 2);

  // The lists hold their own texts, so they keep the entered values when the project in memory is
  // cleared.
  const QStringList common = commonRecord(0);
  const QStringList first = dwellingRecord(0), second = dwellingRecord(1);
  // A few values are checked against literals first. Without them, a record left empty by the
  // editor would still match itself after loading.
  EXPECT_EQ(common[0], "Servicios generales");
  EXPECT_EQ(common[1], "5750");
  EXPECT_EQ(first[0], "Piso 1");
  EXPECT_EQ(first[24], "1");  // "Básica"

  GrabarCabeceraProyecto(7);
  InicializarProyecto();
  // Proves that memory really was cleared; if it were not, the comparisons below would pass even
  // when loading did nothing.
  ASSERT_EQ(dwellingRecord(0)[0], "");
  CargarDatosGenerales(7);
  CargarServeisComuns(7);
  CargarVivenda(7);

  EXPECT_EQ(commonRecord(0), common);
  EXPECT_EQ(dwellingRecord(0), first);
  EXPECT_EQ(dwellingRecord(1), second);
  // The board table must come back too: position 2 is again a dwelling and points at row 1, the
  // second one.
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], MeterCommonServices);
  EXPECT_EQ(DatosProyecto.TablaContadores[2][0], MeterDwelling);
  EXPECT_EQ(DatosProyecto.TablaContadores[2][1], 1);
  // No message box may have appeared at any step, from the first entry to the last load.
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
