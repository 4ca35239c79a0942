// The statements run straight on a SQLite file, past the Qt driver's own
// work for each value: a long result read as texts (Connection::readTexts)
// and the kept statements of a save (Connection::executePrepared).
#include "platform/Database.h"

#include <sqlite3.h>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <charconv>
#include <memory>
#include <vector>

sqlite3* sqliteHandle(const QSqlDatabase& db) {
  const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
  if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
    return *static_cast<sqlite3* const*>(handle.constData());
  return nullptr;
}

namespace {
QSqlError sqliteError(sqlite3* db, int code) {
  return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::StatementError,
                   QString::number(code));
}

// Holds one of SQLite's locks for as long as it lives.
class HeldLock {
 public:
  explicit HeldLock(sqlite3_mutex* lock) : lock_(lock) { sqlite3_mutex_enter(lock_); }
  ~HeldLock() { sqlite3_mutex_leave(lock_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  sqlite3_mutex* lock_;
};

// The bytes of the texts and blobs bound to a statement, held until it has
// run: SQLite reads them in place instead of copying each one.
using BoundBytes = std::vector<QByteArray>;

// A value bound as the Qt driver binds it.
int bindValue(sqlite3_stmt* statement, int place, const QVariant& value, BoundBytes& held) {
  const int type = value.typeId();
  if (value.isNull() || (type == QMetaType::QString && value.toString().isNull()) ||
      (type == QMetaType::QByteArray && value.toByteArray().isNull()))
    return sqlite3_bind_null(statement, place);
  switch (type) {
    case QMetaType::QByteArray: {
      const QByteArray& bytes = held.emplace_back(value.toByteArray());
      return sqlite3_bind_blob(statement, place, bytes.constData(), int(bytes.size()),
                               SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(statement, place, value.toInt());
    case QMetaType::Double: return sqlite3_bind_double(statement, place, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(statement, place, value.toLongLong());
    default: {
      const QByteArray& text = held.emplace_back(value.toString().toUtf8());
      return sqlite3_bind_text(statement, place, text.constData(), int(text.size()), SQLITE_STATIC);
    }
  }
}
}  // namespace

// Reads the statement's column `c` of the current row into the row's cell.
void Connection::readCell(sqlite3_stmt* statement, std::size_t c, TextRow& row) {
  const int column = int(c);
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: row.cells_[c] = {}; break;
    case SQLITE_INTEGER: {
      // Written here as SQLite writes it, without SQLite making a text of
      // it for the statement.
      char* const room = row.numbers_.data() + c * TextRow::kNumberRoom;
      const auto written =
          std::to_chars(room, room + TextRow::kNumberRoom, sqlite3_column_int64(statement, column));
      row.cells_[c] = {room, written.ptr - room, false};
      break;
    }
    case SQLITE_FLOAT:
      // As the driver's double reads as text.
      row.made_.push_back(QString::number(sqlite3_column_double(statement, column), 'g',
                                          QLocale::FloatingPointShortest)
                              .toUtf8());
      row.cells_[c] = {row.made_.back().constData(), row.made_.back().size(), false};
      break;
    default: {
      const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      row.cells_[c] = {data, sqlite3_column_bytes(statement, column), false};
    }
  }
}

void Connection::readTexts(const QString& sql, const QVariantList& values,
                           const TextRowHandler& each) {
  const QSqlDatabase db = database();
  sqlite3* handle = odbc_ ? nullptr : sqliteHandle(db);
  TextRow row;
  if (handle == nullptr) {
    QSqlQuery query(db);
    prepareAndRun(query, sql, values);
    row.cells_.resize(std::size_t(query.record().count()));
    while (query.next()) {
      row.made_.clear();
      row.made_.reserve(row.cells_.size());
      for (std::size_t c = 0; c < row.cells_.size(); ++c) {
        const QVariant value = query.value(int(c));
        if (value.isNull()) {
          row.cells_[c] = {};
          continue;
        }
        row.made_.push_back(value.toString().toUtf8());
        row.cells_[c] = {row.made_.back().constData(), row.made_.back().size(), false};
      }
      each(row);
    }
    if (query.lastError().type() != QSqlError::NoError) fail(query.lastError(), sql);
    return;
  }

  // Declared before the statement: it outlives it.
  BoundBytes held;
  held.reserve(std::size_t(values.size()));
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* prepared = nullptr;
  int code = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &prepared, nullptr);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
  if (code != SQLITE_OK) fail(sqliteError(handle, code), sql);
  if (sqlite3_bind_parameter_count(prepared) != values.size())
    fail(
        QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError),
        sql);
  for (int i = 0; i < values.size(); ++i) {
    code = bindValue(prepared, i + 1, values[i], held);
    if (code != SQLITE_OK) fail(sqliteError(handle, code), sql);
  }
  row.cells_.resize(std::size_t(sqlite3_column_count(prepared)));
  row.numbers_.resize(row.cells_.size() * TextRow::kNumberRoom);
  // The connection's own lock (none when SQLite is built without them) is
  // held while a row's cells are read: each read takes it again without
  // waiting (it is recursive) instead of taking it and letting it go anew.
  sqlite3_mutex* const connectionLock = sqlite3_db_mutex(handle);
  while ((code = sqlite3_step(prepared)) == SQLITE_ROW) {
    row.made_.clear();
    row.made_.reserve(row.cells_.size());
    {
      const HeldLock rowLock(connectionLock);
      for (std::size_t c = 0; c < row.cells_.size(); ++c) readCell(prepared, c, row);
    }
    each(row);
  }
  if (code != SQLITE_DONE) fail(sqliteError(handle, code), sql);
}

void Connection::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

// The statements kept for executePrepared(): at most this many different
// texts; past it they are all let go and prepared anew.
static constexpr std::size_t kWritesKept = 64;

int Connection::executeSqlite(sqlite3* handle, const QString& sql, const QVariantList& values) {
  auto found = preparedWrites_.find(sql);
  if (found == preparedWrites_.end()) {
    if (preparedWrites_.size() >= kWritesKept) preparedWrites_.clear();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const int code =
        sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &prepared, nullptr);
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> kept(prepared);
    if (code != SQLITE_OK) fail(sqliteError(handle, code), sql);
    found = preparedWrites_.emplace(sql, std::move(kept)).first;
  }
  sqlite3_stmt* statement = found->second.get();
  // Declared before `ready`: the bytes stay until the values are let go.
  BoundBytes held;
  held.reserve(std::size_t(values.size()));
  // Left ready for the next run whatever happens: reset, its values let go.
  const std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)> ready(statement,
                                                                     [](sqlite3_stmt* s) {
                                                                       sqlite3_reset(s);
                                                                       sqlite3_clear_bindings(s);
                                                                     });
  if (sqlite3_bind_parameter_count(statement) != values.size())
    fail(
        QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError),
        sql);
  for (int i = 0; i < values.size(); ++i) {
    const int code = bindValue(statement, i + 1, values[i], held);
    if (code != SQLITE_OK) fail(sqliteError(handle, code), sql);
  }
  int code = SQLITE_ROW;
  while (code == SQLITE_ROW) code = sqlite3_step(statement);
  if (code != SQLITE_DONE) fail(sqliteError(handle, sqlite3_extended_errcode(handle)), sql);
  return sqlite3_changes(handle);
}
