/*
 * Checks how a stored project and the company record are read back into the shared DatosProyecto
 * and runState. The project tests save through GrabarCabeceraProyecto, reset the memory, alter the
 * stored rows with SQL and load again, so the checks see what the database gave. The supply tests
 * mostly insert rows directly and run one loader at a time. Many cases turn on one distinction:
 * some Nulls pass silently, while other Nulls and unusable values give one box and leave the rest
 * of the load to go on.
 */
#include "StoreFixture.h"
#include "editor/EditorWindows.h"
#include "frame/Connections.h"
#include "store/CargarProyecto.h"
#include "store/ProjectSave.h"

namespace {

class LoadTest : public StoreTest {
 protected:
  // A stored project 40 with general rows, one dwelling at position 0 and
  // one common-services supply at position 1.
  void storeProject() {
    DatosProyecto.tensiolga = 230;
    DatosProyecto.tensioprincipal = "230";
    DatosProyecto.fechalga = "01/02/19";
    DatosProyecto.maxvivendas = 1;
    DatosProyecto.maxserveiscomuns = 1;
    // The second argument is the supply class, 5 for a dwelling and 1 for common services, the
    // same code that is later found in column 0 of TablaContadores.
    place(0, 5, 0, 10, "V0");
    place(1, 1, 0, 10, "SC0");
    runState.TotalContadores = 2;
    runState.CopiarProyecto = true;
    GrabarCabeceraProyecto(40);
    // Empties the memory after the save, so that later checks cannot pass on values that were
    // simply left there.
    resetProjectState();
  }
  // The initialisation has to come before the read: tests plant old values in DatosProyecto and
  // expect them gone after this pair of calls.
  void load() {
    InicializarProyecto();
    CargarDatosGenerales(40);
  }
};

TEST_F(LoadTest, PowerFactorFollowsTheSupplyVoltageUnlessOneIsStored) {
  struct Case {
    QVariant tensiolga;
    QVariant tensioprincipal;
    QVariant stored;  // cosinusfilga of DadesVUV2; invalid: no DadesVUV2 row
    double expected;
  };
  // With 400 the factor is 0.85 for both texts tried. With 230 it is 0.85 for the exact text "230
  // Trifàsic", while a small t or a missing accent gives 1. A stored 0.9 wins over this rule, but
  // a stored 0 or Null counts as nothing stored.
  const Case cases[] = {
      {400, "cualquiera", QVariant(), 0.85},
      {230, "230 Trifàsic", QVariant(), 0.85},
      {230, "230", QVariant(), 1.0},
      {230, "230 trifàsic", QVariant(), 1.0},
      {230, "230 Trifasic", QVariant(), 1.0},
      {230, "230", 0.9, 0.9},
      {400, "400/230", 0.0, 0.85},
      {230, "230", QVariant(QMetaType(QMetaType::Double)), 1.0},
  };
  storeProject();
  for (const Case& c : cases) {
    db().execute("UPDATE DadesVUV SET tensiolga=?, tensioprincipal=? WHERE idlga=40",
                 {c.tensiolga, c.tensioprincipal});
    // Removes the row that the previous case may have inserted, so a case without a stored factor
    // really has none.
    db().execute("DELETE FROM DadesVUV2 WHERE idlga=40");
    // A QVariant built from a type alone is valid but null, so the last case does insert a row,
    // with Null as its factor.
    if (c.stored.isValid())
      db().execute("INSERT INTO DadesVUV2 (idlga, cosinusfilga) VALUES (40, ?)", {c.stored});
    load();
    EXPECT_DOUBLE_EQ(DatosProyecto.cosinusfilga, c.expected)
        << c.tensiolga.toString().toStdString() << " " << c.tensioprincipal.toString().toStdString()
        << " " << c.stored.toString().toStdString();
  }
}

TEST_F(LoadTest, NullRulesOfTheGeneralData) {
  struct Case {
    const char* update;  // run on the stored rows before the load
    std::function<bool()> holds;
    // True when the load must give exactly one box, false when it must stay silent.
    bool box;
  };
  // A Null fechalga is reported, while a Null caractedifici or idcliente is not, and a Null
  // CableCUAL becomes 1. 40000 does not fit a signed 16-bit number, whose top is 32767, so it
  // gives 0 and a box. Halves round to the even neighbour: 12.5 to 12 and 13.5 to 14. The text
  // '1,5e1' is 1.5 times 10, so 15. The meter total is the sum of the class maxima, 20 + 20 + 1
  // from storeProject = 41, and not the stored 3.
  const Case cases[] = {
      {"UPDATE DadesVUV SET caractedifici=NULL, CableCUAL=NULL",
       [] { return DatosProyecto.caractedifici == "" && DatosProyecto.CableCUAL == 1; }, false},
      {"UPDATE DadesVUV SET fechalga=NULL", [] { return DatosProyecto.fechalga == ""; }, true},
      {"UPDATE DadesVUV2 SET observacions=NULL", [] { return DatosProyecto.observacions == ""; },
       false},
      {"UPDATE DadesVUV SET idcliente=NULL", [] { return DatosProyecto.idcliente == 0; }, false},
      {"UPDATE DadesVUV SET idcliente=40000",
       [] { return DatosProyecto.idcliente == 0 && DatosProyecto.fechalga == "01/02/19"; }, true},
      {"UPDATE DadesVUV SET cgpinbase=12.5, igmin=13.5",
       [] { return DatosProyecto.cgpinbase == 12 && DatosProyecto.igmin == 14; }, false},
      {"UPDATE DadesVUV SET terra='1,5e1'", [] { return DatosProyecto.terra == 15; }, false},
      {"UPDATE DadesVUV2 SET nomempre=NULL, telfempre='9'",
       [] { return DatosProyecto.nomempre == ""; }, false},
      {"UPDATE DadesVUV2 SET maxadmissible=NULL", [] { return DatosProyecto.maxadmissible == 0; },
       false},
      {"UPDATE DadesVUV2 SET projecteinterior=1", [] { return runState.projecteinterior; }, false},
      {"UPDATE DadesVUV2 SET projecteinterior=NULL", [] { return !runState.projecteinterior; },
       false},
      {"DELETE FROM DadesVUV2", [] { return runState.projecteinterior; }, false},
      {"UPDATE DadesVUV SET maxvivendas=20, maxlocalscomercials=20, sumacontadors=3",
       [] { return runState.TotalContadores == 41; }, false},
  };
  for (const Case& c : cases) {
    storeProject();
    // The filter is appended to the UPDATE texts; the DELETE runs without one and empties its
    // table.
    db().execute(QString(c.update) +
                 (QString(c.update).startsWith("DELETE") ? "" : " WHERE idlga=40"));
    // Old values that the load must deal with. The flag starts as true to tell two cases apart: a
    // Null in the row turns it off, whereas a missing DadesVUV2 row leaves it as it was.
    DatosProyecto.nomempre = "previous company";
    DatosProyecto.maxadmissible = 99.5;
    runState.projecteinterior = true;
    boxes.shown.clear();
    load();
    EXPECT_TRUE(c.holds()) << c.update;
    EXPECT_EQ(boxes.shown.size(), c.box ? 1u : 0u) << c.update;
    if (c.box) {
      EXPECT_EQ(boxes.shown[0].title, "Modulo auxiliar");
    }
  }
}

TEST_F(LoadTest, WithoutAGeneralRowNothingLoadsAndNothingIsShown) {
  storeProject();
  db().execute("DELETE FROM DadesVUV WHERE idlga=40");
  // These differ from what a load of the stored project would give, so finding them unchanged
  // shows that runState is left alone when the row is missing, even though DatosProyecto comes out
  // empty.
  runState.TotalContadores = 9;
  runState.projecteinterior = true;
  load();
  EXPECT_EQ(DatosProyecto.fechalga, "");
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], 0);
  EXPECT_EQ(runState.TotalContadores, 9);
  EXPECT_TRUE(runState.projecteinterior);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LoadTest, MeterRowsFillPositionsInOrderUpTo54) {
  storeProject();
  db().execute("DELETE FROM Contador");
  // Each row gets the class n % 5 + 1, so 7 has class 3. The rows are stored out of order and with
  // gaps, but load sorted and packed: 0, 1, 5 and 7 take positions 0 to 3.
  for (int n : {7, 0, 5, 1})
    db().execute("INSERT INTO Contador VALUES (40, ?, ?, ?)", {n, n % 5 + 1, n});
  load();
  const int expected[4][2] = {{1, 0}, {2, 1}, {1, 5}, {3, 7}};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(DatosProyecto.TablaContadores[p][0], expected[p][0]) << p;
    EXPECT_EQ(DatosProyecto.TablaContadores[p][1], expected[p][1]) << p;
  }
  EXPECT_EQ(DatosProyecto.TablaContadores[4][0], 0);
  EXPECT_TRUE(boxes.shown.empty());

  db().execute("DELETE FROM Contador");
  // One row more than the table takes: positions 0 to 53 are filled and the 55th row gives the
  // single box.
  for (int n = 0; n < 55; ++n) db().execute("INSERT INTO Contador VALUES (40, ?, 5, ?)", {n, n});
  load();
  EXPECT_EQ(DatosProyecto.TablaContadores[53][1], 53);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

class SupplyLoadTest : public LoadTest {
 protected:
  // Leaves out BasicaV, DisjuntorV and NocturnaV, which may be Null without a box, so an unaltered
  // row from here loads silently.
  void insertDwelling(const QVariant& sub, const QString& description) {
    db().execute(
        "INSERT INTO Vivenda (idlga, SubTipoContador, DescripcioV, TensioLiniaV, MTipusV, IgaV, "
        "SeccioV, KwV, WattsV, AmpersV, LongitudV, MomentKWV, CParcialV, TipusCableV, "
        "TensioNominalV, SenseTubV, AillamentV, EncastatV, SenseEncastatV, ConEnterratV, "
        "ConNeutreV, ConProtecV, ComentariV) VALUES (40, ?, ?, 230, 'Monofásica', 25, '2x6', 5.75, "
        "5750, 25, 12, 69, 0.4, 'RZ1-K', 750, 'No', 1, 32, 0, 0, 6, 6, '')",
        {sub, description});
  }
};

TEST_F(SupplyLoadTest, EachRowLandsAtTheListRowItsNumberNames) {
  // SubTipoContador is the index in the lists, so storing the rows as 2, 0, 1 must not change
  // where they land.
  for (int sub : {2, 0, 1}) insertDwelling(sub, QString("V%1").arg(sub));
  CargarVivenda(40);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(DatosProyecto.DescripcioV[r], QString("V%1").arg(r));
  EXPECT_EQ(DatosProyecto.KwV[1], 5.75);
  EXPECT_EQ(DatosProyecto.MTipusV[2], "Monofásica");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SupplyLoadTest, ARowOutsideItsClassGivesOneBoxAndTheOthersLoad) {
  struct Case {
    const char* table;
    const char* suffix;
    int outside;
    std::function<void(qint16)> loader;
    std::function<QString(int)> description;
  };
  // Each outside number is one that its loader must refuse; ServeisComuns is tried at both ends,
  // with 4 and -1. The good row uses 1, which is valid in each class, even in Parking, where 2 is
  // already refused.
  const Case cases[] = {
      {"ServeisComuns", "SC", 4, CargarServeisComuns,
       [](int r) { return DatosProyecto.DescripcioSC[r]; }},
      {"ServeisComuns", "SC", -1, CargarServeisComuns,
       [](int r) { return DatosProyecto.DescripcioSC[r]; }},
      {"Parking", "P", 2, CargarParking, [](int r) { return DatosProyecto.DescripcioP[r]; }},
      {"LocalComercial", "LC", 20, CargarLocalComercial,
       [](int r) { return DatosProyecto.DescripcioLC[r]; }},
      {"LocalIndustrial", "LI", 10, CargarLocalIndustrial,
       [](int r) { return DatosProyecto.DescripcioLI[r]; }},
      {"Vivenda", "V", 40, CargarVivenda, [](int r) { return DatosProyecto.DescripcioV[r]; }},
  };
  for (const Case& c : cases) {
    resetProjectState();
    db().execute(QString("DELETE FROM %1").arg(c.table));
    // Guarded columns left Null: skipped without a box.
    const QString insert = QString(
                               "INSERT INTO %1 (idlga, SubTipoContador, Descripcio%2, Longitud%2, "
                               "Comentari%2) VALUES (40, ?, ?, 5, 'c')")
                               .arg(c.table, c.suffix);
    QStringList unguarded;
    // The refused row is stored ahead of the good one, so a loader that reads in this order and
    // stops at the refusal would miss "inside".
    db().execute(insert, {c.outside, "outside"});
    db().execute(insert, {1, "inside"});
    boxes.shown.clear();
    c.loader(40);
    EXPECT_EQ(c.description(1), "inside") << c.table;
    EXPECT_EQ(c.description(0), "") << c.table;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.table << c.outside;
    EXPECT_EQ(boxes.shown[0].title, "Modulo auxiliar");
  }
}

TEST_F(SupplyLoadTest, NullsAndConversionsOfSupplyColumns) {
  struct Case {
    const char* update;
    std::function<bool()> holds;
    bool box;
  };
  // A Null LongitudV gives a box, but the description of the same row still loads. A Null
  // SubTipoContador loses the row, since nothing says where it belongs. The text '9,2' is read
  // with a decimal comma.
  const Case cases[] = {
      {"UPDATE Vivenda SET BasicaV=NULL, DisjuntorV=NULL, NocturnaV=NULL",
       [] { return DatosProyecto.BasicaV[0] == 0 && DatosProyecto.DisjuntorV[0] == ""; }, false},
      {"UPDATE Vivenda SET ComentariV=NULL", [] { return DatosProyecto.ComentariV[0] == ""; },
       true},
      {"UPDATE Vivenda SET LongitudV=NULL",
       [] { return DatosProyecto.LongitudV[0] == 0 && DatosProyecto.DescripcioV[0] == "V0"; },
       true},
      {"UPDATE Vivenda SET IgaV=12.5, EncastatV=13.5",
       [] { return DatosProyecto.IgaV[0] == 12 && DatosProyecto.EncastatV[0] == 14; }, false},
      {"UPDATE Vivenda SET IgaV=40000", [] { return DatosProyecto.IgaV[0] == 0; }, true},
      {"UPDATE Vivenda SET SubTipoContador=NULL", [] { return DatosProyecto.DescripcioV[0] == ""; },
       true},
      {"UPDATE Vivenda SET KwV='9,2'", [] { return DatosProyecto.KwV[0] == 9.2; }, false},
  };
  for (const Case& c : cases) {
    resetProjectState();
    // The updates carry no filter, so the table must hold just the one dwelling inserted next.
    db().execute("DELETE FROM Vivenda");
    insertDwelling(0, "V0");
    db().execute(c.update);
    boxes.shown.clear();
    CargarVivenda(40);
    EXPECT_TRUE(c.holds()) << c.update;
    EXPECT_EQ(boxes.shown.size(), c.box ? 1u : 0u) << c.update;
  }
}

TEST_F(SupplyLoadTest, AMissingTableGivesOneBoxAndTheLaterLoadersStillRun) {
  storeProject();
  db().execute("DROP TABLE Parking");
  qint16 id = 40;
  CargarProyecto(id, showFrmTecnicos);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Modulo auxiliar");
  // These values come from the project saved by storeProject: the dwelling, the common services
  // and the meter positions all arrive although the Parking loader failed.
  EXPECT_EQ(DatosProyecto.DescripcioV[0], "V0");
  EXPECT_EQ(DatosProyecto.DescripcioSC[0], "SC0");
  EXPECT_EQ(DatosProyecto.TablaContadores[1][0], 1);
}

// --- company record --------------------------------------------------------

class CompanyTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The company record lives in a database of its own. The path comes from the base fixture's
    // folder, so the base set-up has to run before this line.
    ConexionPelmor().openSqlite(folder->recordsDatabase());
  }
  Connection& records() { return ConexionPelmor(); }
};

TEST_F(CompanyTest, ColumnsAreTrimmedAndANullReadsAsAnEmptyText) {
  // Blanks go from the ends only: the double space inside the name must survive the load.
  records().execute(
      "UPDATE Empresa SET Dni=' B12345678', Nombre='  Instal·lacions  Pérez  ', Registro='R-1', "
      "Calle='Mayor', Numero='3', Piso='', Puerta='A', CodigoPostal='25001', Poblacion='Lleida', "
      "Provincia='Lleida', Telefono='973 000 000 ', email='a@b.es' WHERE IdEmpresa=1");
  CargarEmpresa();
  // A reference and not a copy, so the checks after each further CargarEmpresa see the new values.
  const ProjectData& d = DatosProyecto;
  EXPECT_EQ(d.nifempre, "B12345678");
  EXPECT_EQ(d.nomempre, "Instal·lacions  Pérez");
  EXPECT_EQ(d.pisempre, "");
  EXPECT_EQ(d.telfempre, "973 000 000");
  EXPECT_EQ(d.emailempre, "a@b.es");

  // The two Nulls stand among filled columns, and the checks on the neighbours show that a Null
  // empties its own field without cutting the read short.
  records().execute("UPDATE Empresa SET Registro=NULL, email=NULL WHERE IdEmpresa=1");
  EXPECT_NO_THROW(CargarEmpresa());
  EXPECT_EQ(d.nifempre, "B12345678");
  EXPECT_EQ(d.nomempre, "Instal·lacions  Pérez");
  EXPECT_EQ(d.reicempre, "");
  EXPECT_EQ(d.adrempre, "Mayor");
  EXPECT_EQ(d.telfempre, "973 000 000");
  EXPECT_EQ(d.emailempre, "");

  records().execute("DELETE FROM Empresa");
  // An old value is planted here, so the empty text afterwards proves that a missing record clears
  // the field.
  DatosProyecto.nifempre = "old";
  CargarEmpresa();
  EXPECT_EQ(d.nifempre, "");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CompanyTest, AnOpenedProjectKeepsTheCompanyStoredWithIt) {
  DatosProyecto.nomempre = "Stored Company";
  runState.CopiarProyecto = true;
  GrabarCabeceraProyecto(50);
  // The record changes after the save and is loaded before the project. DatosProyecto thus holds
  // "Changed" when CargarProyecto starts, and the name saved with project 50 has to replace it.
  records().execute("UPDATE Empresa SET Nombre='Changed' WHERE IdEmpresa=1");
  CargarEmpresa();
  qint16 id = 50;
  CargarProyecto(id, showFrmTecnicos);
  EXPECT_EQ(DatosProyecto.nomempre, "Stored Company");
}

}  // namespace
