/*
 * Checks what a save leaves in the database and on the screen. The tests lay elements on the board
 * with place, set TotalContadores and the flags in runState, call GrabarCabeceraProyecto or
 * GrabarContadores, and read the tables back with SQL. GrabarCabeceraProyecto writes a whole
 * project and throws on failure, leaving the stored one as it was. GrabarContadores called alone
 * writes the meter rows in mode 1; in mode 2 it fills the Temp tables of the diagram from rows
 * already stored, so the diagram tests save a project first.
 */
#include "StoreFixture.h"
#include "frame/windows/frmPorcent.h"
#include "store/ProjectSave.h"
#include "store/ProjectTables.h"

#include <QLabel>
#include <QProgressBar>
#include <functional>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using Quad = std::tuple<int, int, int, int>;

class SaveTest : public StoreTest {
 protected:
  // A quad is the project, the meter number in board order, the class and the row within the
  // class. Sorting by IdContador makes a comparison with a list check the numbers and the order
  // together.
  std::vector<Quad> meterRows(int id) {
    std::vector<Quad> out;
    for (const Row& r :
         db().select("SELECT idlga, IdContador, TipoContador, SubTipoContador FROM Contador "
                     "WHERE idlga=? ORDER BY IdContador",
                     {id}))
      out.emplace_back(r.whole("idlga"), r.whole("IdContador"), r.whole("TipoContador"),
                       r.whole("SubTipoContador"));
    return out;
  }
  // (SubTipoContador, description) of a supply table's rows of one project.
  std::vector<std::pair<int, QString>> supplyRows(const QString& table, const QString& suffix,
                                                  int id) {
    std::vector<std::pair<int, QString>> out;
    for (const Row& r : db().select(QString("SELECT SubTipoContador, Descripcio%1 AS d FROM %2 "
                                            "WHERE idlga=? ORDER BY SubTipoContador")
                                        .arg(suffix, table),
                                    {id}))
      out.emplace_back(r.whole("SubTipoContador"), r.text("d"));
    return out;
  }
  int projectRowCount(int id) {
    int total = 0;
    for (const char* t : {"DadesVUV", "DadesVUV2", "Contador", "ServeisComuns", "Parking",
                          "LocalComercial", "LocalIndustrial", "Vivenda"})
      total += count(QString("SELECT count(*) FROM %1 WHERE idlga=?").arg(t), {id});
    return total;
  }
};

TEST_F(SaveTest, BoardPositionsBecomeMeterAndSupplyRowsNumberedWithinTheirClass) {
  // 0 dwelling row 2 (15 m); 1 common services row 0 (0 m); 2 dwelling row 0
  // (20 m); 3 commercial row 1 (8 m); 4 dwelling row 1 (0 m); 5 a complete
  // dwelling beyond TotalContadores.
  place(0, 5, 2, 15, "V-row2");
  place(1, 1, 0, 0, "SC-row0");
  place(2, 5, 0, 20, "V-row0");
  place(3, 3, 1, 8, "LC-row1");
  place(4, 5, 1, 0, "V-row1");
  place(5, 4, 0, 30, "LI-beyond");
  runState.TotalContadores = 5;
  runState.CopiarProyecto = true;

  GrabarCabeceraProyecto(7);

  // Positions 1 and 4 have no length and are skipped without using up a number, so position 3
  // becomes meter 2. The last figure is counted anew within the class: commercial row 1 is stored
  // as 0.
  EXPECT_EQ(meterRows(7), (std::vector<Quad>{{7, 0, 5, 0}, {7, 1, 5, 1}, {7, 2, 3, 0}}));
  using Rows2 = std::vector<std::pair<int, QString>>;
  // Board order decides, not the row in memory: V-row2 stands first and gets 0, V-row0 gets 1.
  EXPECT_EQ(supplyRows("Vivenda", "V", 7), (Rows2{{0, "V-row2"}, {1, "V-row0"}}));
  EXPECT_EQ(supplyRows("LocalComercial", "LC", 7), (Rows2{{0, "LC-row1"}}));
  EXPECT_TRUE(supplyRows("ServeisComuns", "SC", 7).empty());
  EXPECT_TRUE(supplyRows("Parking", "P", 7).empty());
  EXPECT_TRUE(supplyRows("LocalIndustrial", "LI", 7).empty());
}

TEST_F(SaveTest, MeterRowsOfTheWorkedExampleAndEachClassCountsFromZero) {
  place(0, 5, 0, 15, "a");
  place(1, 5, 1, 0, "b");
  place(2, 1, 0, 8, "c");
  place(3, 5, 2, 20, "d");
  place(4, 2, 1, -3, "negative length counts");
  runState.TotalContadores = 4;
  // Mode 1 writes the meter rows. Element d gets 1 within class 5 because b, without length, does
  // not count; position 4 lies beyond the total of 4.
  GrabarContadores(12, 1);
  EXPECT_EQ(meterRows(12), (std::vector<Quad>{{12, 0, 5, 0}, {12, 1, 1, 0}, {12, 2, 5, 1}}));

  runState.TotalContadores = 5;
  // A second call replaces the rows of project 12 instead of adding to them. The element of length
  // -3 is now within the total and counts: it is zero that leaves an element out, not a small
  // length.
  GrabarContadores(12, 1);
  EXPECT_EQ(meterRows(12),
            (std::vector<Quad>{{12, 0, 5, 0}, {12, 1, 1, 0}, {12, 2, 5, 1}, {12, 3, 2, 0}}));

  runState.TotalContadores = 0;
  GrabarContadores(12, 1);
  EXPECT_TRUE(meterRows(12).empty());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SaveTest, SavingTwiceKeepsOneSetAndLeavesOtherProjectsAlone) {
  place(0, 1, 0, 10, "SC");
  place(1, 2, 0, 10, "P");
  place(2, 3, 0, 10, "LC");
  place(3, 4, 0, 10, "LI");
  place(4, 5, 0, 10, "V");
  runState.TotalContadores = 5;
  DatosProyecto.maxserveiscomuns = 1;
  runState.CopiarProyecto = true;
  GrabarCabeceraProyecto(3);
  const int otherRows = projectRowCount(3);
  // Two general rows, one in DadesVUV and one in DadesVUV2, five meters and one row in each of the
  // five supply tables make 12.
  ASSERT_EQ(otherRows, 2 + 5 + 5);

  // Two stray general rows under the number are replaced by one.
  db().execute("INSERT INTO DadesVUV (idlga, nomtitular) VALUES (4, 'old')");
  db().execute("INSERT INTO DadesVUV (idlga, nomtitular) VALUES (4, 'older')");
  GrabarCabeceraProyecto(4);
  GrabarCabeceraProyecto(4);
  EXPECT_EQ(projectRowCount(4), otherRows);
  EXPECT_EQ(count("SELECT count(*) FROM DadesVUV WHERE idlga=4"), 1);
  EXPECT_EQ(projectRowCount(3), otherRows);
}

TEST_F(SaveTest, GeneralRowsHoldTheFieldsExactlyAndTheDerivedValues) {
  ProjectData& p = DatosProyecto;
  p.nomtitular = "  Muñoz Àlvarez ";  // blanks kept
  p.dnititular = QString();           // a null text is stored as an empty text
  p.compañia = "Compañía Eléctrica";
  p.maxserveiscomuns = 2;
  p.maxparkings = 1;
  p.maxlocalscomercials = 3;
  p.maxvivendas = 12;
  p.cosinusfilga = 0.9;
  p.idcliente = 321;
  p.sensetubprotectortotal = -1;
  p.conducteenterrattotal = 0.8;
  p.numplantes = 5;
  runState.projecteinterior = true;
  runState.IdVUV = 2;
  runState.TotalContadores = 0;
  runState.CopiarProyecto = true;

  GrabarCabeceraProyecto(30);

  const auto one = db().selectOne("SELECT * FROM DadesVUV WHERE idlga=30");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->text("nomtitular"), "  Muñoz Àlvarez ");
  EXPECT_FALSE(one->isNull("dnititular"));
  EXPECT_EQ(one->text("dnititular"), "");
  // The sum of the maxima, 2 + 1 + 3 + 12 = 18, with no industrial premises set. The board cannot
  // give it, as TotalContadores is 0.
  EXPECT_EQ(one->whole("sumacontadors"), 18);
  EXPECT_EQ(one->whole("idcliente"), 321);
  EXPECT_EQ(one->whole("sensetubprotectortotal"), -1);
  EXPECT_EQ(one->number("conducteenterrattotal"), 0.8);
  EXPECT_EQ(one->whole("CableCUAL"), 1);
  const auto two = db().selectOne("SELECT * FROM DadesVUV2 WHERE idlga=30");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->text("compañia"), "Compañía Eléctrica");
  EXPECT_EQ(two->number("cosinusfilga"), 0.9);
  EXPECT_EQ(two->whole("projecteinterior"), 1);
  EXPECT_EQ(two->whole("numplantes"), 5);
  // No text column of either row is Null.
  for (const char* t : {"DadesVUV", "DadesVUV2"}) {
    const auto row = db().selectOne(QString("SELECT * FROM %1 WHERE idlga=30").arg(t));
    // The loop takes in the number columns as well, so a field the test leaves alone must also be
    // stored as a value.
    for (int i = 0; i < row->columnCount(); ++i)
      EXPECT_FALSE(row->value(i).isNull()) << t << " " << row->columnName(i).toStdString();
  }
  // Saving project 30 must leave this value as the test set it.
  EXPECT_EQ(runState.IdVUV, 2);

  runState.projecteinterior = false;
  GrabarCabeceraProyecto(30);
  EXPECT_EQ(db().scalar("SELECT projecteinterior FROM DadesVUV2 WHERE idlga=30").toInt(), 0);
}

TEST_F(SaveTest, ProgressWindowShowsEachStepAndIsGoneAfterTheSave) {
  struct Seen {
    QString title, percent, comment;
    int value, maximum;
  };
  std::vector<Seen> seen;
  // The texts are copied out at each step, because the window is gone after the save.
  setProgressObserver([&](const frmPorcent& f) {
    seen.push_back({f.windowTitle(), f.Porcent->text(), f.lbComentario->text(),
                    f.BarraProgreso->value(), f.BarraProgreso->maximum()});
  });
  place(0, 5, 0, 10, "V");
  runState.TotalContadores = 1;
  GrabarCabeceraProyecto(-5, &progressWindow());
  // The observer refers to the local `seen`, so it has to be taken away before the test ends.
  setProgressObserver(nullptr);

  // The percentages are sixths rounded to whole numbers: step 1 is 16.7, shown as 17%, and step 4
  // is 66.7, shown as 67%.
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"17%", "Datos Generales"},     {"33%", "Servicios Comunes"},    {"50%", "Parkings"},
      {"67%", "Locales Comerciales"}, {"83%", "Locales Industriales"}, {"100%", "Viviendas"}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].title, "Grabación del Proyecto VUV -5");
    EXPECT_EQ(seen[i].percent, expected[i].first);
    EXPECT_EQ(seen[i].comment, expected[i].second);
    EXPECT_EQ(seen[i].value, int(i) + 1);
    EXPECT_EQ(seen[i].maximum, 6);
  }
  EXPECT_EQ(FormularioProgreso(), nullptr);
  EXPECT_EQ(count("SELECT count(*) FROM Vivenda WHERE idlga=-5"), 1);
}

TEST_F(SaveTest, CopyModeShowsNoProgressWindow) {
  int steps = 0;
  setProgressObserver([&](const frmPorcent&) { ++steps; });
  runState.CopiarProyecto = true;
  GrabarCabeceraProyecto(8, &progressWindow());
  setProgressObserver(nullptr);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(count("SELECT count(*) FROM DadesVUV WHERE idlga=8"), 1);
}

// A project stored under 9, then a second save that fails half-way.
class FailingSaveTest : public SaveTest {
 protected:
  // Stores four dwellings, keeps their rows in `before`, then changes memory so that a save that
  // went through would show in the holder, the descriptions and the number of elements. Tests must
  // call it before they add a trigger, since this first save has to succeed.
  void storeFirstVersion() {
    DatosProyecto.nomtitular = "first";
    for (int r = 0; r < 4; ++r) place(r, 5, r, 10, QString("first %1").arg(r));
    runState.TotalContadores = 4;
    runState.CopiarProyecto = true;
    GrabarCabeceraProyecto(9);
    // The flag goes off so that the failing save runs with its progress window, which has to
    // disappear too.
    runState.CopiarProyecto = false;
    before = snapshot();
    DatosProyecto.nomtitular = "second";
    for (int r = 0; r < 4; ++r) DatosProyecto.DescripcioV[r] = QString("second %1").arg(r);
    place(4, 1, 0, 5, "SC second");
    runState.TotalContadores = 5;
  }
  // Turns the project's rows in five tables into texts with the table name in front, so that two
  // states compare as lists.
  QStringList snapshot() {
    QStringList all;
    for (const char* t : {"DadesVUV", "DadesVUV2", "Contador", "ServeisComuns", "Vivenda"})
      for (const Row& r : db().select(QString("SELECT * FROM %1 WHERE idlga=9").arg(t))) {
        QStringList cells;
        for (int i = 0; i < r.columnCount(); ++i) cells << r.value(i).toString();
        all << QString(t) + ":" + cells.join('|');
      }
    return all;
  }
  // The failure must reach the caller as an AppError, with no message box from the save itself.
  // Another kind of exception is not caught here and fails the test.
  void expectUnchangedAfterFailure() {
    bool failed = false;
    try {
      GrabarCabeceraProyecto(9, &progressWindow());
    } catch (const AppError&) {
      failed = true;
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(FormularioProgreso(), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
  }
  QStringList before;
};

TEST_F(FailingSaveTest, AFailureInTheSupplyRowsLeavesTheStoredProjectAsItWas) {
  storeFirstVersion();
  // Dwellings are numbered from zero in board order, so 2 is the third of four: the general rows
  // and two dwellings are written before the failure, and none of them may remain.
  db().execute(
      "CREATE TRIGGER third_dwelling BEFORE INSERT ON Vivenda WHEN NEW.SubTipoContador = 2 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  expectUnchangedAfterFailure();
}

TEST_F(FailingSaveTest, AFailingMeterRowLeavesTheStoredProjectAsItWas) {
  storeFirstVersion();
  db().execute(
      "CREATE TRIGGER second_meter BEFORE INSERT ON Contador WHEN NEW.IdContador = 1 "
      "BEGIN SELECT RAISE(ABORT, 'locked'); END");
  expectUnchangedAfterFailure();
}

TEST_F(FailingSaveTest, BoardStatesThatNameNoElementStopTheSave) {
  storeFirstVersion();
  runState.TotalContadores = 55;  // position 54 does not exist
  expectUnchangedAfterFailure();
  // The total goes back to 5 first, so that the bad row number is the sole cause of the second
  // failure. Position 4 is the common services element placed by storeFirstVersion.
  runState.TotalContadores = 5;
  DatosProyecto.TablaContadores[4][1] = 4;  // common services have rows 0 to 3
  expectUnchangedAfterFailure();
}

// A number that is not finite (a calculation that went wrong) stops the
// save before anything is written; the failure names the field and window
// in which the user sees it (and the record, by its description).
TEST_F(FailingSaveTest, ANumberThatIsNotFiniteStopsTheSaveNamingItsColumn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each case spoils one field in memory and gives the sentence the user should read. An element
  // is named by its description in memory: AmpersV[2] belongs to the row called "second 2".
  const struct {
    const char* name;
    std::function<void()> spoil;
    const char* says;
  } cases[] = {
      {"general NaN", [&] { DatosProyecto.potenciatotal = nan; },
       "El dato «Potencia» de la ventana «Carga Total del Edificio» no es un número válido (no "
       "es un número)"},
      {"second general row infinite", [&] { DatosProyecto.cosinusfilga = inf; },
       "El dato «Cosinus» de la ventana «Datos CGP» no es un número válido (infinito)"},
      {"supply row minus infinity", [&] { DatosProyecto.AmpersV[2] = -inf; },
       "El dato «Amperios» de «second 2», en la ventana «Viviendas», no es un número válido "
       "(infinito)"},
      {"common services NaN", [&] { DatosProyecto.WattsSC[0] = nan; },
       "El dato «Watios Total» de «SC second», en la ventana «Servicios Comunes», no es un "
       "número válido (no es un número)"},
  };
  storeFirstVersion();
  const auto kept = std::make_unique<ProjectData>(DatosProyecto);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The spoilt number stays in memory after the refused save, so each round starts from the kept
    // copy.
    DatosProyecto = *kept;
    c.spoil();
    QString told;
    try {
      GrabarCabeceraProyecto(9, &progressWindow());
    } catch (const AppError& e) {
      told = e.description();
    }
    EXPECT_TRUE(told.contains(QString::fromUtf8(c.says))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("No se ha guardado nada"))) << told.toStdString();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(FormularioProgreso(), nullptr);
  }
  // With the good values back the same project saves and its rows change, which shows that the
  // number alone stopped the earlier saves.
  DatosProyecto = *kept;
  GrabarCabeceraProyecto(9);
  EXPECT_NE(snapshot(), before);
}

// Every number column that the save can refuse is told by a field the user
// knows (a label of a window), never by the database's column or table.
TEST_F(FailingSaveTest, EveryNumberItCanRefuseIsNamedByItsField) {
  storeFirstVersion();
  // Adds the three classes still missing, so that the save reaches a row in each of the five
  // supply tables. With the five elements already placed the total is 8.
  place(5, 2, 0, 5, "P second");
  place(6, 3, 0, 5, "LC second");
  place(7, 4, 0, 5, "LI second");
  runState.TotalContadores = 8;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto kept = std::make_unique<ProjectData>(DatosProyecto);
  int tried = 0;
  // Expects one bad number in memory, put there just before the call, and restores the good values
  // itself, so that the next field is tried alone. `record` is empty for the general tables, whose
  // message names no element.
  const auto expectNamedByField = [&](const QString& table, const QString& column,
                                      const QString& record) {
    SCOPED_TRACE((table + "." + column).toStdString());
    ++tried;
    QString told;
    try {
      GrabarCabeceraProyecto(9);
    } catch (const AppError& e) {
      told = e.description();
    }
    DatosProyecto = *kept;
    EXPECT_TRUE(told.startsWith(QStringLiteral("El dato «"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("» de la ventana «")) ||
                told.contains(QStringLiteral("», en la ventana «")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(column)) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("tabla"))) << told.toStdString();
    if (!record.isEmpty()) {
      EXPECT_TRUE(told.contains("«" + record + "»")) << told.toStdString();
    }
  };
  for (const auto* general : {&dadesVuvColumns(), &dadesVuv2Columns()})
    for (const GeneralColumn& c : *general)
      if (const auto* member = std::get_if<double ProjectData::*>(&c.field)) {
        DatosProyecto.*(*member) = nan;
        expectNamedByField(general == &dadesVuvColumns() ? "DadesVUV" : "DadesVUV2",
                           QString::fromUtf8(c.column), QString());
      }
  DatosProyecto.cosinusfilga = nan;
  expectNamedByField("DadesVUV2", "cosinusfilga", QString());
  const auto supply = [&](const auto& table, int row, const QString& record) {
    // Alternative 2 of the field variant is a list whose entries can hold NaN. The entry spoilt
    // must be in a row that stands on the board, or the save would not come to it.
    for (const auto& c : table.columns)
      if (const auto* member = std::get_if<2>(&c.field)) {
        (DatosProyecto.*(*member))[row] = nan;
        expectNamedByField(QString::fromLatin1(table.table), c.column, record);
      }
  };
  supply(serveisComunsTable(), 0, "SC second");
  supply(parkingTable(), 0, "P second");
  supply(localComercialTable(), 0, "LC second");
  supply(localIndustrialTable(), 0, "LI second");
  supply(vivendaTable(), 1, "second 1");
  // The sum is 11 general fields, 14 of common services, 8 for each of the three kinds of premises
  // and 9 of dwellings: 11 + 14 + 24 + 9 = 58. A new number column changes it.
  EXPECT_EQ(tried, 58);  // every number column of the eight tables
}

TEST_F(SaveTest, AFailingMeterRowOnItsOwnIsReportedOnceAndTheOthersStay) {
  for (int r = 0; r < 3; ++r) place(r, 5, r, 10, "V");
  runState.TotalContadores = 3;
  db().execute(
      "CREATE TRIGGER second_meter BEFORE INSERT ON Contador WHEN NEW.IdContador = 1 "
      "BEGIN SELECT RAISE(ABORT, 'locked'); END");
  // Called on its own, GrabarContadores goes on after a failed row and tells the user in a box,
  // where the full save throws and undoes its work. Meter 2 keeps its number, so a gap stays at 1.
  GrabarContadores(6, 1);
  EXPECT_EQ(meterRows(6), (std::vector<Quad>{{6, 0, 5, 0}, {6, 2, 5, 2}}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Modulo auxiliar");
  EXPECT_TRUE(boxes.shown[0].text.startsWith("Se ha producido el siguiente error:\n"));
  EXPECT_TRUE(boxes.shown[0].text.contains("locked"));
}

class DiagramTest : public SaveTest {
 protected:
  QVariant cell(const QString& table, const QString& column) {
    return db().scalar(QString("SELECT %1 FROM %2 WHERE Id=1").arg(column, table));
  }
  // Must run before GrabarContadores in mode 2, which takes its values from the stored rows and
  // not from memory.
  void storeProject(int id) {
    runState.CopiarProyecto = true;
    GrabarCabeceraProyecto(static_cast<qint16>(id));
  }
};

TEST_F(DiagramTest, PositionsTakeTheSupplyValuesWithPowerInKilowatts) {
  ProjectData& p = DatosProyecto;
  place(0, 3, 0, 10, "Local 1");
  // Stored in watts and shown in kilowatts: 5750 becomes 5.75. The dwelling below has a field for
  // both, and they agree.
  p.WattsLC[0] = 5750;
  p.SeccioLC[0] = "2x10";
  p.IgaLC[0] = 40;
  p.DisjuntorLC[0] = "40A/30mA";
  p.ComentariLC[0] = "planta baja";
  place(1, 5, 0, 12, "Vivienda 1");
  p.KwV[0] = 9.2;
  p.WattsV[0] = 9200;
  p.IgaV[0] = 40;
  // Without length it takes no column, so Ascensor at position 3 ends up in Tipo2 and Potencia2.
  place(2, 1, 0, 0, "incomplete");
  place(3, 1, 1, 7, "Ascensor");
  p.WattsSC[1] = 4000;
  runState.TotalContadores = 4;
  storeProject(21);

  GrabarContadores(21, 2);

  EXPECT_TRUE(boxes.shown.empty());
  struct Case {
    const char* table;
    const char* column;
    QVariant expected;
  };
  const Case cases[] = {
      {"TempTipoContador", "idlga", 21},           {"TempTipoContador", "Tipo0", "Local 1"},
      {"TempTipoContador", "Tipo1", "Vivienda 1"}, {"TempTipoContador", "Tipo2", "Ascensor"},
      {"TempTipoContador", "Tipo3", ""},           {"TempSeccioContador", "Seccion0", "2x10"},
      {"TempPotenciaContador", "Potencia0", 5.75}, {"TempPotenciaContador", "Potencia1", 9.2},
      {"TempPotenciaContador", "Potencia2", 4.0},  {"TempIgaContador", "Iga0", 40},
      {"TempDifContador", "Dif0", "40A/30mA"},     {"TempComenContador", "Comen0", "planta baja"},
      {"TempComenContador", "idlga", 21},
  };
  for (const Case& c : cases) {
    const QVariant got = cell(c.table, c.column);
    // Powers are compared with a small tolerance because of the change of unit; the rest is
    // compared as text, 21 as "21".
    if (c.expected.typeId() == QMetaType::Double)
      EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble()) << c.column;
    else
      EXPECT_EQ(got.toString(), c.expected.toString()) << c.table << " " << c.column;
  }
}

TEST_F(DiagramTest, ThePreviousDiagramNeverStaysBehind) {
  for (int r = 0; r < 5; ++r) place(r, 5, r, 10, QString("V%1").arg(r));
  DatosProyecto.KwV[4] = 5.75;
  runState.TotalContadores = 5;
  storeProject(1);
  GrabarContadores(1, 2);
  ASSERT_EQ(cell("TempTipoContador", "Tipo4").toString(), "V4");

  resetProjectState();
  for (int r = 0; r < 3; ++r) place(r, 5, r, 10, QString("W%1").arg(r));
  runState.TotalContadores = 3;
  storeProject(2);
  GrabarContadores(2, 2);
  // Three elements fill Tipo0 to Tipo2. The columns beyond must be emptied, texts to "" and powers
  // to 0, or V4 would be printed next to W2.
  EXPECT_EQ(cell("TempTipoContador", "Tipo2").toString(), "W2");
  EXPECT_EQ(cell("TempTipoContador", "Tipo4").toString(), "");
  EXPECT_EQ(cell("TempPotenciaContador", "Potencia4").toDouble(), 0.0);

  // A project without meters prints an empty diagram.
  resetProjectState();
  runState.TotalContadores = 0;
  storeProject(3);
  GrabarContadores(3, 2);
  EXPECT_EQ(cell("TempTipoContador", "Tipo0").toString(), "");
  EXPECT_EQ(cell("TempTipoContador", "idlga").toInt(), 3);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DiagramTest, NullsAreCopiedAsNullsAndOtherModesChangeNothing) {
  place(0, 5, 0, 10, "V");
  runState.TotalContadores = 1;
  storeProject(4);
  // The save writes a null text as an empty one, so the Null has to be put into the table
  // directly.
  db().execute("UPDATE Vivenda SET DescripcioV = NULL WHERE idlga=4");
  GrabarContadores(4, 2);
  EXPECT_TRUE(cell("TempTipoContador", "Tipo0").isNull());

  // The mark would be lost if one of the modes 0, 3 or -1 wrote to the row.
  db().execute("UPDATE TempTipoContador SET Tipo0='kept' WHERE Id=1");
  for (qint16 mode : {0, 3, -1}) GrabarContadores(4, mode);
  EXPECT_EQ(cell("TempTipoContador", "Tipo0").toString(), "kept");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DiagramTest, AMissingSupplyRowOrDiagramRowIsReportedAndTheRestIsFilled) {
  place(0, 5, 0, 10, "V0");
  place(1, 5, 1, 10, "V1");
  runState.TotalContadores = 2;
  storeProject(5);
  // The meter row stays behind and points to a supply row that is gone; its column becomes empty
  // and the next one is still filled.
  db().execute("DELETE FROM Vivenda WHERE idlga=5 AND SubTipoContador=0");
  db().execute("DELETE FROM TempDifContador");
  GrabarContadores(5, 2);
  EXPECT_EQ(cell("TempTipoContador", "Tipo0").toString(), "");
  EXPECT_EQ(cell("TempTipoContador", "Tipo1").toString(), "V1");
  // A supply row and a diagram row are missing, yet the whole call shows one message.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Modulo auxiliar");
}

}  // namespace
