#include "frame/AppState.h"
#include "frame/Connections.h"
#include "platform/Database.h"
#include "store/upgrade/LocalSchemaUpgrade.h"
#include "support/ReportedFailures.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

// A local database as an earlier version of the program left it: none of the
// columns that the upgrade adds, the cable table without its fuses and with
// rows of its own, street types without Plaza, Glorieta and Paseo.
void makeOldLayout(Connection& db) {
  const char* statements[] = {
      "CREATE TABLE TempQuisbel1 (Dato1 TEXT, Dato30 TEXT)",
      "CREATE TABLE DadesVUV (idlga SMALLINT, nomtitular TEXT, tensiolga DOUBLE, "
      "tensioprincipal TEXT, cgpincartiux SMALLINT)",
      "CREATE TABLE DadesVUV2 (idlga SMALLINT, etiquetalga TEXT, maxadmissible DOUBLE)",
      "CREATE TABLE ServeisComuns (idlga SMALLINT, SubTipoContador SMALLINT, DescripcioSC TEXT)",
      "CREATE TABLE Vivenda (idlga SMALLINT, SubTipoContador SMALLINT, DescripcioV TEXT)",
      "CREATE TABLE AmpersSeccio (intensidad INTEGER, seccion1 TEXT, seccion2 TEXT, "
      "diametrotubo INTEGER)",
      "CREATE TABLE TempMemoria (IdVuv SMALLINT, orden SMALLINT, Dato11 VARCHAR(50))",
      "CREATE TABLE Vias (Id TEXT, Nombre TEXT)",
      "INSERT INTO AmpersSeccio VALUES (50, '4x6', '3x6', 63)",
      "INSERT INTO Vias VALUES ('c.', 'Carrer'), ('c/', 'Calle'), ('PL', 'PLAZA')",
      // Project 1 has common services, project 2 none.
      "INSERT INTO DadesVUV VALUES (1, 'GARCIA LOPEZ JUAN', 400, '400/230', 100)",
      "INSERT INTO DadesVUV VALUES (2, 'garcia lopez juan', 230, '230', 40)",
      "INSERT INTO DadesVUV VALUES (3, 'PEREZ ANA ', 230, '230 Trifàsic', 63)",
      "INSERT INTO DadesVUV VALUES (4, '', 0, NULL, 0)",
      "INSERT INTO DadesVUV VALUES (5, 'DOBLE', 400, '400/230', 63)",
      "INSERT INTO DadesVUV VALUES (6, 'X', 400, ' 400/230', 100), (7, 'X', 0, '400/230', 100), "
      "(8, 'X', 400, 'Otro', 100), (9, 'X', 400, '400/230', 100), (10, 'X', NULL, '230', 40)",
      "INSERT INTO DadesVUV2 VALUES (1, 'uno', 9), (2, 'dos', 9), (3, 'tres', 9), (4, 'cuatro', "
      "9), "
      "(6, 'seis', 9), (7, 'siete', 9), (8, 'ocho', 9), (9, 'nueve a', 9), (9, 'nueve b', 9), "
      "(10, 'diez', 9)",
      "INSERT INTO ServeisComuns VALUES (1, 0, 'Ascensor'), (1, 1, 'Alumbrado')",
      "INSERT INTO Vivenda VALUES (1, 0, '1º 1ª'), (2, 0, 'Bajo')",
  };
  for (const char* sql : statements) db.execute(QString::fromUtf8(sql));
}

class SchemaUpgrade : public ::testing::Test {
 protected:
  SchemaUpgrade() {
    const QString path = folder.file("viejo.mdb");
    QFile(path).open(QIODevice::WriteOnly);
    ConexionLocal().openSqlite(path);
    makeOldLayout(ConexionLocal());
    records.openSqlite(folder.recordsDatabase());
    records.execute("DELETE FROM Clientes");
    records.execute(
        "INSERT INTO Clientes (IdCliente, Titular) VALUES (40, 'PEREZ ANA'), "
        "(41, 'GARCIA LOPEZ JUAN'), (42, 'GARCIA LOPEZ JUAN'), (43, 'DOBLE')");
    appSettings().RutaBaseDatosPelmor = folder.recordsDatabase();
  }

  Connection& db() { return ConexionLocal(); }
  QVariant value(const QString& sql) { return db().scalar(sql); }
  // Every stored value of the upgraded tables, to compare two runs.
  QString dump() {
    QString out;
    for (const char* table : {"TempQuisbel1", "DadesVUV", "DadesVUV2", "ServeisComuns", "Vivenda",
                              "AmpersSeccio", "TempMemoria", "Vias"}) {
      for (const Row& row : db().select(QStringLiteral("SELECT * FROM ") + table)) {
        out += table;
        for (int i = 0; i < row.columnCount(); ++i)
          out += "|" + row.columnName(i) + "=" + row.value(i).toString();
        out += "\n";
      }
    }
    return out;
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  Connection records{"UpgradeRecords"};
  ReportedFailures boxes;
};

TEST_F(SchemaUpgrade, ExisteCampoAnswersWithoutFailing) {
  struct Case {
    const char* table;
    const char* column;
    bool exists;
  };
  const Case cases[] = {{"DadesVUV", "nomtitular", true},
                        {"dadesvuv", "NOMTITULAR", true},
                        {"DadesVUV", "IdCliente", false},
                        {"NoSuchTable", "x", false},
                        {"TempQuisbel1", "Dato31", false}};
  for (const Case& c : cases) EXPECT_EQ(ExisteCampo(db(), c.table, c.column), c.exists) << c.table;
  Connection closed("closed");
  EXPECT_FALSE(ExisteCampo(closed, "DadesVUV", "idlga"));
}

TEST_F(SchemaUpgrade, AnOldDatabaseGetsEveryColumnAndValue) {
  upgradeLocalDatabase();
  EXPECT_TRUE(boxes.shown.empty());

  for (auto [table, column] : {std::pair{"TempQuisbel1", "Dato31"},
                               {"DadesVUV2", "NumPlantes"},
                               {"DadesVUV2", "VivendesPlanta"},
                               {"DadesVUV2", "ProjecteInterior"},
                               {"DadesVUV2", "PotenciaOriginal"},
                               {"DadesVUV2", "TipusEscomesa"},
                               {"AmpersSeccio", "Fusible"},
                               {"Vivenda", "BasicaV"},
                               {"DadesVUV", "IdCliente"}})
    EXPECT_TRUE(ExisteCampo(db(), table, column)) << table << "." << column;

  // A project without common services is a simple one.
  EXPECT_EQ(value("SELECT ProjecteInterior FROM DadesVUV2 WHERE idlga = 1").toInt(), 0);
  for (int id : {2, 3, 4})
    EXPECT_EQ(db().scalar("SELECT ProjecteInterior FROM DadesVUV2 WHERE idlga = ?", {id}).toInt(),
              1)
        << id;
  EXPECT_EQ(value("SELECT COUNT(*) FROM DadesVUV2 WHERE PotenciaOriginal = 0 AND NumPlantes = 0 "
                  "AND VivendesPlanta = 0 AND TipusEscomesa = 'Subterranea'")
                .toInt(),
            10);

  // The admissible power from the line voltage and the CGP fuse; exact texts
  // only; a project with no or two general-data rows gets nothing written.
  const std::pair<int, double> powers[] = {{1, 69.28}, {2, 9.2}, {3, 25.1}, {4, 0},
                                           {6, 0},     {7, 0},   {8, 0},    {10, 0}};
  for (auto [id, kw] : powers)
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT maxadmissible FROM DadesVUV2 WHERE idlga = ?", {id}).toDouble(), kw)
        << id;
  EXPECT_EQ(value("SELECT COUNT(*) FROM DadesVUV2 WHERE idlga = 9 AND maxadmissible = 9").toInt(),
            2);
  EXPECT_EQ(value("SELECT COUNT(*) FROM Vivenda WHERE BasicaV = 0").toInt(), 2);

  // The cable table holds exactly its ten rows, in order.
  const Rows cables = db().select("SELECT * FROM AmpersSeccio");
  ASSERT_EQ(cables.size(), 10u);
  const double expected[10][3] = {
      {60, 75, 50},    {80, 75, 63},    {106, 100, 80},  {131, 125, 100}, {159, 125, 125},
      {202, 125, 160}, {245, 150, 200}, {284, 160, 250}, {338, 160, 250}, {455, 250, 400}};
  const char* designations[10] = {"10", "16", "25", "35", "50", "70", "95", "120", "150", "240"};
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(cables[i].number("intensidad"), expected[i][0]);
    EXPECT_EQ(cables[i].text("seccion1"), QString("4x") + designations[i]);
    EXPECT_EQ(cables[i].text("seccion2"), QString("3x") + designations[i]);
    EXPECT_EQ(cables[i].number("diametrotubo"), expected[i][1]);
    EXPECT_EQ(cables[i].number("fusible"), expected[i][2]);
  }

  // Street types: PLAZA was there already (any case); the other two are added.
  EXPECT_EQ(value("SELECT COUNT(*) FROM Vias WHERE Nombre = 'PLAZA' OR Nombre = 'Plaza'").toInt(),
            1);
  EXPECT_EQ(value("SELECT Id FROM Vias WHERE Nombre = 'Glorieta'").toString(), "gta.");
  EXPECT_EQ(value("SELECT Id FROM Vias WHERE Nombre = 'Paseo'").toString(), "p.");

  // The owner's client: exact name, the first of two equal ones; case or a
  // trailing blank do not match; an empty name matches nothing.
  const Rows owners = db().select("SELECT idlga, IdCliente FROM DadesVUV ORDER BY idlga");
  ASSERT_EQ(owners.size(), 10u);
  EXPECT_EQ(owners[0].value("IdCliente").toInt(), 41);
  for (size_t i : {1u, 2u, 3u}) EXPECT_TRUE(owners[i].isNull("IdCliente")) << i;
  EXPECT_EQ(owners[4].value("IdCliente").toInt(), 43);
}

TEST_F(SchemaUpgrade, ASecondStartChangesNothing) {
  upgradeLocalDatabase();
  const QString first = dump();
  // Changes made later survive every later start.
  db().execute("UPDATE AmpersSeccio SET fusible = 55 WHERE intensidad = 60");
  db().execute("UPDATE DadesVUV2 SET TipusEscomesa = 'Aerea' WHERE idlga = 2");
  const QString edited = dump();
  upgradeLocalDatabase();
  EXPECT_EQ(dump(), edited);
  EXPECT_NE(first, edited);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SchemaUpgrade, PaseoComesBackAtAnyStart) {
  upgradeLocalDatabase();
  db().execute("DELETE FROM Vias WHERE Nombre = 'Paseo'");
  db().execute("DELETE FROM Vias WHERE Nombre = 'Glorieta'");
  upgradeLocalDatabase();
  EXPECT_EQ(value("SELECT COUNT(*) FROM Vias WHERE Nombre = 'Paseo'").toInt(), 1);
  EXPECT_EQ(value("SELECT COUNT(*) FROM Vias WHERE Nombre = 'Glorieta'").toInt(),
            0);  // step 1 is done
}

TEST_F(SchemaUpgrade, WithoutTheRecordsDatabaseTheClientFillWaitsForALaterStart) {
  appSettings().RutaBaseDatosPelmor = "";  // a first run knows no path yet
  upgradeLocalDatabase();
  // The column is there at once, every project still without a client.
  EXPECT_TRUE(ExisteCampo(db(), "DadesVUV", "IdCliente"));
  EXPECT_EQ(value("SELECT COUNT(*) FROM DadesVUV WHERE IdCliente IS NOT NULL").toInt(), 0);
  EXPECT_TRUE(ExisteCampo(db(), "DadesVUV2", "TipusEscomesa"));  // the other steps ran
  upgradeLocalDatabase();                                        // still no records: nothing more
  EXPECT_EQ(value("SELECT COUNT(*) FROM DadesVUV WHERE IdCliente IS NOT NULL").toInt(), 0);
  // A save in between writes its own client number, which the fill keeps.
  db().execute("UPDATE DadesVUV SET IdCliente = 7 WHERE idlga = 5");
  appSettings().RutaBaseDatosPelmor = folder.recordsDatabase();
  upgradeLocalDatabase();
  EXPECT_EQ(value("SELECT IdCliente FROM DadesVUV WHERE idlga = 1").toInt(), 41);
  EXPECT_EQ(value("SELECT IdCliente FROM DadesVUV WHERE idlga = 3").toInt(), 0);  // 'PEREZ ANA '
  EXPECT_EQ(value("SELECT IdCliente FROM DadesVUV WHERE idlga = 5").toInt(), 7);
  EXPECT_FALSE(ExisteCampo(db(), "TempQuisbel1", "IdClientePendiente"));
  // Done: a client added later is not looked for again.
  db().execute("UPDATE DadesVUV SET IdCliente = NULL WHERE idlga = 1");
  upgradeLocalDatabase();
  EXPECT_TRUE(value("SELECT IdCliente FROM DadesVUV WHERE idlga = 1").isNull());
}

TEST_F(SchemaUpgrade, ADatabaseWithoutTheScratchTableIsUpgradedOnce) {
  db().execute("DROP TABLE TempQuisbel1");
  upgradeLocalDatabase();
  EXPECT_TRUE(ExisteCampo(db(), "TempQuisbel1", "Dato31"));
  db().execute("INSERT INTO AmpersSeccio (intensidad, fusible) VALUES (999, 1)");
  upgradeLocalDatabase();
  EXPECT_EQ(value("SELECT COUNT(*) FROM AmpersSeccio").toInt(), 11);
}

TEST_F(SchemaUpgrade, AFreshDatabaseIsLeftAsItShips) {
  ConexionLocal().openSqlite(folder.localDatabase());
  const QString before = dump();
  upgradeLocalDatabase();
  EXPECT_EQ(dump(), before);
}

}  // namespace

namespace {

// The indexes that give the project list its order, in a database as it
// ships and in one the upgrade brought up to date (where they stay once).
TEST_F(SchemaUpgrade, TheProjectListIndexesShipAndComeWithTheUpgrade) {
  const QString indexes = QStringLiteral(
      "SELECT group_concat(name || ' ' || tbl_name, ', ') FROM (SELECT name, tbl_name FROM "
      "sqlite_master WHERE type = 'index' AND name IN ('DadesVUV_idlga', "
      "'DadesVUV2_idlga_etiquetalga') ORDER BY name)");
  const QString both =
      QStringLiteral("DadesVUV2_idlga_etiquetalga DadesVUV2, DadesVUV_idlga DadesVUV");
  EXPECT_TRUE(value(indexes).isNull());  // the old layout has none
  upgradeLocalDatabase();
  EXPECT_EQ(value(indexes).toString(), both);
  upgradeLocalDatabase();
  EXPECT_EQ(value(indexes).toString(), both);
  EXPECT_TRUE(boxes.shown.empty());

  ConexionLocal().openSqlite(folder.localDatabase());
  EXPECT_EQ(value(indexes).toString(), both);
}

}  // namespace
