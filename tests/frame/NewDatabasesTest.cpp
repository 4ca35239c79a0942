#include "frame/NewDatabases.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/IniFile.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

class NewDatabasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    local.openSqlite(folder.localDatabase());
    records.openSqlite(folder.recordsDatabase());
  }

  int count(Connection& c, const QString& table) {
    return c.scalar("SELECT COUNT(*) FROM " + table).toInt();
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  Connection local{"local"};
  Connection records{"records"};
};

TEST_F(NewDatabasesTest, LocalDatabaseHoldsEveryTableAndView) {
  const char* tables[] = {
      "DadesVUV",
      "DadesVUV2",
      "ServeisComuns",
      "Parking",
      "LocalComercial",
      "LocalIndustrial",
      "Vivenda",
      "Contador",
      "NumProyectoVUV",
      "AmpersSeccio",
      "Vias",
      "coeficiente",
      "IGA",
      "TempTipoContador",
      "TempSeccioContador",
      "TempPotenciaContador",
      "TempIgaContador",
      "TempDifContador",
      "TempComenContador",
      "imprimir",
      "TempMemoria",
      "Poblaciones",
      "DadesVUV_C",
      "DadesVUV2_C",
      "DadesVUV3_C",
  };
  for (const char* table : tables)
    EXPECT_NO_THROW(local.select(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table))) << table;
}

TEST_F(NewDatabasesTest, LocalDatabaseShipsItsRows) {
  EXPECT_EQ(count(local, "AmpersSeccio"), 10);
  EXPECT_EQ(count(local, "coeficiente"), 21);
  EXPECT_GT(count(local, "IGA"), 0);
  EXPECT_GE(count(local, "Poblaciones"), 52);
  EXPECT_EQ(local.scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id = 1").toInt(), 0);
  for (const char* t : {"TempTipoContador", "TempSeccioContador", "TempPotenciaContador",
                        "TempIgaContador", "TempDifContador", "TempComenContador"}) {
    EXPECT_EQ(count(local, t), 1) << t;
    EXPECT_EQ(local.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id = 1").arg(t)).toInt(),
              1)
        << t;
  }
  for (const char* via : {"Calle", "Carrer"})
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Vias WHERE Nombre = ?", {via}).toInt(), 1) << via;
  // Every project table starts empty.
  for (const char* t : {"DadesVUV", "DadesVUV2", "Contador", "Vivenda", "TempMemoria"})
    EXPECT_EQ(count(local, t), 0) << t;
}

TEST_F(NewDatabasesTest, RecordsDatabaseHoldsItsTablesAndTheCompanyRow) {
  for (const char* table :
       {"Empresa", "Tecnicos", "Clientes", "Poblaciones", "AsignacionesVUV", "CabeceraProyecto2"})
    EXPECT_NO_THROW(records.select(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table))) << table;
  EXPECT_EQ(records.scalar("SELECT COUNT(*) FROM Empresa WHERE IdEmpresa = 1").toInt(), 1);
  EXPECT_EQ(count(records, "Clientes"), 0);
}

TEST_F(NewDatabasesTest, PreparingKeepsWhatExistsAndNothingIsOverwritten) {
  local.execute("UPDATE NumProyectoVUV SET ultimolga = 7 WHERE Id = 1");
  EscribirIni(folder.file("vuv.ini"), "BASE DE DATOS", "RutaPelmorBD", "/otra/Quisbel.mdb");
  local.close();
  prepareProgramFolder(folder.path());
  local.openSqlite(folder.localDatabase());
  EXPECT_EQ(local.scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id = 1").toInt(), 7);
  EXPECT_EQ(LeerIni(folder.file("vuv.ini"), "BASE DE DATOS", "RutaPelmorBD"), "/otra/Quisbel.mdb");
  EXPECT_THROW(createLocalDatabase(folder.localDatabase()), AppError);
  EXPECT_EQ(local.scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id = 1").toInt(), 7);
}

TEST_F(NewDatabasesTest, PreparingANewFolderWritesTheSiblingPaths) {
  TempProgramFolder other;
  prepareProgramFolder(other.path());
  const QString ini = other.file("vuv.ini");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaVuv"), "\\vuv.mdb");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaPelmorBD"), other.recordsDatabase());
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaPelmor"), other.file("Quisbel/Quisbel"));
  EXPECT_TRUE(QFile::exists(other.localDatabase()));
  EXPECT_FALSE(QFile::exists(other.localDatabase() + ".partial"));
}

}  // namespace
