/*
 * Starts the program over database files that are empty, foreign, incomplete, damaged or replaced
 * by a folder, and over leftovers of interrupted commits, then checks what the user is told and
 * what stays on disk. A case closes the connection concerned, unloads the main window, puts its
 * files in place and calls IniciarAplicacion; the message boxes land in boxes.shown. The
 * connections and the window are reached through global accessors and outlive a single case, so
 * this reset has to come before the files are replaced. Where a file is to be refused, its bytes
 * before the start are compared with those after the window is unloaded.
 */
#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "frame/Connections.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "store/upgrade/LocalSchemaUpgrade.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

class StartupDatabaseCheckTest : public StartedProgramTest {};

// Puts the texts of the recorded boxes on one line, so that a failed count of boxes also shows
// which ones came.
QString shownTexts(const ScriptedBoxes& boxes) {
  QStringList texts;
  for (const ShownBox& box : boxes.shown) texts << box.text;
  return texts.join(QStringLiteral(" | "));
}

// A file that cannot be opened marks the test as failed but still gives an empty array, so two
// failed reads compare equal without hiding the failure.
QByteArray bytesOf(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// A SQLite file made of the given statements.
QByteArray databaseOf(const QString& path, const QStringList& statements) {
  // SQLite opens a file that already exists, so without this the statements would run on the old
  // database instead of a new one.
  QFile::remove(path);
  {
    // The connection and its query live in a block of their own, because removeDatabase needs
    // every handle to the connection gone; the name "other" is then free for the next call. The
    // bytes are read after the close, when the file is complete.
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
    // The result is a sound SQLite file, so opening it succeeds and only a look at its tables can
    // tell that it belongs to something else.
    EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE Facturas (Id INTEGER, Total DOUBLE)")));
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO Facturas VALUES (1, 12.5)")));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("other"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// A refused local database does not stop the program: the start still returns true and shows the
// menu, with one box about the file and the local connection closed.
TEST_F(StartupDatabaseCheckTest, AFileThatIsNotThisProgramsDatabaseIsNamedAndLeftUntouched) {
  const QString path = folder.localDatabase();
  // The files are made by functions that run inside the loop, since the cases write to the same
  // path and may do so only after the connection to it is closed.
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
    // This stops the test when no box came, before the first one is read below.
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    const QString text = boxes.shown[0].text;
    EXPECT_TRUE(text.contains(path)) << c.name << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.name << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ni modificado"))) << c.name;
    EXPECT_FALSE(ConexionLocal().isOpen()) << c.name;
    EXPECT_TRUE(FormInstance<MDIfrmMenu>::get().isVisible()) << c.name;
    // The window is unloaded before the file is read again, so the comparison also covers anything
    // written while it closes.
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
  // The untouched copy is taken before any table is dropped, and each dropped table starts from
  // it, so that one case's loss does not carry over into the next.
  ASSERT_TRUE(QFile::copy(path, fresh));
  const auto freshWithout = [&](const QString& table) {
    // QFile::copy does not overwrite, so the previous case's file has to go first.
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(fresh, path));
    // The copy takes over the permissions of its source; owner write access is set so that the
    // DROP here and the upgrade at the start can change the file.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
      // The maker's block ends before the bytes are read, so they are those of the file with the
      // table already dropped.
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
         // This file has one of the program's own tables, so finding DadesVUV is not enough to
         // accept it. With several tables lacking, the message takes the plural, "le faltan las
         // tablas"; the next case, lacking one, takes the singular.
         return databaseOf(path, {QStringLiteral("CREATE TABLE DadesVUV (idlga SMALLINT, "
                                                 "nomtitular TEXT)"),
                                  QStringLiteral("INSERT INTO DadesVUV VALUES (1, 'ROCA')")});
       },
       {"le faltan las tablas", "DadesVUV2", "Contador", "Vias", "AmpersSeccio"}},
      {"without Vias",
       [&] { return freshWithout(QStringLiteral("Vias")); },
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
    // An empty list of texts means that the file is accepted. Finding the field Dato31 in
    // TempQuisbel1 shows that the upgrade put back the dropped table, and since this writes to the
    // file, the case leaves the loop before the bytes are compared.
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
    // The file with only DadesVUV lacks TempQuisbel1 too, but the message must not list it: the
    // upgrade can add that table, so its absence is no reason for refusal.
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
         // The length leaves out the literal's closing zero byte, so the file holds just the text.
         const QByteArray bytes(kGarbage, sizeof kGarbage - 1);
         folder.writeText(QStringLiteral("Quisbel/Quisbel.mdb"), bytes);
         return bytes;
       },
       "no es una base de datos"},
      {"another program's database", [&] { return otherProgramsDatabase(path); },
       "no la de registros"},
      {"the local database",
       [&] {
         // The local database is a sound file of this same program, yet it has to be refused here:
         // the records database is checked against its own list of tables, and the message names
         // the first ones lacking in that list's order.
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
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path)))
        << c.name << ": " << text.toStdString();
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
    // The four actions run one after another on the same start. The boxes are cleared before each,
    // so a count of one means that this action told the user once, and the later ones show that an
    // earlier attempt did not change the answer.
    for (const auto& action : actions) {
      boxes.shown.clear();
      action.run();
      ASSERT_EQ(boxes.shown.size(), 1u)
          << c.name << ", " << action.name << ": " << shownTexts(boxes).toStdString();
      const QString told = boxes.shown[0].text;
      // The box opens with the general error heading and the database error's number, followed by
      // a comma and the explanation checked next.
      EXPECT_TRUE(told.startsWith(
          QStringLiteral("Se ha producido el siguiente error:\n%1, ").arg(ErrorNumber::Database)))
          << c.name << ": " << told.toStdString();
      EXPECT_TRUE(told.contains(QStringLiteral("La base de datos de registros no está disponible")))
          << c.name << ": " << told.toStdString();
      EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path))) << c.name;
      // SQLite's own message for a query on an absent table begins with "no such table"; the user
      // must get the explanation instead of that.
      EXPECT_FALSE(told.contains(QStringLiteral("no such"))) << c.name;
    }
    FormInstance<MDIfrmMenu>::unload();
    // The bytes are compared after the actions as well as the start, so an action that created
    // tables in the refused file would fail here.
    EXPECT_EQ(bytesOf(path), before) << c.name;
  }
}

// A database file whose place holds a folder is told as a folder, once, and
// not as missing.
TEST_F(StartupDatabaseCheckTest, AFolderInADatabaseFilesPlaceIsToldAsAFolder) {
  // Each case carries a reference to the connection that belongs to its path, so the check below
  // looks at the database that was replaced and not at the other one.
  const struct {
    const char* name;
    QString path;
    Connection& connection;
  } cases[] = {
      {"vuv.mdb", folder.localDatabase(), ConexionLocal()},
      {"Quisbel.mdb", folder.recordsDatabase(), ConexionPelmor()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    ConexionLocal().close();
    ConexionPelmor().close();
    FormInstance<MDIfrmMenu>::unload();
    // The real file is moved aside and not deleted, because the next case needs it back in place.
    const QString kept = c.path + QStringLiteral(".kept");
    ASSERT_TRUE(QFile::rename(c.path, kept));
    ASSERT_TRUE(QDir().mkdir(c.path));
    ASSERT_TRUE(IniciarAplicacion());
    EXPECT_TRUE(FormInstance<MDIfrmMenu>::get().isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u) << shownTexts(boxes).toStdString();
    const QString text = boxes.shown[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("'%1' es una carpeta, no un archivo de base de datos")
                                  .arg(QDir::toNativeSeparators(c.path))))
        << text.toStdString();
    // Both wordings for a file that is missing are excluded, since a plain test for a regular file
    // would take a folder for a missing one.
    EXPECT_FALSE(text.contains(QStringLiteral("no existe"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("No se encuentra"))) << text.toStdString();
    EXPECT_FALSE(c.connection.isOpen());
    FormInstance<MDIfrmMenu>::unload();
    // rmdir removes only an empty folder, so this also checks that the start left nothing inside
    // it.
    ASSERT_TRUE(QDir().rmdir(c.path));
    ASSERT_TRUE(QFile::rename(kept, c.path));
  }
}

// After a damaged local database the project list's box says once that
// nothing has been saved.
TEST_F(StartupDatabaseCheckTest, TheProjectListAfterADamagedLocalDatabaseSaysNothingSavedOnce) {
  // The length 16 takes in the literal's closing zero byte: 15 characters and that zero are the
  // mark at the head of a SQLite file. The file therefore passes for a database by its first
  // bytes, while the 4096 that follow are junk.
  QByteArray damaged("SQLite format 3", 16);
  damaged += QByteArray(4096, '\x5A');
  folder.writeText(QStringLiteral("vuv.mdb"), damaged);
  ConexionLocal().close();
  FormInstance<MDIfrmMenu>::unload();
  ASSERT_TRUE(IniciarAplicacion());
  MDIfrmMenu& menu = FormInstance<MDIfrmMenu>::get();
  // Boxes from the start are dropped here, so that what is read below comes from opening the
  // project list.
  boxes.shown.clear();
  menu.ModificarVUV_Click();
  ASSERT_FALSE(boxes.shown.empty());
  const QString text = boxes.shown.back().text;
  EXPECT_TRUE(text.contains(QStringLiteral("La base de datos de proyectos no está disponible")))
      << text.toStdString();
  // A count of 1 fails both when the sentence is missing and when it is added twice on the
  // message's way to the box.
  EXPECT_EQ(text.count(QStringLiteral("No se ha guardado nada")), 1) << text.toStdString();
  FormInstance<MDIfrmMenu>::unload();
}

// Super-journals left by commits over both databases that a kill cut short:
// the start removes the one no journal names and keeps the one that a hot
// journal of the local database names, whose rollback then runs.
TEST_F(StartupDatabaseCheckTest, TheStartRemovesOnlyTheSuperJournalsNoJournalNames) {
  ConexionLocal().close();
  ConexionPelmor().close();
  FormInstance<MDIfrmMenu>::unload();
  const QString local = folder.localDatabase();
  const QString journal = local + QStringLiteral("-journal");
  // SQLite forms such a name from the database's path, "-mj", six hexadecimal digits, a 9 and two
  // more digits: here 1A2B3C, 9 and D4. The text file below shares only the "-mj" and so has to
  // stay.
  const QString stray = local + QStringLiteral("-mj1A2B3C9D4");
  const QString named = local + QStringLiteral("-mj0F0E0D9C1");
  const QString otherFile = local + QStringLiteral("-mj-notas.txt");
  const QString recordsJournal = folder.recordsDatabase() + QStringLiteral("-journal");

  // A transaction cut short after it wrote part of its changes to the file:
  // the file and its journal as they stood then.
  const QByteArray before = bytesOf(local);
  {
    Connection writer(QStringLiteral("writer"));
    writer.openSqlite(local);
    // With room for two pages in the cache, SQLite has to write changed pages to the file before
    // the commit, having first saved their old content in the journal. This gives the half-changed
    // file that the test needs.
    writer.execute(QStringLiteral("PRAGMA cache_size = 2"));
    writer.begin();
    writer.execute(QStringLiteral("UPDATE Vias SET Nombre = Nombre || ' CAMBIADA'"));
    writer.execute(QStringLiteral("UPDATE Poblaciones SET Nombre = Nombre || ' CAMBIADA'"));
    ASSERT_TRUE(QFileInfo(journal).isFile());
    // Both files are copied while the transaction is open, because the rollback below restores the
    // database and deletes its journal.
    ASSERT_TRUE(QFile::copy(local, local + QStringLiteral(".cut")));
    ASSERT_TRUE(QFile::copy(journal, journal + QStringLiteral(".cut")));
    writer.rollback();
  }
  ASSERT_TRUE(QFile::remove(local));
  // QFile::rename does not replace an existing file, hence the removal before it. The journal's
  // name is already free after the rollback.
  ASSERT_TRUE(QFile::rename(local + QStringLiteral(".cut"), local));
  ASSERT_TRUE(QFile::rename(journal + QStringLiteral(".cut"), journal));
  // If no changed page had reached the file, there would be nothing to roll back and the counts of
  // zero at the end would prove nothing.
  ASSERT_NE(bytesOf(local), before) << "the cut transaction wrote nothing to the file";

  // The commit had named its super-journal at the end of the journal.
  {
    // The record holds a page number, the super-journal's name, the name's length, its checksum
    // and eight closing bytes. The checksum is the sum of the name's bytes, so "-mj" alone adds 45
    // + 109 + 106 = 260; if it did not match, SQLite would take the journal as naming no
    // super-journal.
    const QByteArray name = QFile::encodeName(named);
    quint32 sum = 0;
    for (const char c : name) sum += quint32(static_cast<unsigned char>(c));
    // Numbers go into the journal with the highest byte first: 0x40000000 / 4096 + 1 is 262145, or
    // 0x00040001, and becomes the bytes 00 04 00 01.
    const auto big = [](quint32 v) {
      QByteArray b(4, '\0');
      for (int i = 0; i < 4; ++i) b[i] = char((v >> (24 - 8 * i)) & 0xFF);
      return b;
    };
    QFile file(journal);
    // SQLite looks for this record at the very end of the journal, so it is appended after the
    // saved pages.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(big(0x40000000u / 4096u + 1u) + name + big(quint32(name.size())) + big(sum) +
               QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8));
  }
  // A super-journal lists the journals of the databases in the commit, each path closed by a zero
  // byte.
  const auto writeSuper = [&](const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QFile::encodeName(journal) + QByteArray(1, '\0') +
               QFile::encodeName(recordsJournal) + QByteArray(1, '\0'));
    file.close();
    // The file is opened again to set its time, after the close has written out the content, since
    // a later write would make it new again. An hour is well past the minute within which the
    // start leaves such files alone.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
  };
  writeSuper(stray);
  // Both files have the same content and age; they differ only in that the local journal names
  // this one. Were it removed too early, SQLite would take the journal for a leftover of a
  // finished commit and discard it, and the half-written changes would stay.
  writeSuper(named);
  folder.writeText(QFileInfo(otherFile).fileName(), "notas del usuario");

  ASSERT_TRUE(IniciarAplicacion());
  EXPECT_TRUE(boxes.shown.empty()) << shownTexts(boxes).toStdString();
  // The named file is not looked for here, because SQLite may delete it itself once the rollback
  // is done; the stored names below show whether it was there in time.
  EXPECT_FALSE(QFileInfo::exists(stray));
  EXPECT_TRUE(QFileInfo::exists(otherFile));
  // The journal found its super-journal: the cut transaction was rolled
  // back, so no changed name is stored.
  EXPECT_EQ(ConexionLocal()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Vias WHERE Nombre LIKE '%CAMBIADA'"))
                .toInt(),
            0);
  EXPECT_EQ(ConexionLocal()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Poblaciones WHERE Nombre LIKE "
                                       "'%CAMBIADA'"))
                .toInt(),
            0);
  // The names could be right while other pages were left half restored, so the structure of the
  // whole file is checked too.
  EXPECT_EQ(ConexionLocal().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
            QStringLiteral("ok"));
  FormInstance<MDIfrmMenu>::unload();
}

// What the start leaves of files named like super-journals that no journal
// names: one of the program's databases written in the last minute (another
// copy of the program committing) stays, and so does any file of another
// name; an old one of either database goes.
TEST_F(StartupDatabaseCheckTest, TheStartRemovesOnlyOldSuperJournalsOfItsOwnDatabases) {
  ConexionLocal().close();
  ConexionPelmor().close();
  FormInstance<MDIfrmMenu>::unload();
  // One moment serves all the cases, so their ages do not drift while the files are written.
  const QDateTime now = QDateTime::currentDateTime();
  // The last three cases are an hour old, so only their names can save them: one has no database
  // name, one has text before it and one has ".bak" after it. The pair aged 5 and 0 seconds have
  // proper names and stay for their age alone.
  const struct {
    const char* name;
    qint64 ageSeconds;
    bool stays;
  } cases[] = {
      {"vuv.mdb-mj1A2B3C9D4", 3600, false},    {"Quisbel.mdb-mj0F0E0D9C1", 3600, false},
      {"vuv.mdb-mjABCDEF9AB", 5, true},        {"Quisbel.mdb-mj1234569AB", 0, true},
      {"notas-mj1234569AB", 3600, true},       {"copia vuv.mdb-mj1234569AB", 3600, true},
      {"vuv.mdb.bak-mj1234569AB", 3600, true},
  };
  for (const auto& c : cases) {
    const QString path = folder.file(QString::fromUtf8(c.name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The files share one content, which points to a journal that does not name them back, so name
    // and age are all that sets the cases apart.
    file.write(QFile::encodeName(folder.localDatabase() + QStringLiteral("-journal")) +
               QByteArray(1, '\0'));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(now.addSecs(-c.ageSeconds), QFileDevice::FileModificationTime));
  }

  ASSERT_TRUE(IniciarAplicacion());
  EXPECT_TRUE(boxes.shown.empty()) << shownTexts(boxes).toStdString();
  for (const auto& c : cases)
    EXPECT_EQ(QFileInfo::exists(folder.file(QString::fromUtf8(c.name))), c.stays) << c.name;
  FormInstance<MDIfrmMenu>::unload();
}

}  // namespace
