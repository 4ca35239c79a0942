/*
 * Points the process-wide program folder, local connection and settings at a temporary directory,
 * then fills and saves the project; a std::exception leaves ok_ false and its text in failure_.
 */
#include "documents/SampleProgramFolder.h"

#include "documents/SampleBuilding.h"
#include "frame/AppState.h"
#include "frame/Connections.h"
#include "frame/NewDatabases.h"
#include "platform/AppError.h"
#include "platform/Paths.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"

SampleProgramFolder::SampleProgramFolder(int16_t project) {
  try {
    setProgramFolder(dir_.path());
    prepareProgramFolder(dir_.path());
    const QString database = dir_.filePath(QStringLiteral("vuv.mdb"));
    ConexionLocal().openSqlite(database);
    appSettings().RutaBaseDatosLocal = database;
    appSettings().CadenaConexionLocal =
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + database;
    // Must follow openSqlite: the filling reads look-up tables through the local connection.
    fillSampleBuilding();
    runState.CopiarProyecto = true;  // no progress window
    GrabarCabeceraProyecto(project);
    runState.CopiarProyecto = false;
    ok_ = true;
  } catch (const std::exception& e) {
    failure_ = QString::fromUtf8(e.what());
  }
}

// Members are destroyed after this body, so dir_ still exists during the reset.
SampleProgramFolder::~SampleProgramFolder() {
  resetAppState();
  setProgramFolder(QString());
}
