/*
 * Creates SQLite databases by running SQL scripts from the program's resources, and fills a
 * program folder with them and their ini entries. Both kinds of database go through
 * createFromScripts, which works on a partial file and renames it only after the commit. Failures
 * there are thrown as AppError, so prepareProgramFolder stops at the first one and leaves the ini
 * files for a later run.
 */
#include "frame/NewDatabases.h"

#include "platform/AppError.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// The statements of a script: each one ends with ";" at the end of a line.
QStringList statementsOf(const QString& resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly))
    throw AppError(ErrorNumber::FileNotFound,
                   QStringLiteral("No se ha encontrado el archivo %1").arg(resource));
  const QString text = QString::fromUtf8(file.readAll());
  QStringList statements;
  QString current;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    // Comment lines are dropped only between statements; inside one they stay part of it.
    if (trimmed.startsWith(QStringLiteral("--")) && current.trimmed().isEmpty()) continue;
    current += line + QLatin1Char('\n');
    // Only a line's end is looked at, so a script must not end a line with ";" inside a trigger
    // body or a text value.
    if (trimmed.endsWith(QLatin1Char(';'))) {
      statements.append(current.trimmed());
      current.clear();
    }
  }
  // A last statement without its ";" still counts.
  if (!current.trimmed().isEmpty()) statements.append(current.trimmed());
  return statements;
}

void createFromScripts(const QString& path, const QStringList& scripts) {
  if (QFileInfo::exists(path))
    throw AppError(ErrorNumber::InvalidCall, QStringLiteral("El archivo %1 ya existe.").arg(path));
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Built aside and moved into place whole, so that no half-made database is left.
  const QString partial = path + QStringLiteral(".partial");
  // A partial file left by an interrupted run would make the O_EXCL open below fail.
  QFile::remove(partial);
  // The clients' personal data are their owner's alone: the file is made
  // readable and writable by its owner only before anything goes into it.
  {
    const int fd = ::open(QFile::encodeName(partial).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // The umask can take bits away from the mode given to open, so fchmod sets it exactly.
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
      // The reason is read first because close and remove may change errno.
      const QString why = QString::fromLocal8Bit(std::strerror(errno));
      if (fd >= 0) ::close(fd);
      QFile::remove(partial);
      throw AppError(ErrorNumber::PathNotFound,
                     QStringLiteral("No se ha podido crear el archivo %1 (%2)").arg(path, why));
    }
    ::close(fd);
  }
  // The path in the name keeps this connection apart from the default one and from those for other
  // files.
  const QString name = QStringLiteral("new-database-") + path;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(partial);
    bool ok = db.open();
    QString failure = ok ? QString() : db.lastError().text();
    if (ok) {
      // All scripts share one transaction, so the rows of the second can rely on the tables of the
      // first, and SQLite need not commit after each statement.
      db.transaction();
      for (const QString& script : scripts) {
        for (const QString& statement : statementsOf(script)) {
          QSqlQuery query(db);
          if (!query.exec(statement)) {
            failure = query.lastError().text() + QStringLiteral(" (") + statement.left(200) +
                      QLatin1Char(')');
            ok = false;
            break;
          }
        }
        if (!ok) break;
      }
      if (ok)
        ok = db.commit();
      else
        db.rollback();
      // Still empty here when the statements all ran but the commit failed.
      if (!ok && failure.isEmpty()) failure = db.lastError().text();
    }
    // Closed before the file is renamed or removed, so SQLite no longer holds it.
    db.close();
    if (!ok) {
      QSqlDatabase::removeDatabase(name);
      QFile::remove(partial);
      throw AppError(ErrorNumber::Database, failure);
    }
  }
  // The handle has gone out of scope by now, as Qt expects before a connection is removed.
  QSqlDatabase::removeDatabase(name);
  // QFile::rename does not overwrite, so a file that appeared at the path since the first check is
  // kept and this fails.
  if (!QFile::rename(partial, path)) {
    QFile::remove(partial);
    throw AppError(ErrorNumber::PathNotFound,
                   QStringLiteral("No se ha podido crear el archivo %1").arg(path));
  }
}

void writeIfMissing(const QString& ini, const QString& section, const QString& key,
                    const QString& value) {
  // A key that is present but empty counts as missing and gets the value.
  if (LeerIni(ini, section, key).isEmpty()) EscribirIni(ini, section, key, value);
}

}  // namespace

void createLocalDatabase(const QString& path) {
  createFromScripts(
      path, {QStringLiteral(":/data/vuv-schema.sql"), QStringLiteral(":/data/vuv-rows.sql")});
}

void createRecordsDatabase(const QString& path) {
  createFromScripts(path, {QStringLiteral(":/data/quisbel-schema.sql"),
                           QStringLiteral(":/data/quisbel-rows.sql")});
}

void prepareProgramFolder(const QString& folder) {
  QDir().mkpath(folder);
  const QString local = folder + QStringLiteral("/vuv.mdb");
  if (!QFileInfo::exists(local)) createLocalDatabase(local);

  // The Quisbel subfolder needs no step of its own: createFromScripts makes the parent folder of
  // its file.
  const QString records = folder + QStringLiteral("/Quisbel/Quisbel.mdb");
  if (!QFileInfo::exists(records)) createRecordsDatabase(records);

  const QString vuvIni = folder + QStringLiteral("/vuv.ini");
  const QString section = QStringLiteral("BASE DE DATOS");
  writeIfMissing(vuvIni, section, QStringLiteral("RutaVuv"), QStringLiteral("\\vuv.mdb"));
  // Unlike RutaVuv, this entry holds the path with the folder in front, as passed by the caller.
  writeIfMissing(vuvIni, section, QStringLiteral("RutaPelmorBD"), records);
  writeIfMissing(vuvIni, section, QStringLiteral("RutaPelmor"),
                 folder + QStringLiteral("/Quisbel/Quisbel"));

  const QString configIni = folder + QStringLiteral("/config.ini");
  writeIfMissing(configIni, QStringLiteral("ATECNICA"), QStringLiteral("Assist"),
                 QStringLiteral("0"));
}
