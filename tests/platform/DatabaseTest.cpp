/*
 * Exercises Connection on a real SQLite file: values bound and read back, queries and statements
 * kept between runs, results read as texts, opening, and nested transactions. The file is made
 * through a separate Qt connection, and the Connection under test is opened on it afterwards.
 * Where there are two ways to do one thing, the plain one is the measure: select() for
 * readTexts(), and execute() for executePrepared(). The tests therefore hold the pairs to the same
 * result, whatever form a value takes in SQLite.
 */
#include "platform/AppError.h"
#include "platform/Database.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <limits>

namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  // The order matters: openSqlite() refuses a file that does not exist, so the table is made
  // first. The inner block lets go of db and q before their connection name is removed.
  void SetUp() override {
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
      db.setDatabaseName(path);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      ASSERT_TRUE(
          q.exec("CREATE TABLE Clientes (IdCliente INTEGER, Titular TEXT, Importe DOUBLE)"));
      db.close();
    }
    QSqlDatabase::removeDatabase("maker");
    connection.openSqlite(path);
  }

  TempFolder folder;
  QString path = folder.file("t.mdb");
  Connection connection{"test"};
};

TEST_F(DatabaseTest, BoundValuesAreStoredAsTheyAreAndColumnsReadWithoutCase) {
  // The quotes and the comment sign would break or change a statement pasted together as text. The
  // two blanks at the end show that nothing is trimmed.
  const QString tricky = QStringLiteral("O'Brien\"; DROP TABLE Clientes; --  ");
  connection.execute("INSERT INTO Clientes (IdCliente, Titular, Importe) VALUES (?, ?, ?)",
                     {1, tricky, 2.5});
  // An invalid QVariant is bound as Null; Importe is not listed and so is Null too.
  connection.execute("INSERT INTO Clientes (IdCliente, Titular) VALUES (?, ?)", {2, QVariant()});
  const Rows rows = connection.select("SELECT * FROM clientes ORDER BY idcliente");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text("TITULAR"), tricky);
  EXPECT_DOUBLE_EQ(rows[0].number("importe"), 2.5);
  EXPECT_EQ(rows[1].text("Titular"), "");  // Null reads as an empty text
  EXPECT_TRUE(rows[1].isNull("Titular"));
  EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM Clientes").toInt(), 2);
  // A wrong column name throws, so a misspelling cannot pass for a Null.
  EXPECT_THROW(rows[0].value("NoSuchColumn"), AppError);
}

// Rows of a join: a column name met twice reads the first of the two, in
// whatever case it is asked for, and each row keeps its own values.
TEST_F(DatabaseTest, AJoinsRepeatedColumnNameReadsTheFirstOfTheTwo) {
  connection.execute("CREATE TABLE Notas (IdCliente INTEGER, Titular TEXT)");
  connection.execute("INSERT INTO Clientes (IdCliente, Titular) VALUES (1, 'Ana'), (2, 'Joan')");
  connection.execute("INSERT INTO Notas (IdCliente, Titular) VALUES (1, 'nota 1'), (2, NULL)");
  const Rows rows = connection.select(
      "SELECT * FROM Clientes JOIN Notas ON Clientes.IdCliente = Notas.IdCliente "
      "ORDER BY Clientes.IdCliente");
  ASSERT_EQ(rows.size(), 2u);
  // Three columns of Clientes and then two of Notas, so index 4 is the Titular of Notas, which can
  // be reached only by its position.
  ASSERT_EQ(rows[1].columnCount(), 5);
  EXPECT_EQ(rows[1].columnName(4), "Titular");
  EXPECT_EQ(rows[0].text("titular"), "Ana");
  // A lookup that tries the exact spelling before ignoring case must also settle on the first
  // column, not the second.
  EXPECT_EQ(rows[0].text("Titular"), "Ana") << "spelt as both are";
  EXPECT_EQ(rows[1].text("TITULAR"), "Joan");
  EXPECT_TRUE(rows[1].value(4).isNull());
  EXPECT_EQ(rows[0].value(4).toString(), "nota 1");
  // An index past the last column gives an invalid value, where an unknown name throws.
  EXPECT_FALSE(rows[0].value(5).isValid());
}

// A kept query reads each time what is stored then, with its own values; it
// holds no lock between its runs, so another connection can still write; and
// a column added after its first run (an upgrade) is read, not a crash.
TEST_F(DatabaseTest, AKeptQueryReadsWhatIsStoredAtEachRun) {
  // The runs below all pass this same text with other values, so a value or a row left from one
  // run would show in the next.
  const QString sql = QStringLiteral("SELECT * FROM Clientes WHERE IdCliente=?");
  connection.execute("INSERT INTO Clientes (IdCliente, Titular) VALUES (1, 'Ana'), (2, 'Joan')");
  EXPECT_EQ(connection.selectPrepared(sql, {1}).at(0).text("Titular"), "Ana");
  EXPECT_EQ(connection.selectPrepared(sql, {2}).at(0).text("Titular"), "Joan");
  EXPECT_TRUE(connection.selectPrepared(sql, {3}).empty());

  Connection other{"other"};
  other.openSqlite(path);
  // This commit needs the file to itself, so it would fail if the runs above had left a read open.
  other.execute("UPDATE Clientes SET Titular='Anna' WHERE IdCliente=1");
  // The query says SELECT *, so the kept one must now give four columns where it gave three. The
  // row stored earlier reads the default, "nueva".
  connection.execute("ALTER TABLE Clientes ADD COLUMN Nota TEXT DEFAULT 'nueva'");
  const Rows rows = connection.selectPrepared(sql, {1});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("Titular"), "Anna");
  EXPECT_EQ(rows[0].text("Nota"), "nueva");
  EXPECT_THROW(connection.selectPrepared("SELECT * FROM NoSuchTable WHERE x=?", {1}), AppError);
}

// A result read as texts reads each value as select() gives its text (whole
// numbers, numbers with a fraction, texts, blobs; Null as no text), with the
// values bound as select() binds them; a failing query fails as select().
TEST_F(DatabaseTest, AResultReadAsTextsReadsAsSelectDoes) {
  // Column x has no declared type, so SQLite applies no conversion there and keeps the kind of
  // value that was bound.
  connection.execute("CREATE TABLE Mezcla (n INTEGER, r DOUBLE, t TEXT, b BLOB, x)");
  connection.execute("INSERT INTO Mezcla VALUES (?, ?, ?, ?, ?)",
                     {7, 2.5, QStringLiteral("Muñoz  "), QByteArray("abc"), QVariant()});
  // A null QString and a null QByteArray stand beside the empty text of the next row, since null
  // and empty are easily mixed up.
  connection.execute("INSERT INTO Mezcla VALUES (?, ?, ?, ?, ?)",
                     {-12, 1.0, QString(), QByteArray(), 0.1});
  // 2 to the 40th does not fit in 32 bits, and 1e21 is a number whose text takes an exponent.
  connection.execute("INSERT INTO Mezcla VALUES (?, ?, ?, ?, ?)",
                     {qint64(1) << 40, 1e21, QStringLiteral(""), QVariant(), true});
  // The smallest and the largest 64-bit numbers, and a blob that begins with a zero byte, which
  // would read as empty if taken for a C string.
  connection.execute("INSERT INTO Mezcla VALUES (?, ?, ?, ?, ?)",
                     {std::numeric_limits<qint64>::min(), 0.0, QStringLiteral("0"),
                      QByteArray("\x00z", 2), std::numeric_limits<qint64>::max()});
  // No stored n is 0, so all four rows pass the filter while a value is still bound. The rowid
  // order is the order of insertion, which lets the two readings be compared row by row.
  const QString sql = QStringLiteral("SELECT * FROM Mezcla WHERE n <> ? ORDER BY rowid");
  const Rows rows = connection.select(sql, {0});
  ASSERT_EQ(rows.size(), 4u);
  std::size_t read = 0;
  connection.readTexts(sql, {0}, [&](const TextRow& row) {
    // Keeps rows[read] within range if more rows arrive than select() gave. An ASSERT in here
    // leaves only the lambda, not the test.
    ASSERT_LT(read, rows.size());
    ASSERT_EQ(row.columnCount(), 5);
    for (int c = 0; c < 5; ++c) {
      const QVariant expected = rows[read].value(c);
      // Null and an empty text both compare as "", so this check is what tells them apart.
      EXPECT_EQ(row.isNull(c), expected.isNull()) << read << " " << c;
      EXPECT_EQ(QString::fromUtf8(row.utf8(c)), expected.toString()) << read << " " << c;
    }
    ++read;
  });
  // Without the count, a reading that never called the lambda would pass.
  EXPECT_EQ(read, 4u);

  QStringList owners;
  // 1 << 20 is 1048576, which no row has in n, so only the text can match, and only with its two
  // blanks kept.
  connection.readTexts("SELECT t FROM Mezcla WHERE t = ? OR n = ?",
                       {QStringLiteral("Muñoz  "), 1 << 20},
                       [&](const TextRow& row) { owners << QString::fromUtf8(row.utf8(0)); });
  EXPECT_EQ(owners, QStringList{"Muñoz  "});
  EXPECT_THROW(connection.readTexts("SELECT * FROM NoSuchTable", {}, [](const TextRow&) {}),
               AppError);
  // A placeholder without a value must be an error; taken as Null, it would just find no rows.
  EXPECT_THROW(connection.readTexts("SELECT * FROM Mezcla WHERE n = ?", {}, [](const TextRow&) {}),
               AppError);
}

// A kept statement (a save's rows) stores each value as a statement run
// once stores it, run after run; it fails as one; its statements are let go
// when the connection closes, so the file closes and opens again.
TEST_F(DatabaseTest, AKeptStatementStoresAsAStatementRunOnce) {
  // v has no type in either table, so a difference in how a value is bound is stored as it is and
  // not evened out by the column.
  connection.execute("CREATE TABLE Once (k INTEGER, v)");
  connection.execute("CREATE TABLE Kept (k INTEGER, v)");
  connection.execute("CREATE UNIQUE INDEX KeptK ON Kept (k)");
  // Thirteen values, with keys 0 to 12. Among them are forms that a binding could treat
  // differently: null and empty texts, a null blob, a date, a float, and a Null that has a type.
  const QVariantList values = {QVariant(),
                               7,
                               -3.25,
                               true,
                               qint64(1) << 40,
                               QStringLiteral("Muñoz"),
                               QString(),
                               QStringLiteral(""),
                               QByteArray("\x01\x02"),
                               QByteArray(),
                               QDate(2026, 12, 17),
                               1.0f,
                               QVariant(QMetaType::fromType<int>())};
  for (int i = 0; i < values.size(); ++i) {
    connection.execute("INSERT INTO Once VALUES (?, ?)", {i, values[i]});
    EXPECT_EQ(connection.executePrepared("INSERT INTO Kept VALUES (?, ?)", {i, values[i]}), 1);
  }
  // typeof() gives the storage class and quote() the literal, so the number 1 and the text '1'
  // differ here although both read as 1. A table name cannot be bound, hence %1.
  const QString read = QStringLiteral("SELECT k, typeof(v), quote(v) FROM %1 ORDER BY k");
  const Rows once = connection.select(read.arg("Once"));
  const Rows kept = connection.select(read.arg("Kept"));
  ASSERT_EQ(kept.size(), once.size());
  for (std::size_t i = 0; i < once.size(); ++i) {
    EXPECT_EQ(kept[i].value(1), once[i].value(1)) << i;
    EXPECT_EQ(kept[i].value(2), once[i].value(2)) << i;
  }
  // Keys 10, 11 and 12, so the result is the number of rows changed.
  EXPECT_EQ(connection.executePrepared("DELETE FROM Kept WHERE k >= ?", {10}), 3);
  // Key 1 is taken and the index is unique. The next two fail for a missing value and a missing
  // table.
  EXPECT_THROW(connection.executePrepared("INSERT INTO Kept VALUES (?, ?)", {1, 2}), AppError);
  EXPECT_THROW(connection.executePrepared("INSERT INTO Kept VALUES (?, ?)", {1}), AppError);
  EXPECT_THROW(connection.executePrepared("INSERT INTO NoSuchTable VALUES (?)", {1}), AppError);
  // The same statement has just failed twice; it must run again with nothing left over from those
  // runs.
  EXPECT_EQ(connection.executePrepared("INSERT INTO Kept VALUES (?, ?)", {20, "after"}), 1);

  connection.close();
  EXPECT_FALSE(connection.isOpen());
  connection.openSqlite(path);
  EXPECT_EQ(connection.scalar("SELECT v FROM Kept WHERE k = 20").toString(), "after");
  // A statement prepared before the close belongs to the old connection, so the same text has to
  // be prepared anew.
  EXPECT_EQ(connection.executePrepared("INSERT INTO Kept VALUES (?, ?)", {21, "reopened"}), 1);
}

TEST_F(DatabaseTest, FailuresCarryANumberAndADescription) {
  try {
    connection.execute("SELECT * FROM NoSuchTable");
    FAIL();
  } catch (const AppError& e) {
    EXPECT_NE(e.number(), 0);
    EXPECT_TRUE(e.description().contains("NoSuchTable"));
  }
}

TEST_F(DatabaseTest, AMissingFileIsNotCreated) {
  Connection other("other");
  const QString missing = folder.file("missing.mdb");
  // SQLite's own default is to create a file that is not there, so a mistyped path would otherwise
  // give an empty database.
  EXPECT_THROW(other.openSqlite(missing), AppError);
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_FALSE(other.isOpen());

  // SQLite looks at the header only when it first reads the file, so openSqlite() has to read
  // something to refuse this one at once.
  folder.writeText("garbage.mdb", QByteArray(4096, 'x'));
  EXPECT_THROW(other.openSqlite(folder.file("garbage.mdb")), AppError);
}

TEST_F(DatabaseTest, TransactionsCommitOnSuccessAndRollBackOnFailure) {
  connection.inTransaction(
      [&] { connection.execute("INSERT INTO Clientes (IdCliente) VALUES (1)"); });
  // The exception must still reach the caller after the rollback. Row 2 is gone, which leaves a
  // count of 1.
  EXPECT_THROW(connection.inTransaction([&] {
    connection.execute("INSERT INTO Clientes (IdCliente) VALUES (2)");
    throw AppError(1, "fallo");
  }),
               AppError);
  EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM Clientes").toInt(), 1);

  // An inner failure handled by its caller undoes only the inner work.
  connection.inTransaction([&] {
    // Written before the inner transaction begins, so this row must survive the inner rollback.
    connection.execute("INSERT INTO Clientes (IdCliente) VALUES (3)");
    try {
      connection.inTransaction([&] {
        connection.execute("INSERT INTO Clientes (IdCliente) VALUES (4)");
        throw AppError(1, "fallo");
      });
    } catch (const AppError&) {
    }
  });
  // Row 1 from the start and row 3 from the outer work remain; row 4 went with the inner failure.
  const Rows rows = connection.select("SELECT IdCliente FROM Clientes ORDER BY IdCliente");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].whole("IdCliente"), 3);
  // Successes, failures and the nested pair must all bring the depth back down, or a later
  // transaction would be taken for an inner one.
  EXPECT_EQ(connection.transactionDepth(), 0);
}

}  // namespace
