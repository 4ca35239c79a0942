// A start on a local database left by an earlier version: the main window's
// load brings it up to date, the client fill included, which needs the
// sibling program's paths read before the load.

#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "frame/AppState.h"
#include "frame/Connections.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "store/upgrade/LocalSchemaUpgrade.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupUpgrade, AnOldLocalDatabaseIsUpgradedAtTheStart) {
  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  ScriptedBoxes boxes;
  {
    Connection old("OldLayout");
    old.openSqlite(folder.localDatabase());
    // The stored queries name the columns that the earlier version lacked.
    for (const Row& view : old.select("SELECT name FROM sqlite_master WHERE type = 'view'"))
      old.execute("DROP VIEW \"" + view.text("name") + "\"");
    for (const char* sql :
         {"ALTER TABLE TempQuisbel1 DROP COLUMN Dato31",
          "ALTER TABLE DadesVUV2 DROP COLUMN TipusEscomesa",
          "ALTER TABLE DadesVUV DROP COLUMN IdCliente", "DELETE FROM Vias WHERE Nombre = 'Paseo'",
          "INSERT INTO DadesVUV (idlga, nomtitular) VALUES (7, 'ROCA VIDAL MARTA')",
          "INSERT INTO DadesVUV2 (idlga, etiquetalga) VALUES (7, 'siete')"})
      old.execute(QString::fromUtf8(sql));
    old.close();
    Connection records("OldLayoutRecords");
    records.openSqlite(folder.recordsDatabase());
    records.execute("INSERT INTO Clientes (IdCliente, Titular) VALUES (31, 'ROCA VIDAL MARTA')");
    records.close();
  }
  // Nothing of an earlier run is known: the start reads it all.
  ConexionLocal().close();
  ConexionPelmor().close();
  appSettings().RutaBaseDatosPelmor.clear();
  appSettings().RutaProgramaPelmor.clear();

  ASSERT_TRUE(IniciarAplicacion());
  EXPECT_TRUE(FormInstance<MDIfrmMenu>::loaded());

  Connection& db = ConexionLocal();
  EXPECT_TRUE(ExisteCampo(db, "TempQuisbel1", "Dato31"));
  EXPECT_TRUE(ExisteCampo(db, "DadesVUV2", "TipusEscomesa"));
  EXPECT_EQ(db.scalar("SELECT TipusEscomesa FROM DadesVUV2 WHERE idlga = 7").toString(),
            "Subterranea");
  ASSERT_TRUE(ExisteCampo(db, "DadesVUV", "IdCliente"));
  EXPECT_EQ(db.scalar("SELECT IdCliente FROM DadesVUV WHERE idlga = 7").toInt(), 31);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Vias WHERE Nombre = 'Paseo'").toInt(), 1);
  EXPECT_TRUE(boxes.shown.empty());
  FormInstance<MDIfrmMenu>::unload();
}

}  // namespace
