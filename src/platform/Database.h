#pragma once

#include "platform/Rows.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite handle under an open database (nullptr for another driver).
sqlite3* sqliteHandle(const QSqlDatabase& db);

// How long a SQLite statement waits for a database that another program has
// locked, before it fails as busy.
inline constexpr int kBusyTimeoutMs = 5000;

// A database connection over Qt SQL.  Every statement takes its values as
// bound parameters ("?" placeholders); failures are thrown as AppError.
class Connection {
 public:
  // `what` names the database in the user's words ("La base de datos de
  // registros"); without it a failure says "La base de datos".
  explicit Connection(QString name, QString what = QString());
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing SQLite file; a missing file is a failure (it is never
  // created here).  The failure is kept as the reason the database is not
  // available, which every later use of the connection tells.
  void openSqlite(const QString& path);
  // Keeps why the database is not available (a file found unfit after its
  // opening and closed again): every use of the closed connection tells it.
  void setUnavailable(const QString& why) { unavailable_ = why; }
  // Opens an ODBC data source with a connection string; the login is given
  // up after the time-out.
  void openOdbc(const QString& connectionString, int loginTimeoutSeconds = 15);
  void close();
  bool isOpen() const;
  // Closed because its last opening failed or its file was found unfit.
  bool failedToOpen() const { return !isOpen() && !unavailable_.isEmpty(); }
  bool isOdbc() const { return odbc_; }
  const QString& name() const { return name_; }
  QString databasePath() const;

  // Runs a statement; returns the number of rows it changed.
  int execute(const QString& sql, const QVariantList& values = {});
  Rows select(const QString& sql, const QVariantList& values = {});
  // The same, also giving the result's column names (known without rows).
  Rows select(const QString& sql, const QVariantList& values, QStringList& columnNames);
  // A long result read once, row by row, without holding its rows or
  // making a QVariant of each value: each row handed to `each` as texts.
  // Failures as select().
  void readTexts(const QString& sql, const QVariantList& values, const TextRowHandler& each);
  std::optional<Row> selectOne(const QString& sql, const QVariantList& values = {});
  // The first column of the first row, or an invalid value when there is none.
  QVariant scalar(const QString& sql, const QVariantList& values = {});

  // Transactions nest: the outermost is a real transaction, the inner ones
  // savepoints.  Prefer inTransaction(), which commits on success and rolls
  // back on any exception.
  void begin();
  void commit();
  void rollback();
  int transactionDepth() const { return depth_; }

  template <class F>
  void inTransaction(F&& work) {
    begin();
    try {
      work();
    } catch (...) {
      rollback();
      throw;
    }
    commit();
  }

  QSqlDatabase database() const;

  // Runs a statement that is run again and again with other values (a row
  // of a save): it is prepared once and kept by the connection, keyed by its
  // text, until the connection closes.  Failures as execute().
  int executePrepared(const QString& sql, const QVariantList& values);
  // The same for a query read again and again (a project's load): all its
  // rows, as select().
  Rows selectPrepared(const QString& sql, const QVariantList& values);

 private:
  static void readCell(sqlite3_stmt* statement, std::size_t column, TextRow& row);
  void openSqliteFile(const QString& path);
  void waitNoMoreThisOperation() const;
  class QSqlQuery& preparedStatement(const QString& sql);
  class QSqlQuery& runPrepared(const QString& sql, const QVariantList& values);
  void forgetPreparedStatements();
  void prepareAndRun(class QSqlQuery& query, const QString& sql, const QVariantList& values);
  [[noreturn]] void fail(const class QSqlError& error, const QString& sql) const;

  QString name_;
  QString what_;
  QString unavailable_;  // why the last opening failed, when it did
  // Alive while the connection is: the end of an operation that met a busy
  // database gives the waiting back only to the connection it was taken from.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool odbc_ = false;
  int depth_ = 0;
  std::map<QString, std::unique_ptr<class QSqlQuery>> prepared_;
  // executePrepared()'s statements on a SQLite file, run straight on it.
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  std::map<QString, std::unique_ptr<sqlite3_stmt, FinalizeStatement>> preparedWrites_;
  int executeSqlite(sqlite3* handle, const QString& sql, const QVariantList& values);
  qint64 keptSchema_ = -1;  // the schema's version the kept queries were prepared under
};
