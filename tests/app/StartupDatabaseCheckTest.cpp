#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "frame/AppState.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "store/upgrade/LocalSchemaUpgrade.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

class StartupDatabaseCheckTest : public StartedProgramTest {};

QString shownTexts(const ScriptedBoxes& boxes) {
  QStringList texts;
  for (const ShownBox& box : boxes.shown) texts << box.text;
  return texts.join(QStringLiteral(" | "));
}

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// A SQLite file made of the given statements.
QByteArray databaseOf(const QString& path, const QStringList& statements) {
  QFile::remove(path);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open());
    QSqlQuery q(db);
    for (const QString& sql : statements) EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("other"));
  return bytesOf(path);
}

// A SQLite file of another program: one table of its own.
QByteArray otherProgramsDatabase(const QString& path) {
  QFile::remove(path);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open());
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE Facturas (Id INTEGER, Total DOUBLE)")));
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO Facturas VALUES (1, 12.5)")));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("other"));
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
    ConexionLocal().close();
    FormInstance<MDIfrmMenu>::unload();
    const QByteArray before = c.make();
    ASSERT_TRUE(IniciarAplicacion()) << c.name;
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

// A local database that lacks tables the program needs is refused before
// anything is written to it, naming the file and what it lacks; one that
// lacks only the table the upgrade adds is taken and upgraded.
TEST_F(StartupDatabaseCheckTest, ALocalDatabaseWithoutTheTablesItNeedsIsRefusedUntouched) {
  const QString path = folder.localDatabase();
  const QString fresh = folder.file(QStringLiteral("fresh.mdb"));
  ASSERT_TRUE(QFile::copy(path, fresh));
  const auto freshWithout = [&](const QString& table) {
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(fresh, path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
      Connection maker(QStringLiteral("maker"));
      maker.openSqlite(path);
      maker.execute(QStringLiteral("DROP TABLE %1").arg(table));
    }
    return bytesOf(path);
  };
  const struct {
    const char* name;
    std::function<QByteArray()> make;
    std::vector<const char*> says;  // nothing: taken
  } cases[] = {
      {"only DadesVUV",
       [&] {
         return databaseOf(path, {QStringLiteral("CREATE TABLE DadesVUV (idlga SMALLINT, "
                                                 "nomtitular TEXT)"),
                                  QStringLiteral("INSERT INTO DadesVUV VALUES (1, 'ROCA')")});
       },
       {"le faltan las tablas", "DadesVUV2", "Contador", "Vias", "AmpersSeccio"}},
      {"without Vias", [&] { return freshWithout(QStringLiteral("Vias")); },
       {"le falta la tabla Vias"}},
      {"without TempQuisbel1", [&] { return freshWithout(QStringLiteral("TempQuisbel1")); }, {}},
  };
  for (const auto& c : cases) {
    boxes.shown.clear();
    ConexionLocal().close();
    FormInstance<MDIfrmMenu>::unload();
    const QByteArray before = c.make();
    ASSERT_TRUE(IniciarAplicacion()) << c.name;
    EXPECT_TRUE(FormInstance<MDIfrmMenu>::get().isVisible()) << c.name;
    if (c.says.empty()) {
      EXPECT_TRUE(boxes.shown.empty()) << c.name;
      EXPECT_TRUE(ConexionLocal().isOpen()) << c.name;
      EXPECT_TRUE(ExisteCampo(ConexionLocal(), "TempQuisbel1", "Dato31")) << c.name;
      FormInstance<MDIfrmMenu>::unload();
      continue;
    }
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    const QString text = boxes.shown[0].text;
    EXPECT_TRUE(text.contains(path)) << c.name << ": " << text.toStdString();
    for (const char* says : c.says)
      EXPECT_TRUE(text.contains(QString::fromUtf8(says))) << c.name << ": " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TempQuisbel1"))) << c.name;
    EXPECT_TRUE(text.contains(QStringLiteral("ni modificado"))) << c.name;
    EXPECT_FALSE(ConexionLocal().isOpen()) << c.name;
    FormInstance<MDIfrmMenu>::unload();
    EXPECT_EQ(bytesOf(path), before) << c.name;
  }
}

// A records database that is no records database is named once at the
// start and left untouched; each records action then says, once, that the
// records database is not available.
TEST_F(StartupDatabaseCheckTest, ARecordsFileThatIsNoRecordsDatabaseIsToldAndLeftUntouched) {
  const QString path = folder.recordsDatabase();
  const struct {
    const char* name;
    std::function<QByteArray()> make;
    const char* says;
  } cases[] = {
      {"empty file",
       [&] {
         folder.writeText(QStringLiteral("Quisbel/Quisbel.mdb"), QByteArray());
         return QByteArray();
       },
       "está vacío"},
      {"garbage",
       [&] {
         static const char kGarbage[] = "PK\x03\x04 no es una base de datos, sino otra cosa\n";
         const QByteArray bytes(kGarbage, sizeof kGarbage - 1);
         folder.writeText(QStringLiteral("Quisbel/Quisbel.mdb"), bytes);
         return bytes;
       },
       "no es una base de datos"},
      {"another program's database", [&] { return otherProgramsDatabase(path); },
       "no la de registros"},
      {"the local database",
       [&] {
         QFile::remove(path);
         EXPECT_TRUE(QFile::copy(folder.localDatabase(), path));
         return bytesOf(path);
       },
       "le faltan las tablas Empresa, Tecnicos, Clientes"},
  };
  for (const auto& c : cases) {
    boxes.shown.clear();
    ConexionPelmor().close();
    FormInstance<MDIfrmMenu>::unload();
    const QByteArray before = c.make();
    ASSERT_TRUE(IniciarAplicacion()) << c.name;
    MDIfrmMenu& menu = FormInstance<MDIfrmMenu>::get();
    EXPECT_TRUE(menu.isVisible()) << c.name;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name << ": " << shownTexts(boxes).toStdString();
    const QString text = boxes.shown[0].text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << c.name << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.name << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ni modificado"))) << c.name;
    EXPECT_FALSE(ConexionPelmor().isOpen()) << c.name;

    // "Crear" from the menu and from the toolbar, the client register.
    const struct {
      const char* name;
      std::function<void()> run;
    } actions[] = {
        {"menu Crear", [&] { menu.CrearVUV_Click(); }},
        {"toolbar Crear", [&] { menu.Toolbar1_ButtonClick(QStringLiteral("CrearProjecte")); }},
        {"Clientes", [&] { menu.Toolbar1_ButtonClick(QStringLiteral("Clients")); }},
        {"Empresa", [&] { menu.Empresa_Click(); }},
    };
    for (const auto& action : actions) {
      boxes.shown.clear();
      action.run();
      ASSERT_EQ(boxes.shown.size(), 1u)
          << c.name << ", " << action.name << ": " << shownTexts(boxes).toStdString();
      const QString told = boxes.shown[0].text;
      EXPECT_TRUE(told.startsWith(QStringLiteral("Se ha producido el siguiente error:\n%1, ")
                                      .arg(ErrorNumber::Database)))
          << c.name << ": " << told.toStdString();
      EXPECT_TRUE(told.contains(QStringLiteral("La base de datos de registros no está disponible")))
          << c.name << ": " << told.toStdString();
      EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path))) << c.name;
      EXPECT_FALSE(told.contains(QStringLiteral("no such"))) << c.name;
    }
    FormInstance<MDIfrmMenu>::unload();
    EXPECT_EQ(bytesOf(path), before) << c.name;
  }
}

}  // namespace
