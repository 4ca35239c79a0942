#include "records/ProjectDeletion.h"

#include "frame/Connections.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "store/DatosProyecto.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
const char* const kTablasProyecto[] = {"DadesVUV",        "DadesVUV2", "Contador",
                                       "ServeisComuns",   "Parking",   "LocalComercial",
                                       "LocalIndustrial", "Vivenda"};

const QString kRegistros = QStringLiteral("registros");

// The records file as an SQLite URI that opens it for reading and writing
// only: a file that is not there is never made anew.
QString existingFileUri(const QString& path) {
  return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
         QStringLiteral("?mode=rw");
}

// The records file attached under the name `registros`, or the failure that
// says it is no longer where the program opened it.
void attachRecords(Connection& local, const QString& records) {
  const QFileInfo info(records);
  if (info.isFile()) {
    try {
      local.execute(QStringLiteral("ATTACH DATABASE ? AS registros"), {existingFileUri(records)});
      return;
    } catch (const AppError&) {
      if (QFileInfo(records).isFile()) throw;  // gone meanwhile: told below
    }
  }
  const QString shown = QDir::toNativeSeparators(records);
  throw AppError(
      ErrorNumber::Database,
      QStringLiteral("La base de datos de registros '%1' ya no está donde estaba: se "
                     "ha movido, renombrado o borrado%2 mientras el programa la usaba. "
                     "No se ha eliminado ningún proyecto. Vuelva a dejar el archivo en "
                     "su sitio y abra de nuevo el programa.")
          .arg(shown, info.isDir() ? QStringLiteral(" (en su lugar hay una carpeta)") : QString()),
      ConexionPelmor().name());
}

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

  attachRecords(local, records);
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
