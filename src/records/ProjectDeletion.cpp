#include "records/ProjectDeletion.h"

#include "frame/AppState.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "store/DatosProyecto.h"

namespace {
const char* const kTablasProyecto[] = {"DadesVUV",        "DadesVUV2", "Contador",
                                       "ServeisComuns",   "Parking",   "LocalComercial",
                                       "LocalIndustrial", "Vivenda"};

const QString kRegistros = QStringLiteral("registros");

// A transaction that spans two files is atomic only with a rollback journal.
void useRollbackJournal(Connection& db, const QString& schema) {
  const QVariant mode = db.scalar(QStringLiteral("PRAGMA %1.journal_mode").arg(schema));
  if (mode.toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) == 0)
    db.scalar(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(schema));
}
}  // namespace

void deleteProjects(const QVector<int16_t>& projects) {
  Connection& local = ConexionLocal();
  // A records database that is not open says why.
  const QString records = ConexionPelmor().database().databaseName();

  local.execute(QStringLiteral("ATTACH DATABASE ? AS registros"), {records});
  try {
    useRollbackJournal(local, QStringLiteral("main"));
    useRollbackJournal(local, kRegistros);
    local.inTransaction([&] {
      for (const int16_t project : projects) {
        runState.IdVUV = project;
        for (const char* table : kTablasProyecto)
          local.execute(
              QStringLiteral("DELETE FROM main.%1 WHERE idlga = ?").arg(QLatin1String(table)),
              {project});
        local.execute(QStringLiteral("DELETE FROM registros.AsignacionesVUV WHERE IdVuv = ?"),
                      {project});
        local.execute(QStringLiteral("UPDATE registros.CabeceraProyecto2 SET ProyectoVuv = 0, "
                                     "ProyectoInterior = 0 WHERE ProyectoVuv = ?"),
                      {project});
      }
    });
  } catch (...) {
    try {
      local.execute(QStringLiteral("DETACH DATABASE registros"));
    } catch (const AppError&) {
      // The delete's own failure is the one told.
    }
    throw;
  }
  local.execute(QStringLiteral("DETACH DATABASE registros"));
}

bool setProjectKind(int16_t project, int16_t value) {
  return ConexionLocal().execute(
             QStringLiteral("UPDATE DadesVUV2 SET projecteinterior = ? WHERE idlga = ?"),
             {value, project}) > 0;
}
