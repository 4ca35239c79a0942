/*
 * Opens the two SQLite databases only after checking that the path leads to a usable file, and
 * keeps them open only if the needed tables are there. openCheckedDatabase runs the tests from the
 * cheapest to the one that needs an open connection; the first that fails closes the connection,
 * records the reason on it and throws. The two functions at the end supply the connection, the
 * table list and the wording for each database.
 */
#include "frame/DatabaseCheck.h"

#include "frame/Connections.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

// Each name listed is required: openCheckedLocalDatabase refuses a file that lacks even one, so
// adding a name here shuts out databases that do not have that table yet.
const QStringList& localDatabaseTables() {
  static const QStringList tables = {
      QStringLiteral("DadesVUV"),
      QStringLiteral("DadesVUV2"),
      QStringLiteral("Contador"),
      QStringLiteral("ServeisComuns"),
      QStringLiteral("Parking"),
      QStringLiteral("LocalComercial"),
      QStringLiteral("LocalIndustrial"),
      QStringLiteral("Vivenda"),
      QStringLiteral("TempTipoContador"),
      QStringLiteral("TempSeccioContador"),
      QStringLiteral("TempPotenciaContador"),
      QStringLiteral("TempIgaContador"),
      QStringLiteral("TempDifContador"),
      QStringLiteral("TempComenContador"),
      QStringLiteral("TempMemoria"),
      QStringLiteral("imprimir"),
      QStringLiteral("NumProyectoVUV"),
      QStringLiteral("AmpersSeccio"),
      QStringLiteral("coeficiente"),
      QStringLiteral("IGA"),
      QStringLiteral("Vias"),
      QStringLiteral("Poblaciones"),
  };
  return tables;
}

const QStringList& recordsDatabaseTables() {
  static const QStringList tables = {
      QStringLiteral("Empresa"),         QStringLiteral("Tecnicos"),
      QStringLiteral("Clientes"),        QStringLiteral("Poblaciones"),
      QStringLiteral("AsignacionesVUV"), QStringLiteral("CabeceraProyecto2"),
  };
  return tables;
}

namespace {
// False for a readable file that does not begin as every SQLite database does.
bool looksLikeSqlite(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return true;  // the opening tells why
  // The text has 15 characters; the length 16 takes in the terminating zero byte, which is part of
  // the SQLite header. A file shorter than 16 bytes cannot match.
  return file.read(16) == QByteArray("SQLite format 3", 16);
}

// Why the open database lacks what the program needs, or an empty text.
QString missingTables(Connection& connection, const QString& shown, const QStringList& tables,
                      const QString& whose) {
  QSet<QString> present;
  // Both sides are case-folded because SQLite table names ignore case: a table stored as VIAS
  // satisfies the entry Vias.
  for (const QString& table : connection.database().tables()) present.insert(table.toCaseFolded());
  QStringList missing;
  for (const QString& table : tables)
    if (!present.contains(table.toCaseFolded())) missing << table;
  if (missing.isEmpty()) return QString();
  // Lacking the whole list points to a database of another kind, so it gets its own message. Of
  // the six records tables, six missing end here, one gives the singular text below, and two to
  // five are listed by name.
  if (missing.size() == tables.size())
    return QStringLiteral(
               "El archivo '%1' es una base de datos, pero no %2: no contiene sus "
               "tablas.")
        .arg(shown, whose);
  if (missing.size() == 1)
    return QStringLiteral(
               "A la base de datos '%1' le falta la tabla %2, que el programa "
               "necesita.")
        .arg(shown, missing.front());
  // Path and names go in through a single arg call, so a path that itself contains %2 is not
  // filled in a second time.
  return QStringLiteral(
             "A la base de datos '%1' le faltan las tablas %2, que el programa "
             "necesita.")
      .arg(shown, missing.join(QStringLiteral(", ")));
}
}  // namespace

void openCheckedDatabase(Connection& connection, const QString& path, const QStringList& tables,
                         const QString& whose) {
  const QString shown = QDir::toNativeSeparators(path);
  const QString untouched = QStringLiteral(
      " El programa no lo ha abierto ni modificado: compruebe el archivo o "
      "recupere una copia de seguridad.");
  // Never returns, so each check below can rely on the earlier ones having passed. The connection
  // keeps only the reason; the advice in untouched is added to the thrown error alone.
  const auto refuse = [&](const QString& why) {
    connection.close();
    connection.setUnavailable(why);
    throw AppError(ErrorNumber::Database, why + untouched, connection.name());
  };
  const QFileInfo info(path);
  if (info.isDir())
    refuse(QStringLiteral("'%1' es una carpeta, no un archivo de base de datos.").arg(shown));
  if (const QString kind = specialFileKind(path); !kind.isEmpty())
    refuse(QStringLiteral("'%1' es %2, no un archivo de base de datos.").arg(shown, kind));
  // SQLite accepts a file of 0 bytes as a new, empty database, so opening it would not reveal the
  // problem. For a missing file isFile is false, and the path goes on to openSqlite.
  if (info.isFile() && info.size() == 0)
    refuse(QStringLiteral("El archivo de base de datos '%1' está vacío (0 bytes).").arg(shown));
  if (info.isFile() && !looksLikeSqlite(path))
    refuse(QStringLiteral("El archivo '%1' no es una base de datos: su contenido es de otro "
                          "tipo.")
               .arg(shown));
  // A missing, unreadable or damaged file fails here, and says so.
  connection.openSqlite(path);
  // The tables can be listed only through the open connection, so this check comes last, and a
  // refusal here closes what was just opened.
  const QString lacking = missingTables(connection, shown, tables, whose);
  if (!lacking.isEmpty()) refuse(lacking);
}

void openCheckedLocalDatabase(const QString& path) {
  // The last argument completes the phrase "pero no ..." in missingTables, so it has to be a noun
  // phrase that reads on from there.
  openCheckedDatabase(ConexionLocal(), path, localDatabaseTables(),
                      QStringLiteral("la de este programa"));
}

void openCheckedRecordsDatabase(const QString& path) {
  openCheckedDatabase(ConexionPelmor(), path, recordsDatabaseTables(),
                      QStringLiteral("la de registros de clientes y técnicos"));
}
