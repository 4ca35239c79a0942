#include "platform/Database.h"

#include "platform/AppError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

namespace {
// The names of a result's columns, in their order.
QStringList fieldNames(const QSqlRecord& record) {
  QStringList names;
  names.reserve(record.count());
  for (int i = 0; i < record.count(); ++i) names.push_back(record.fieldName(i));
  return names;
}

// The current row of a query, its values read in column order.
Row currentRow(const QSqlQuery& query, const std::shared_ptr<const ResultColumns>& columns) {
  std::vector<QVariant> values;
  values.reserve(std::size_t(columns->count()));
  for (int i = 0; i < columns->count(); ++i) values.push_back(query.value(i));
  return Row(columns, std::move(values));
}

Rows allRows(QSqlQuery& query) {
  const auto columns = std::make_shared<const ResultColumns>(fieldNames(query.record()));
  Rows rows;
  while (query.next()) rows.push_back(currentRow(query, columns));
  return rows;
}
}  // namespace

Connection::Connection(QString name, QString what)
    : name_(std::move(name)), what_(std::move(what)) {
  if (what_.isEmpty()) what_ = QStringLiteral("La base de datos");
}

Connection::~Connection() { close(); }

void Connection::openSqlite(const QString& path) {
  close();
  unavailable_.clear();
  try {
    openSqliteFile(path);
  } catch (const AppError& e) {
    unavailable_ = e.description();
    throw;
  }
}

void Connection::openSqliteFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile())
    throw AppError(ErrorNumber::Database,
                   QStringLiteral("No se encuentra el archivo '%1'.").arg(path), name_);
  odbc_ = false;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
  db.setDatabaseName(path);
  // URIs are understood (an attached file can then be opened without ever
  // being made anew); a plain path, as here, stays a path.
  db.setConnectOptions(
      QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(kBusyTimeoutMs));
  if (!db.open()) {
    const QSqlError error = db.lastError();
    close();
    fail(error, QString());
  }
  // A file that is no database only shows it at its first read.
  try {
    execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    select(QStringLiteral("SELECT name FROM sqlite_master LIMIT 1"));
  } catch (...) {
    close();
    throw;
  }
}

void Connection::waitNoMoreThisOperation() const {
  // One operation (what runs until the program is back at its event loop)
  // waits once for a busy database: its later statements fail at once
  // instead of each waiting the whole time-out again.
  QSqlQuery(QSqlDatabase::database(name_, false)).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
  if (QCoreApplication::instance() == nullptr) return;
  const std::weak_ptr<int> alive = alive_;
  const QString name = name_;
  QTimer::singleShot(0, QCoreApplication::instance(), [alive, name] {
    if (alive.expired() || !QSqlDatabase::contains(name)) return;
    QSqlQuery(QSqlDatabase::database(name, false))
        .exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs));
  });
}

void Connection::openOdbc(const QString& connectionString, int loginTimeoutSeconds) {
  close();
  odbc_ = true;
  // The driver manager gets the string with its terminating NUL, and the
  // MariaDB driver then fails on a string that ends in ";" ("Error while
  // parsing DSN"): the closing separators go.
  QString text = connectionString.trimmed();
  while (text.endsWith(QLatin1Char(';'))) text.chop(1);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
  db.setDatabaseName(text);
  // A server that does not answer is given up after the time-out (15 seconds
  // unless asked otherwise), not after the system's TCP time-out.
  db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(loginTimeoutSeconds));
  if (!db.open()) {
    const QSqlError error = db.lastError();
    db = QSqlDatabase();
    close();
    fail(error, QString());
  }
}

void Connection::close() {
  forgetPreparedStatements();
  alive_ = std::make_shared<int>(0);  // a pending end of operation is not this opening's
  depth_ = 0;
  if (!QSqlDatabase::contains(name_)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(name_);
}

bool Connection::isOpen() const {
  return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

QString Connection::databasePath() const {
  return QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false).databaseName()
                                       : QString();
}

QSqlDatabase Connection::database() const {
  // One look-up in Qt's list of connections (a name not in it gives a
  // connection that is not open).
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  if (!db.isOpen()) {
    if (!unavailable_.isEmpty()) {
      // The opening's own failure may already say that nothing was saved:
      // it is said once, at the end.
      QString reason = unavailable_;
      reason.replace(QStringLiteral(" No se ha guardado nada."), QString());
      throw AppError(ErrorNumber::Database,
                     QStringLiteral("%1 no está disponible. %2 No se ha guardado nada; cierre el "
                                    "programa, compruebe el archivo y vuelva a abrirlo.")
                         .arg(what_, reason),
                     name_);
    }
    throw AppError(ErrorNumber::Database,
                   QStringLiteral("%1 no está abierta: no se pudo abrir al empezar "
                                  "el programa. No se ha guardado nada; cierre el programa, "
                                  "compruebe el archivo de base de datos y vuelva a abrirlo.")
                       .arg(what_),
                   name_);
  }
  return db;
}

namespace {
constexpr const char* kNothingSaved = " No se ha guardado nada.";

// SQLite's extended code for a write on a file that has been moved, renamed
// or deleted since it was opened.
constexpr long kSqliteReadOnlyMoved = 8 | (4 << 8);
// SQLite's extended code for a statement that a trigger of the database refused.
constexpr long kSqliteConstraintTrigger = 19 | (7 << 8);

// What a SQLite failure means to the user, in words; empty for a failure
// whose meaning lies in its text (a missing table, a refused value).
QString plainSqliteFailure(long code, const QString& file) {
  const QString shown = file.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(file);
  // The file under the connection is gone from its place: a write then fails
  // as read-only, but the cause is the move.
  if (code == kSqliteReadOnlyMoved ||
      ((code & 0xFF) == 8 && !file.isEmpty() && !QFileInfo(file).isFile()))
    return QStringLiteral(
               "El archivo de la base de datos%1 ya no está donde estaba: se ha movido, "
               "renombrado o borrado mientras el programa lo usaba.")
               .arg(shown) +
           QLatin1String(kNothingSaved) +
           QStringLiteral(" Vuelva a dejar el archivo en su sitio y abra de nuevo el programa.");
  switch (code & 0xFF) {
    case 5:  // busy
    case 6:  // locked
      return QStringLiteral(
          "La base de datos está ocupada por otro usuario o programa y no ha quedado libre a "
          "tiempo. No se ha guardado nada: inténtelo de nuevo en unos momentos.");
    case 7:  // out of memory
      return QStringLiteral("No queda memoria libre para usar la base de datos%1.").arg(shown) +
             QLatin1String(kNothingSaved);
    case 8:  // read-only
      return QStringLiteral(
                 "No se puede escribir en la base de datos%1: el archivo o su carpeta "
                 "son de solo lectura.")
                 .arg(shown) +
             QLatin1String(kNothingSaved);
    case 10:  // input/output
      return QStringLiteral("Error de lectura o escritura en el disco al usar la base de datos%1.")
                 .arg(shown) +
             QLatin1String(kNothingSaved);
    case 11:  // corrupt
    case 26:  // not a database
      return QStringLiteral(
                 "La base de datos%1 está dañada o no es una base de datos de este "
                 "programa.")
                 .arg(shown) +
             QLatin1String(kNothingSaved);
    case 13:  // full
      return QStringLiteral("El disco está lleno: no queda espacio para la base de datos%1.")
                 .arg(shown) +
             QLatin1String(kNothingSaved);
    case 14:  // cannot open
      return QStringLiteral(
                 "No se puede abrir la base de datos%1: compruebe que el archivo "
                 "existe y que su carpeta admite escritura.")
                 .arg(shown) +
             QLatin1String(kNothingSaved);
    default: return QString();
  }
}

// A table or column as SQLite names it, without the main file's prefix.
QString unqualified(QString name) {
  name = name.trimmed();
  if (name.startsWith(QStringLiteral("main."), Qt::CaseInsensitive)) name.remove(0, 5);
  return name;
}

// SQLite's English text of a failure told in Spanish, naming what is missing
// or wrong; `code` is SQLite's number, for the failures it has no words for.
QString spanishSqliteText(const QString& english, const QString& numberText, const QString& file) {
  const QString db = file.isEmpty() ? QStringLiteral("La base de datos")
                                    : QStringLiteral("La base de datos '%1'").arg(file);
  const QString inDb = file.isEmpty() ? QStringLiteral("la base de datos")
                                      : QStringLiteral("la base de datos '%1'").arg(file);
  const QString text = english.trimmed();
  const auto match = [&text](const char* pattern) {
    return QRegularExpression(QString::fromLatin1(pattern),
                              QRegularExpression::CaseInsensitiveOption)
        .match(text);
  };
  QRegularExpressionMatch m;
  if ((m = match("^no such table: (.+)$")).hasMatch())
    return QStringLiteral("%1 no tiene la tabla %2, que el programa necesita.")
        .arg(db, unqualified(m.captured(1)));
  if ((m = match("^no such view: (.+)$")).hasMatch())
    return QStringLiteral("%1 no tiene la consulta %2, que el programa necesita.")
        .arg(db, unqualified(m.captured(1)));
  if ((m = match("^no such column: (.+)$")).hasMatch())
    return QStringLiteral("%1 no tiene la columna %2, que el programa necesita.")
        .arg(db, unqualified(m.captured(1)));
  if ((m = match("^table (\\S+) has no column named (.+)$")).hasMatch())
    return QStringLiteral("La tabla %1 de %2 no tiene la columna %3, que el programa necesita.")
        .arg(unqualified(m.captured(1)), inDb, m.captured(2).trimmed());
  if ((m = match("^UNIQUE constraint failed: (.+)$")).hasMatch())
    return QStringLiteral(
               "%1 ya tiene un registro con el mismo valor en %2, que no puede "
               "repetirse.")
               .arg(db, unqualified(m.captured(1))) +
           QLatin1String(kNothingSaved);
  if ((m = match("^NOT NULL constraint failed: (.+)$")).hasMatch())
    return QStringLiteral("%1 exige un valor en %2, y no se ha dado ninguno.")
               .arg(db, unqualified(m.captured(1))) +
           QLatin1String(kNothingSaved);
  if ((m = match("^CHECK constraint failed: (.+)$")).hasMatch())
    return QStringLiteral("%1 no admite el valor dado: no cumple la condición %2.")
               .arg(db, m.captured(1).trimmed()) +
           QLatin1String(kNothingSaved);
  if (match("^FOREIGN KEY constraint failed$").hasMatch())
    return QStringLiteral(
               "%1 no admite el cambio: el registro está ligado a otro que falta o "
               "que todavía lo usa.")
               .arg(db) +
           QLatin1String(kNothingSaved);
  if (match("^datatype mismatch$").hasMatch())
    return QStringLiteral("%1 no admite el valor dado: no es del tipo que espera la columna.")
               .arg(db) +
           QLatin1String(kNothingSaved);
  if ((m = match("^duplicate column name: (.+)$")).hasMatch())
    return QStringLiteral("%1 ya tiene la columna %2.").arg(db, m.captured(1).trimmed());
  if ((m = match("^(?:table|view) (\\S+) already exists$")).hasMatch())
    return QStringLiteral("%1 ya tiene la tabla %2.").arg(db, unqualified(m.captured(1)));
  if ((m = match("^no such function: (.+)$")).hasMatch())
    return QStringLiteral("%1 no conoce la función %2 que pide la consulta.")
        .arg(db, m.captured(1).trimmed());
  if ((m = match("^ambiguous column name: (.+)$")).hasMatch())
    return QStringLiteral("La consulta a %1 nombra la columna %2 sin decir de qué tabla es.")
        .arg(inDb, m.captured(1).trimmed());
  if (match("syntax error|incomplete input|unrecognized token").hasMatch())
    return QStringLiteral("La instrucción enviada a %1 no está bien escrita.").arg(inDb);
  if (match("^Parameter count mismatch$").hasMatch())
    return QStringLiteral("La instrucción enviada a %1 no lleva tantos valores como pide.")
        .arg(inDb);
  if (match("^Driver not loaded$").hasMatch())
    return QStringLiteral("No se encuentra el controlador de bases de datos SQLite.");
  if (numberText.isEmpty())
    return QStringLiteral("%1 no ha podido completar la operación.").arg(db);
  return QStringLiteral("%1 no ha podido completar la operación (error %2 de SQLite).")
      .arg(db, numberText);
}
}  // namespace

void Connection::fail(const QSqlError& error, const QString& sql) const {
  bool numeric = false;
  const long native = error.nativeErrorCode().toLong(&numeric);
  QString description = error.databaseText();
  if (description.isEmpty()) description = error.driverText();
  // The statement and the database's own words are for whoever looks into
  // the failure, never for a box.
  qWarning("%s: %s (%s) [%s]", qUtf8Printable(name_), qUtf8Printable(description),
           qUtf8Printable(error.nativeErrorCode()), qUtf8Printable(sql.simplified()));
  if (!odbc_) {
    // SQLite's own numbers (5, 13...) would read as the program's own
    // failures: every one is a database failure, told in Spanish.
    const QString file = databasePath();
    if (numeric && ((native & 0xFF) == 5 || (native & 0xFF) == 6) && isOpen())
      waitNoMoreThisOperation();
    QString plain = numeric ? plainSqliteFailure(native, file) : QString();
    // A trigger of the database refuses in its own words: they are passed on.
    if (plain.isEmpty() && numeric && native == kSqliteConstraintTrigger)
      plain = QStringLiteral("La base de datos%1 ha rechazado la operación: %2.")
                  .arg(file.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(file),
                       description.trimmed()) +
              QLatin1String(kNothingSaved);
    if (plain.isEmpty())
      plain = spanishSqliteText(description, numeric ? QString::number(native) : QString(), file);
    throw AppError(ErrorNumber::Database, plain, name_);
  }
  throw AppError(numeric && native != 0 ? native : ErrorNumber::Database, description, name_);
}

void Connection::prepareAndRun(QSqlQuery& query, const QString& sql, const QVariantList& values) {
  query.setForwardOnly(true);
  if (!query.prepare(sql)) fail(query.lastError(), sql);
  for (const QVariant& v : values) {
    // The ODBC driver mangles bound UTF-16 texts: texts go as UTF-8 bytes.
    if (odbc_ && v.typeId() == QMetaType::QString)
      query.addBindValue(v.toString().toUtf8());
    else
      query.addBindValue(v);
  }
  if (!query.exec()) fail(query.lastError(), sql);
}

int Connection::execute(const QString& sql, const QVariantList& values) {
  QSqlQuery query(database());
  prepareAndRun(query, sql, values);
  return query.numRowsAffected();
}

Rows Connection::select(const QString& sql, const QVariantList& values) {
  QSqlQuery query(database());
  prepareAndRun(query, sql, values);
  return allRows(query);
}

Rows Connection::select(const QString& sql, const QVariantList& values, QStringList& columnNames) {
  QSqlQuery query(database());
  prepareAndRun(query, sql, values);
  const auto columns = std::make_shared<const ResultColumns>(fieldNames(query.record()));
  columnNames.clear();
  for (int i = 0; i < columns->count(); ++i) columnNames << columns->name(i);
  Rows rows;
  while (query.next()) rows.push_back(currentRow(query, columns));
  return rows;
}

std::optional<Row> Connection::selectOne(const QString& sql, const QVariantList& values) {
  QSqlQuery query(database());
  prepareAndRun(query, sql, values);
  if (!query.next()) return std::nullopt;
  return currentRow(query, std::make_shared<const ResultColumns>(fieldNames(query.record())));
}

QVariant Connection::scalar(const QString& sql, const QVariantList& values) {
  const auto row = selectOne(sql, values);
  if (!row || row->columnCount() == 0) return QVariant();
  return row->value(0);
}

void Connection::begin() {
  QSqlDatabase db = database();
  if (depth_ == 0 && !odbc_) {
    // The write lock is taken at once, so that a busy database is waited on
    // (the busy time-out) rather than refused when a read in the transaction
    // later wants to write.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
  } else if (depth_ == 0) {
    if (!db.transaction()) fail(db.lastError(), QStringLiteral("BEGIN"));
  } else {
    execute(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
  }
  ++depth_;
}

void Connection::commit() {
  if (depth_ == 0) return;
  QSqlDatabase db = database();
  --depth_;
  if (depth_ == 0 && !odbc_) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("COMMIT"))) {
      const QSqlError error = query.lastError();
      QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
      fail(error, QStringLiteral("COMMIT"));
    }
  } else if (depth_ == 0) {
    if (!db.commit()) {
      const QSqlError error = db.lastError();
      db.rollback();
      fail(error, QStringLiteral("COMMIT"));
    }
  } else {
    execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_));
  }
}

void Connection::rollback() {
  if (depth_ == 0 || !isOpen()) {
    depth_ = 0;
    return;
  }
  QSqlDatabase db = database();
  --depth_;
  if (depth_ == 0 && !odbc_) {
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
  } else if (depth_ == 0) {
    db.rollback();
  } else {
    QSqlQuery query(db);
    query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(depth_));
    query.exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_));
  }
}

// The statements kept for executePrepared(): at most this many different
// texts; past it they are all let go and prepared anew.
namespace {
constexpr std::size_t kPreparedStatementsKept = 64;
}

QSqlQuery& Connection::preparedStatement(const QString& sql) {
  const auto found = prepared_.find(sql);
  if (found != prepared_.end()) return *found->second;
  if (prepared_.size() >= kPreparedStatementsKept) forgetPreparedStatements();
  auto query = std::make_unique<QSqlQuery>(database());
  query->setForwardOnly(true);
  if (!query->prepare(sql)) fail(query->lastError(), sql);
  return *prepared_.emplace(sql, std::move(query)).first->second;
}

void Connection::forgetPreparedStatements() {
  prepared_.clear();
  preparedWrites_.clear();
  keptSchema_ = -1;
}

QSqlQuery& Connection::runPrepared(const QString& sql, const QVariantList& values) {
  QSqlQuery& query = preparedStatement(sql);
  for (int i = 0; i < values.size(); ++i) {
    const QVariant& v = values[i];
    // The ODBC driver mangles bound UTF-16 texts: texts go as UTF-8 bytes.
    if (odbc_ && v.typeId() == QMetaType::QString)
      query.bindValue(i, v.toString().toUtf8());
    else
      query.bindValue(i, v);
  }
  if (!query.exec()) fail(query.lastError(), sql);
  return query;
}

int Connection::executePrepared(const QString& sql, const QVariantList& values) {
  if (sqlite3* handle = odbc_ ? nullptr : sqliteHandle(database()))
    return executeSqlite(handle, sql, values);
  QSqlQuery& query = runPrepared(sql, values);
  const int changed = query.numRowsAffected();
  query.finish();
  return changed;
}

Rows Connection::selectPrepared(const QString& sql, const QVariantList& values) {
  if (odbc_) return select(sql, values);
  // A kept query must not outlive a change of the tables it reads (a column
  // added by an upgrade): the driver would read the new columns into the old
  // result.  The schema's version tells it.
  QSqlQuery& version = runPrepared(QStringLiteral("PRAGMA schema_version"), {});
  const qint64 schema = version.next() ? version.value(0).toLongLong() : -1;
  version.finish();
  if (schema != keptSchema_) {
    forgetPreparedStatements();
    keptSchema_ = schema;
  }
  QSqlQuery& query = runPrepared(sql, values);
  Rows rows;
  try {
    rows = allRows(query);
  } catch (...) {
    query.finish();
    throw;
  }
  query.finish();  // the statement is reset: it holds no read lock while kept
  return rows;
}
