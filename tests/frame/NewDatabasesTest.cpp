/*
 * Checks the databases and settings that a new program folder receives, and that preparing a
 * folder again leaves existing ones alone. The fixture opens both databases of a ready folder, and
 * its tests query them for tables, shipped rows and stored settings. The last test needs no
 * fixture: it builds folders of its own, through the separate program and through direct calls,
 * and compares file rights before and after a second preparation.
 */
#include "frame/NewDatabases.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/IniFile.h"
#include "support/Processes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class NewDatabasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    local.openSqlite(folder.localDatabase());
    records.openSqlite(folder.recordsDatabase());
  }

  // The table name is joined into the SQL as it stands, so pass only fixed names from the tests.
  int count(Connection& c, const QString& table) {
    return c.scalar("SELECT COUNT(*) FROM " + table).toInt();
  }

  // Declared before the connections, so it is destroyed after them and the database files outlive
  // their users.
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
  // The select throws if the table or view is missing; an empty one passes, since no row is read.
  for (const char* table : tables)
    EXPECT_NO_THROW(local.select(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table))) << table;
}

TEST_F(NewDatabasesTest, LocalDatabaseShipsItsRows) {
  EXPECT_EQ(count(local, "AmpersSeccio"), 10);
  EXPECT_EQ(count(local, "coeficiente"), 21);
  EXPECT_GT(count(local, "IGA"), 0);
  EXPECT_GE(count(local, "Poblaciones"), 52);
  EXPECT_EQ(local.scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id = 1").toInt(), 0);
  // The two counts together prove that the single row is the one with Id 1.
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
  // New databases ship 0 here, so a 7 read back later can only come from the kept file.
  local.execute("UPDATE NumProyectoVUV SET ultimolga = 7 WHERE Id = 1");
  EscribirIni(folder.file("vuv.ini"), "BASE DE DATOS", "RutaPelmorBD", "/otra/Quisbel.mdb");
  // The connection is closed while the folder is prepared and opened again afterwards, so the
  // check reads what is in the file then.
  local.close();
  prepareProgramFolder(folder.path());
  local.openSqlite(folder.localDatabase());
  EXPECT_EQ(local.scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id = 1").toInt(), 7);
  EXPECT_EQ(LeerIni(folder.file("vuv.ini"), "BASE DE DATOS", "RutaPelmorBD"), "/otra/Quisbel.mdb");
  // Creating over an existing database has to fail with AppError, and the 7 read next shows that
  // the failed call changed nothing.
  EXPECT_THROW(createLocalDatabase(folder.localDatabase()), AppError);
  EXPECT_EQ(local.scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id = 1").toInt(), 7);
}

TEST_F(NewDatabasesTest, PreparingANewFolderWritesTheSiblingPaths) {
  TempProgramFolder other;
  prepareProgramFolder(other.path());
  const QString ini = other.file("vuv.ini");
  // The local database is stored as a backslash and the bare file name, while the two Quisbel
  // entries hold full paths inside the folder.
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaVuv"), "\\vuv.mdb");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaPelmorBD"), other.recordsDatabase());
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaPelmor"), other.file("Quisbel/Quisbel"));
  EXPECT_TRUE(QFile::exists(other.localDatabase()));
  // No ".partial" file may remain beside the finished database.
  EXPECT_FALSE(QFile::exists(other.localDatabase() + ".partial"));
}

// The rights a file has for its group and for everyone else (0 when none).
int othersRights(const QString& path) { return QFileInfo(path).permissions().toInt() & 0x0077; }

// The databases hold the clients' personal data: each one made here is its
// owner's alone, whatever the umask, whether made by velmora-prepare or by the
// first-run creation; a database that was there before keeps its rights.
TEST(NewDatabaseRights, NewDatabasesAreTheOwnersAloneAndOldOnesKeepTheirRights) {
  // Under umask 022 a file created in the ordinary way is readable by group and others, so rights
  // of 0 must come from the creation code. The destructor puts the old mask back even when an
  // ASSERT leaves the test early.
  struct UsualUmask {
    mode_t before = ::umask(022);
    ~UsualUmask() { ::umask(before); }
  } usualUmask;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  const QString prepared = dir.path() + "/prepared";
  // The program is looked up in the bin folder beside the one that holds the test executable.
  const QString prepare =
      QDir(QCoreApplication::applicationDirPath() + "/../bin").canonicalPath() + "/velmora-prepare";
  const ProcessResult run = runProcess(prepare, {prepared});
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  for (const char* database : {"/vuv.mdb", "/Quisbel/Quisbel.mdb"}) {
    SCOPED_TRACE(database);
    // Existence is asserted first because a missing file has no rights either and would pass the
    // next check.
    ASSERT_TRUE(QFile::exists(prepared + database));
    EXPECT_EQ(othersRights(prepared + database), 0);
  }

  // The test does not make the folder "new", so the creation itself has to.
  const QString local = dir.path() + "/new/vuv.mdb";
  const QString records = dir.path() + "/new/Quisbel.mdb";
  createLocalDatabase(local);
  createRecordsDatabase(records);
  EXPECT_EQ(othersRights(local), 0);
  EXPECT_EQ(othersRights(records), 0);

  // A folder whose databases exist is prepared without touching them.
  const QString kept = dir.path() + "/kept";
  prepareProgramFolder(kept);
  // These rights differ from what creation gives: group read is 0x0040 and others read 0x0004, so
  // othersRights must still give 0x0044 after the second preparation.
  const QFile::Permissions shared =
      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(kept + "/vuv.mdb", shared));
  ASSERT_TRUE(QFile::setPermissions(kept + "/Quisbel/Quisbel.mdb", shared));
  prepareProgramFolder(kept);
  EXPECT_EQ(othersRights(kept + "/vuv.mdb"), 0x0044);
  EXPECT_EQ(othersRights(kept + "/Quisbel/Quisbel.mdb"), 0x0044);
}

}  // namespace
