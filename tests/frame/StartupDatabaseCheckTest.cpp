/*
 * Checks that the program still starts when vuv.mdb is not its own database, and that it reports
 * the file without altering it. Each case writes a foreign file, starts the application, and then
 * looks at the one message shown, the closed local connection and the visible menu. The file's
 * bytes before and after are compared last.
 */
#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "frame/AppState.h"
#include "platform/FormInstance.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

class StartupDatabaseCheckTest : public StartedProgramTest {};

// A SQLite file of another program: one table of its own.
QByteArray otherProgramsDatabase(const QString& path) {
  // Any earlier file goes first, so that the table is created in a fresh database.
  QFile::remove(path);
  {
    // The inner block ends the life of the connection and query objects before removeDatabase,
    // which Qt requires to be called with no open query or handle left on that connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open());
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE Facturas (Id INTEGER, Total DOUBLE)")));
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO Facturas VALUES (1, 12.5)")));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("other"));
  // The bytes are read after closing, when SQLite has written everything.
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

TEST_F(StartupDatabaseCheckTest, AFileThatIsNotThisProgramsDatabaseIsNamedAndLeftUntouched) {
  const QString path = folder.localDatabase();
  const struct {
    const char* name;
    std::function<QByteArray()> make;  // writes vuv.mdb, gives its bytes
    const char* says;
  } cases[] = {
      {"empty file",
       [&] {
         folder.writeText(QStringLiteral("vuv.mdb"), QByteArray());
         return QByteArray();
       },
       "está vacío"},
      {"another program's database", [&] { return otherProgramsDatabase(path); },
       "no la de este programa"},
  };
  for (const auto& c : cases) {
    boxes.shown.clear();
    // The connection and the menu left by the previous start are dropped before the file under
    // them is replaced.
    ConexionLocal().close();
    FormInstance<MDIfrmMenu>::unload();
    const QByteArray before = c.make();
    // The start has to succeed even though the database is refused.
    ASSERT_TRUE(IniciarAplicacion()) << c.name;
    // An ASSERT, because the next line reads the first box.
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    const QString text = boxes.shown[0].text;
    EXPECT_TRUE(text.contains(path)) << c.name << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.name << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ni modificado"))) << c.name;
    EXPECT_FALSE(ConexionLocal().isOpen()) << c.name;
    EXPECT_TRUE(FormInstance<MDIfrmMenu>::get().isVisible()) << c.name;
    FormInstance<MDIfrmMenu>::unload();
    EXPECT_EQ(folder.readText(QStringLiteral("vuv.mdb")), before) << c.name;
  }
}

}  // namespace
