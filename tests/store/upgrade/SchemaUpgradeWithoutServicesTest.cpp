// An old local database that lacks the common-services table: every project
// counts as a simple one.

#include "frame/AppState.h"
#include "frame/Connections.h"
#include "platform/Database.h"
#include "store/upgrade/LocalSchemaUpgrade.h"
#include "support/ReportedFailures.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

// Here ServeisComuns does not exist at all, so the upgrade can't look up which projects have
// common services. It must still add ProjecteInterior, set it to 1 for both projects and carry on
// with the later work.
TEST(SchemaUpgradeWithoutServices, EveryProjectBecomesASimpleOne) {
  TempProgramFolder folder;
  ReportedFailures boxes;
  const QString path = folder.file("viejo.mdb");
  // Opening for writing creates an empty file, which SQLite takes as a new database; the temporary
  // QFile closes it at once.
  QFile(path).open(QIODevice::WriteOnly);
  Connection& db = ConexionLocal();
  db.openSqlite(path);
  for (const char* sql :
       {"CREATE TABLE TempQuisbel1 (Dato1 TEXT)",
        "CREATE TABLE DadesVUV (idlga SMALLINT, nomtitular TEXT, tensiolga DOUBLE, "
        "tensioprincipal TEXT, cgpincartiux SMALLINT)",
        "CREATE TABLE DadesVUV2 (idlga SMALLINT, etiquetalga TEXT, maxadmissible DOUBLE)",
        "CREATE TABLE Vivenda (idlga SMALLINT, SubTipoContador SMALLINT)",
        "CREATE TABLE AmpersSeccio (intensidad INTEGER, seccion1 TEXT, seccion2 TEXT, "
        "diametrotubo INTEGER)",
        "CREATE TABLE Vias (Id TEXT, Nombre TEXT)",
        "INSERT INTO DadesVUV VALUES (1, 'A', 400, '400/230', 100), (2, 'B', 230, '230', 40)",
        "INSERT INTO DadesVUV2 VALUES (1, 'uno', 0), (2, 'dos', 0)"})
    db.execute(QString::fromUtf8(sql));
  // With no path to the records database, the test needs no clients to match the owners against.
  appSettings().RutaBaseDatosPelmor.clear();

  upgradeLocalDatabase();

  ASSERT_TRUE(ExisteCampo(db, "DadesVUV2", "ProjecteInterior"));
  for (int id : {1, 2})
    EXPECT_EQ(db.scalar("SELECT ProjecteInterior FROM DadesVUV2 WHERE idlga = ?", {id}).toInt(), 1)
        << id;
  // The rest of the step went on.
  EXPECT_TRUE(ExisteCampo(db, "DadesVUV2", "PotenciaOriginal"));
  // The cable table was created empty, so these ten rows come from the upgrade itself.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AmpersSeccio").toInt(), 10);
  EXPECT_TRUE(boxes.shown.empty());
  // The connection is shared and outlives this test, so it must let go of the file in the
  // temporary folder.
  db.close();
}

}  // namespace
