#include "records/ProjectDeletion.h"

#include "frame/Connections.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "store/DatosProyecto.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <initializer_list>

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

AppError recordsFileFailure(const QString& records, const QString& what) {
  return AppError(ErrorNumber::Database,
                  QStringLiteral("La base de datos de registros '%1' %2. No se ha eliminado "
                                 "ningún proyecto.")
                      .arg(QDir::toNativeSeparators(records), what),
                  ConexionPelmor().name());
}

// A failure of a statement on the attached records file, told with the
// records file's name where the connection's own file would be named.
AppError onRecordsFile(const AppError& failure, const Connection& local, const QString& records) {
  const QString own = local.databasePath();
  if (own.isEmpty()) return failure;
  QString description = failure.description();
  description.replace(QStringLiteral("'%1'").arg(own),
                      QStringLiteral("'%1'").arg(QDir::toNativeSeparators(records)));
  return AppError(failure.number(), description, failure.source());
}

// The records file attached under the name `registros`, or the failure that
// says it is no longer where the program opened it.
void attachRecords(Connection& local, const QString& records) {
  const QFileInfo info(records);
  if (info.isFile()) {
    if (info.size() == 0)
      throw recordsFileFailure(records, QStringLiteral("está vacía: no es la base de datos de "
                                                       "registros del programa"));
    try {
      local.execute(QStringLiteral("ATTACH DATABASE ? AS registros"), {existingFileUri(records)});
      return;
    } catch (const AppError&) {
      // Gone meanwhile: told below.
      const QFileInfo now(records);
      if (now.isFile() && !(now.isReadable() && now.isWritable()))
        throw recordsFileFailure(records, QStringLiteral("no se puede leer o escribir: compruebe "
                                                         "los permisos del archivo"));
      if (now.isFile())
        throw recordsFileFailure(records, QStringLiteral("está dañada o no es una base de datos "
                                                         "de este programa"));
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

// What the delete touches in the records file: each table with its columns.
const struct {
  const char* table;
  std::initializer_list<const char*> columns;
} kRecordsTables[] = {{"AsignacionesVUV", {"IdVuv"}},
                      {"CabeceraProyecto2", {"ProyectoVuv", "ProyectoInterior"}}};

// The attached records file holds the tables and columns the delete
// touches; a file that is empty, not a database or another database is
// told by its own name before anything is deleted: a failing statement
// would name the projects database, on whose connection it runs.
void requireRecordsTables(Connection& local, const QString& records) {
  for (const auto& needed : kRecordsTables) {
    const QString table = QString::fromLatin1(needed.table);
    Rows columns;
    try {
      columns = local.select(QStringLiteral("PRAGMA registros.table_info(\"%1\")").arg(table));
    } catch (const AppError&) {
      throw recordsFileFailure(records, QStringLiteral("está dañada o no es una base de datos "
                                                       "de este programa"));
    }
    if (columns.empty())
      throw recordsFileFailure(
          records, QStringLiteral("no tiene la tabla %1, que el programa necesita").arg(table));
    for (const char* column : needed.columns) {
      const QString name = QString::fromLatin1(column);
      const bool found = std::any_of(columns.begin(), columns.end(), [&name](const Row& row) {
        return row.text(QStringLiteral("name")).compare(name, Qt::CaseInsensitive) == 0;
      });
      if (!found)
        throw recordsFileFailure(records,
                                 QStringLiteral("no tiene la columna %1 en la tabla %2, que el "
                                                "programa necesita")
                                     .arg(name, table));
    }
  }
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
    requireRecordsTables(local, records);
    useRollbackJournal(local, QStringLiteral("main"));
    try {
      useRollbackJournal(local, kRegistros);
    } catch (const AppError& failure) {
      throw onRecordsFile(failure, local, records);
    }
    local.inTransaction([&] {
      for (const int16_t project : projects) {
        runState.IdVUV = project;
        for (const char* table : kTablasProyecto)
          local.execute(
              QStringLiteral("DELETE FROM main.%1 WHERE idlga = ?").arg(QLatin1String(table)),
              {project});
        try {
          local.execute(QStringLiteral("DELETE FROM registros.AsignacionesVUV WHERE IdVuv = ?"),
                        {project});
          local.execute(QStringLiteral("UPDATE registros.CabeceraProyecto2 SET ProyectoVuv = 0, "
                                       "ProyectoInterior = 0 WHERE ProyectoVuv = ?"),
                        {project});
        } catch (const AppError& failure) {
          throw onRecordsFile(failure, local, records);
        }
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
