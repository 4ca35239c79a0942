/*
 * Drives the project list window through the main window's own commands, so that tests go the way
 * a user would. A test stores rows through db, opens the list in a mode, selects projects by
 * number and accepts, then looks at the tables or the scripted boxes. The list is looked up afresh
 * through FormInstance at each step, so open() has to come before list(), select() and accept().
 */
#pragma once

#include "../documents/DocumentFixture.h"
#include "app/MDIfrmMenu.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "frame/Connections.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "records/windows/ProjectList.h"
#include "records/windows/RecordsWindows.h"
#include "records/windows/frmModEli.h"
#include "store/DatosProyecto.h"
#include "support/Controls.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

// Stored projects in a fresh local database, the records database open, the
// main window loaded and the boxes scripted.
class ProjectListTest : public StartedProgramTest {
 protected:
  ProjectListTest() { menu = &openMainWindow(); }
  // Runs before db and the base class are destroyed, so the windows go while the database fixture
  // still exists.
  ~ProjectListTest() override {
    FormInstance<frmModEli>::unload();
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
  }

  // Opens the list through the main window's command of the mode.
  frmModEli& open(const QString& mode) {
    if (mode == "Modificar") menu->ModificarVUV_Click();
    if (mode == "Eliminar") menu->EliminarVUV_Click();
    if (mode == "Copiar") menu->CopiarVUV_Click();
    if (mode == "Visualizar") menu->VeureVUV_Click();
    // A non-fatal check: with an unknown mode no command runs, the failure is recorded and the
    // test goes on.
    EXPECT_TRUE(FormInstance<frmModEli>::loaded()) << mode.toStdString();
    return FormInstance<frmModEli>::get();
  }
  QTreeView* list() { return control<QTreeView>(&FormInstance<frmModEli>::get(), "ListView1"); }
  // Visits every shown row, matching on the number in column 0; numbers that a search has hidden
  // are ignored.
  void select(const QList<int>& projects) {
    QTreeView* l = list();
    for (int i = 0; i < shownRowCount(l); ++i)
      selectRow(l, i, projects.contains(rowCellText(l, i, 0).toInt()));
  }
  void accept() {
    control<QPushButton>(&FormInstance<frmModEli>::get(), "cmdAceptar")->click();
    // Deferred deletes otherwise wait for an event loop, so they are delivered here, before a test
    // asks listOpen().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  bool listOpen() const { return FormInstance<frmModEli>::loaded(); }

  int count(const QString& sql, const QVariantList& values = {}) {
    return ConexionLocal().scalar(sql, values).toInt();
  }
  int recordsCount(const QString& sql, const QVariantList& values = {}) {
    return ConexionPelmor().scalar(sql, values).toInt();
  }

  // Gives every column that a stored project left without a value an empty
  // text or 0, as a project saved by the program has them.
  void completeRows(int n) {
    for (const char* table : {"DadesVUV", "DadesVUV2", "Contador", "ServeisComuns", "Parking",
                              "LocalComercial", "LocalIndustrial", "Vivenda"}) {
      for (const Row& column :
           ConexionLocal().select(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
        const bool text = column.text("type").contains("TEXT", Qt::CaseInsensitive);
        // Names cannot be bound as values, so only the project number is; a TEXT column gets '',
        // any other type 0, and stored values stay.
        ConexionLocal().execute(
            QStringLiteral("UPDATE %1 SET \"%2\" = %3 WHERE \"%2\" IS NULL AND idlga = ?")
                .arg(table, column.text("name"), text ? "''" : "0"),
            {n});
      }
    }
  }

  DocumentDatabase db{folder};
  MDIfrmMenu* menu = nullptr;
};

// What a box showed, for comparing.
inline std::string describe(const ShownBox& box) {
  return (box.title + QStringLiteral(" | ") + box.text + QStringLiteral(" | ") +
          QString::number(box.style))
      .toStdString();
}
