#include "platform/AppError.h"
#include "platform/Database.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

// Another user's program: in a thread of its own, it takes the write lock of
// the file and keeps it for `holdMs`, then commits its own row (IdCliente 99).
class LockHolder {
 public:
  LockHolder(const QString& path, int holdMs) {
    std::promise<bool> locked;
    std::future<bool> lockedNow = locked.get_future();
    thread_ = std::thread([path, holdMs, promise = std::move(locked)]() mutable {
      {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        db.setDatabaseName(path);
        bool ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
             q.exec(QStringLiteral("INSERT INTO Clientes (IdCliente) VALUES (99)"));
        promise.set_value(ok);
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        q.exec(QStringLiteral("COMMIT"));
        q.finish();
        db.close();
      }
      QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    });
    locked_ = lockedNow.get();
  }
  ~LockHolder() { thread_.join(); }
  bool locked() const { return locked_; }

 private:
  std::thread thread_;
  bool locked_ = false;
};

// Another user's program reading: in a thread of its own, it keeps a read
// transaction open on the file for `holdMs`.  A write may begin meanwhile,
// but its COMMIT cannot take the file until the reader lets go.
class ReadHolder {
 public:
  ReadHolder(const QString& path, int holdMs) {
    std::promise<bool> reading;
    std::future<bool> readingNow = reading.get_future();
    thread_ = std::thread([path, holdMs, promise = std::move(reading)]() mutable {
      {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(path);
        bool ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("BEGIN")) &&
             q.exec(QStringLiteral("SELECT COUNT(*) FROM Clientes")) && q.next();
        promise.set_value(ok);
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        q.finish();
        q.exec(QStringLiteral("COMMIT"));
        q.finish();
        db.close();
      }
      QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    });
    reading_ = readingNow.get();
  }
  ~ReadHolder() { thread_.join(); }
  bool reading() const { return reading_; }

 private:
  std::thread thread_;
  bool reading_ = false;
};

class DatabaseBusyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
      db.setDatabaseName(path);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec("CREATE TABLE Clientes (IdCliente INTEGER, Titular TEXT)"));
      ASSERT_TRUE(q.exec("INSERT INTO Clientes (IdCliente) VALUES (1)"));
      db.close();
    }
    QSqlDatabase::removeDatabase("maker");
    connection.openSqlite(path);
  }

  // The shape of a new client or a new project: read the next number, then
  // write the row.
  void addClient() {
    connection.inTransaction([&] {
      const int next = connection.scalar("SELECT MAX(IdCliente) FROM Clientes").toInt() + 1;
      connection.execute("INSERT INTO Clientes (IdCliente, Titular) VALUES (?, ?)",
                         {next, QStringLiteral("Nuevo")});
    });
  }

  int count(const QString& where) {
    return connection.scalar("SELECT COUNT(*) FROM Clientes WHERE " + where).toInt();
  }

  TempFolder folder;
  QString path = folder.file("vuv.mdb");
  Connection connection{"busy"};
};

TEST_F(DatabaseBusyTest, AWriteThatMeetsABusyDatabaseWaitsForIt) {
  QElapsedTimer timer;
  {
    LockHolder other(path, 1000);
    ASSERT_TRUE(other.locked());
    timer.start();
    EXPECT_NO_THROW(addClient());
  }
  EXPECT_GE(timer.elapsed(), 800);
  EXPECT_EQ(count("Titular = 'Nuevo'"), 1);
  EXPECT_EQ(count("IdCliente = 99"), 1);
  EXPECT_EQ(connection.transactionDepth(), 0);
}

TEST_F(DatabaseBusyTest, ADatabaseBusyBeyondTheTimeOutIsToldAndNothingIsWritten) {
  QElapsedTimer timer;
  {
    LockHolder other(path, 7000);
    ASSERT_TRUE(other.locked());
    timer.start();
    try {
      addClient();
      FAIL() << "the write went through a held lock";
    } catch (const AppError& e) {
      EXPECT_GE(timer.elapsed(), 4000);
      EXPECT_NE(e.number(), ErrorNumber::InvalidCall);
      EXPECT_TRUE(e.description().contains(QStringLiteral("ocupada"))) << e.what();
      EXPECT_TRUE(e.description().contains(QStringLiteral("No se ha guardado"))) << e.what();
      EXPECT_FALSE(e.description().contains(QStringLiteral("locked"))) << e.what();
    }
  }
  EXPECT_EQ(count("Titular = 'Nuevo'"), 0);
  EXPECT_EQ(connection.transactionDepth(), 0);
  // The database is free again: the next attempt goes through.
  EXPECT_NO_THROW(addClient());
  EXPECT_EQ(count("Titular = 'Nuevo'"), 1);
}

// The save of a project's diagram rows, the print batch: one operation runs
// many statements.  It waits once for a busy database; its later statements
// fail at once, and the next operation (after the program is back at its
// event loop) waits again.
TEST_F(DatabaseBusyTest, AnOperationWaitsForABusyDatabaseOnlyOnce) {
  LockHolder other(path, 3 * kBusyTimeoutMs);
  ASSERT_TRUE(other.locked());
  const auto timed = [&](const std::function<void()>& write) {
    QElapsedTimer timer;
    timer.start();
    try {
      write();
      ADD_FAILURE() << "the write went through a held lock";
    } catch (const AppError& e) {
      EXPECT_TRUE(e.description().contains(QStringLiteral("ocupada"))) << e.what();
    }
    return timer.elapsed();
  };
  const qint64 first = timed([&] { addClient(); });
  const qint64 second = timed(
      [&] { connection.execute("UPDATE Clientes SET Titular = ? WHERE IdCliente = 1", {"Otro"}); });
  EXPECT_GE(first, kBusyTimeoutMs * 8 / 10);
  EXPECT_LT(first + second, kBusyTimeoutMs * 3 / 2);
  QCoreApplication::processEvents();
  const qint64 next = timed([&] { addClient(); });
  EXPECT_GE(next, kBusyTimeoutMs * 8 / 10);
  EXPECT_EQ(connection.transactionDepth(), 0);
}

// A COMMIT that cannot take the file (a reader holds it past the busy
// time-out) is told and undone: nothing of it is written, and once the
// reader is gone the next save goes through.
TEST_F(DatabaseBusyTest, AFailedCommitIsUndoneAndTheNextSaveGoesThrough) {
  {
    ReadHolder reader(path, kBusyTimeoutMs + 2000);
    ASSERT_TRUE(reader.reading());
    try {
      addClient();
      ADD_FAILURE() << "the commit went through a held read";
    } catch (const AppError& e) {
      EXPECT_TRUE(e.description().contains(QStringLiteral("ocupada"))) << e.what();
    }
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(connection.transactionDepth(), 0);
  EXPECT_EQ(count("Titular = 'Nuevo'"), 0);
  EXPECT_NO_THROW(addClient());
  EXPECT_EQ(count("Titular = 'Nuevo'"), 1);
  EXPECT_EQ(count("IdCliente = 2"), 1);
}

}  // namespace
