/*
 * Brings about real SQLite failures through Connection and checks the AppError that comes out: its
 * number, its Spanish wording, the file it names, and that no SQL shows. The tests go through
 * tables of cases, and a FAIL() after the failing call catches a case that unexpectedly succeeds.
 * Tests that need a file call makeDatabase() themselves, because some need a fresh one for each
 * case. Connections are opened only after that, as the file is removed and built again.
 */
#include "platform/AppError.h"
#include "platform/Database.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

namespace {

class DatabaseFailureTextTest : public ::testing::Test {
 protected:
  // A database of several pages: one table with 200 rows.
  void makeDatabase() {
    // The previous case may have left a damaged or moved file; CREATE TABLE would also fail on a
    // file that already has the table.
    QFile::remove(path);
    {
      // The inner block ends the life of db and q before removeDatabase(), which warns of a
      // connection still in use if a copy or a query is left.
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
      db.setDatabaseName(path);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      // The page size has to be set before the first table is written. The 200 texts of 60
      // characters come to 12000 bytes, so the file has at least twelve pages of 1024.
      ASSERT_TRUE(q.exec("PRAGMA page_size = 1024"));
      ASSERT_TRUE(q.exec("CREATE TABLE Clientes (IdCliente INTEGER, Titular TEXT)"));
      for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Clientes VALUES (%1, '%2')")
                               .arg(i)
                               .arg(QString(60, QLatin1Char('x')))));
      db.close();
    }
    QSqlDatabase::removeDatabase("maker");
  }

  TempFolder folder;
  // Initialised from folder, so it must stay declared after it.
  QString path = folder.file("vuv.mdb");
};

TEST_F(DatabaseFailureTextTest, FailuresAreToldInSpanishWithoutSqlOrAClashingNumber) {
  const QString insert = QStringLiteral("INSERT INTO Clientes (IdCliente, Titular) VALUES (?, ?)");
  const struct {
    const char* name;
    std::function<void(Connection&)> prepare;    // after the opening
    std::function<void(const QString&)> damage;  // the file, before the opening
    const char* says;
  } cases[] = {
      {"disk full",
       [](Connection& c) {
         // Caps the file at its present size, so no page can be added. The limit belongs to this
         // connection and is not stored in the file, so it has to be set after opening.
         c.execute("PRAGMA max_page_count = " + c.scalar("PRAGMA page_count").toString());
       },
       nullptr, "El disco está lleno"},
      {"read-only database", [](Connection& c) { c.execute("PRAGMA query_only = ON"); }, nullptr,
       "solo lectura"},
      {"damaged file", nullptr,
       [](const QString& file) {
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         // Leaves the first 1024 bytes, the page with the header and the schema, as they are and
         // overwrites pages 2 to 5. The opening stands outside the try below, so the damage must
         // be met by the statements and not by openSqlite().
         f.seek(1024);
         f.write(QByteArray(4 * 1024, '\x5A'));
       },
       "está dañada"},
  };
  for (const auto& c : cases) {
    makeDatabase();
    if (c.damage) c.damage(path);
    Connection connection("failing");
    connection.openSqlite(path);
    if (c.prepare) c.prepare(connection);
    try {
      connection.inTransaction([&] {
        // The stored numbers run from 0 to 199, so next is 200. There is no index, so MAX reads
        // through the table and meets damaged pages before any insert.
        const int next = connection.scalar("SELECT MAX(IdCliente) FROM Clientes").toInt() + 1;
        // 50 texts of 500 characters need some 25000 bytes, far more than the free room in the
        // existing pages, so the capped file is sure to run out.
        for (int i = 0; i < 50; ++i)
          connection.execute(insert, {next + i, QString(500, QLatin1Char('y'))});
      });
      FAIL() << c.name;
    } catch (const AppError& e) {
      const QString text = e.description();
      EXPECT_EQ(e.number(), ErrorNumber::Database) << c.name;
      EXPECT_NE(e.number(), ErrorNumber::TypeMismatch) << c.name;
      EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.name << ": " << e.what();
      EXPECT_TRUE(text.contains(QStringLiteral("No se ha guardado nada"))) << c.name;
      EXPECT_TRUE(text.contains(path)) << c.name << ": " << e.what();
      EXPECT_FALSE(text.contains(QStringLiteral("INSERT"))) << c.name;
      EXPECT_FALSE(text.contains(QStringLiteral("SELECT"))) << c.name;
    }
    // A failed outer transaction must be closed as well as reported, or the connection would stay
    // inside it.
    EXPECT_EQ(connection.transactionDepth(), 0) << c.name;
    connection.close();
    // The damaged file is left out, as its rows can no longer be counted.
    if (!c.damage) {
      // Nothing of the failed work stands.
      Connection check("check");
      check.openSqlite(path);
      EXPECT_EQ(check.scalar("SELECT COUNT(*) FROM Clientes").toInt(), 200) << c.name;
    }
  }
}

TEST_F(DatabaseFailureTextTest, AFailingStatementShowsNoSql) {
  makeDatabase();
  Connection connection("failing");
  connection.openSqlite(path);
  try {
    // The message must name the missing table but not quote the statement, hence the two opposite
    // checks below.
    connection.execute("INSERT INTO NoSuchTable (Id) VALUES (?)", {1});
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::Database);
    EXPECT_TRUE(e.description().contains("NoSuchTable"));
    EXPECT_FALSE(e.description().contains("INSERT")) << e.what();
  }
}

TEST_F(DatabaseFailureTextTest, ADatabaseThatIsNotOpenSaysSo) {
  // Never opened, so each action must fail by itself. The transaction has an empty body, which
  // shows that the error comes from beginning it and not from a statement inside.
  Connection never("never");
  const struct {
    const char* name;
    std::function<void()> action;
  } cases[] = {
      {"read", [&] { never.select("SELECT 1"); }},
      {"write", [&] { never.execute("DELETE FROM Clientes"); }},
      {"transaction", [&] { never.inTransaction([] {}); }},
  };
  for (const auto& c : cases) {
    try {
      c.action();
      FAIL() << c.name;
    } catch (const AppError& e) {
      EXPECT_NE(e.number(), 3704) << c.name;
      EXPECT_EQ(e.number(), ErrorNumber::Database) << c.name;
      EXPECT_TRUE(e.description().contains(QStringLiteral("no está abierta"))) << c.name;
      EXPECT_TRUE(e.description().contains(QStringLiteral("No se ha guardado nada"))) << c.name;
    }
  }
}

// What SQLite says in English reaches the user in Spanish, naming what is
// missing or wrong, under the program's own number for database failures.
TEST_F(DatabaseFailureTextTest, FailuresNameWhatIsMissingOrWrongInSpanish) {
  makeDatabase();
  Connection connection("failing");
  connection.openSqlite(path);
  connection.execute("CREATE TABLE Tecnicos (IdTecnico INTEGER PRIMARY KEY, Nombre TEXT NOT NULL)");
  // Row 1 is what the repeated key below collides with. The cases all fail and store nothing, so
  // one database serves them all.
  connection.execute("INSERT INTO Tecnicos VALUES (1, 'Ana')");
  const struct {
    const char* sql;
    const char* says;
  } cases[] = {
      {"SELECT * FROM Vias", "no tiene la tabla Vias"},
      {"SELECT Carnet FROM Tecnicos", "no tiene la columna Carnet"},
      {"INSERT INTO Tecnicos (IdTecnico, Carnet) VALUES (2, 'x')",
       "La tabla Tecnicos de la base de datos '%1' no tiene la columna Carnet"},
      {"INSERT INTO Tecnicos VALUES (1, 'Otra')", "mismo valor en Tecnicos.IdTecnico"},
      {"INSERT INTO Tecnicos (IdTecnico) VALUES (3)", "exige un valor en Tecnicos.Nombre"},
  };
  for (const auto& c : cases) {
    try {
      connection.execute(QString::fromUtf8(c.sql));
      FAIL() << c.sql;
    } catch (const AppError& e) {
      const QString text = e.description();
      EXPECT_EQ(e.number(), ErrorNumber::Database) << c.sql;
      EXPECT_NE(e.number(), -2147467259L) << c.sql;
      QString says = QString::fromUtf8(c.says);
      // Only one case has a place for the path; arg() on a text without a marker would print a
      // warning.
      if (says.contains(QStringLiteral("%1"))) says = says.arg(path);
      EXPECT_TRUE(text.contains(says)) << c.sql << ": " << e.what();
      EXPECT_TRUE(text.contains(path)) << c.sql << ": " << e.what();
      // Pieces of SQLite's own messages, such as "no such table: Vias" or "UNIQUE constraint
      // failed: Tecnicos.IdTecnico".
      for (const char* english : {"no such", "has no column", "constraint failed"})
        EXPECT_FALSE(text.contains(QLatin1String(english))) << c.sql << ": " << e.what();
      // The description is filled in last, so a percent sign in it, from the path for instance, is
      // not taken for a marker.
      EXPECT_EQ(standardErrorText(e), QStringLiteral("Se ha producido el siguiente error:\n%1, %2")
                                          .arg(ErrorNumber::Database)
                                          .arg(text));
    }
  }
}

// The file under an open connection is moved away or deleted: the write
// says so, not that the file is read-only.
TEST_F(DatabaseFailureTextTest, AFileMovedOrDeletedWhileOpenIsToldAsSuch) {
  const struct {
    const char* name;
    std::function<void(const QString&)> take;
  } cases[] = {
      {"moved", [](const QString& file) { ASSERT_TRUE(QFile::rename(file, file + ".otro")); }},
      {"deleted", [](const QString& file) { ASSERT_TRUE(QFile::remove(file)); }},
  };
  for (const auto& c : cases) {
    // QFile::rename() does not replace an existing file, so the target name is freed first.
    // Removing a file that is not there does no harm.
    QFile::remove(path + ".otro");
    makeDatabase();
    Connection connection("moved");
    connection.openSqlite(path);
    // On Unix an open file can be renamed or deleted under its user, so the connection stays open
    // and only the next write can notice.
    c.take(path);
    try {
      connection.execute("INSERT INTO Clientes (IdCliente, Titular) VALUES (?, ?)", {900, "x"});
      FAIL() << c.name;
    } catch (const AppError& e) {
      const QString text = e.description();
      EXPECT_EQ(e.number(), ErrorNumber::Database) << c.name;
      EXPECT_TRUE(text.contains(QStringLiteral("ya no está donde estaba")))
          << c.name << ": " << e.what();
      EXPECT_TRUE(text.contains(path)) << c.name << ": " << e.what();
      // SQLite files a write to a moved database under its read-only errors
      // (SQLITE_READONLY_DBMOVED), so a message chosen by the main error code alone would say the
      // wrong thing.
      EXPECT_FALSE(text.contains(QStringLiteral("solo lectura"))) << c.name << ": " << e.what();
    }
  }
}

}  // namespace
