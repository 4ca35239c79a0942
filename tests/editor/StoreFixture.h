#pragma once

#include "editor/frmTecnicos.h"
#include "platform/FormInstance.h"

#include "frame/Connections.h"
#include "platform/Database.h"
#include "store/DatosProyecto.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <memory>

// A program folder with fresh databases, the local connection open, the
// project in memory at its start state and every box recorded.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<TempProgramFolder>(TempProgramFolder::WithDatabases);
    ConexionLocal().openSqlite(folder->localDatabase());
    // A project load ends in the technician window, which reads the records.
    ConexionPelmor().openSqlite(folder->recordsDatabase());
    resetProjectState();
  }
  void TearDown() override {
    FormInstance<frmTecnicos>::unload();
    resetProjectState();
    folder.reset();
  }

  Connection& db() { return ConexionLocal(); }
  int count(const QString& sql, const QVariantList& values = {}) {
    return db().scalar(sql, values).toInt();
  }

  // Puts a complete (or, with length 0, incomplete) record of class `code`
  // at row r, and names it at board position p.
  static void place(int p, int code, int r, qint16 length, const QString& description) {
    ProjectData& d = DatosProyecto;
    d.TablaContadores[p][0] = static_cast<qint16>(code);
    d.TablaContadores[p][1] = static_cast<qint16>(r);
    switch (code) {
      case 1:
        d.LongitudSC[r] = length;
        d.DescripcioSC[r] = description;
        break;
      case 2:
        d.LongitudP[r] = length;
        d.DescripcioP[r] = description;
        break;
      case 3:
        d.LongitudLC[r] = length;
        d.DescripcioLC[r] = description;
        break;
      case 4:
        d.LongitudLI[r] = length;
        d.DescripcioLI[r] = description;
        break;
      case 5:
        d.LongitudV[r] = length;
        d.DescripcioV[r] = description;
        break;
    }
  }

  std::unique_ptr<TempProgramFolder> folder;
  ScriptedBoxes boxes;
};
