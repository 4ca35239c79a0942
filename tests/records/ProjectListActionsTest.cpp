/*
 * Drives "Aceptar" in the project list and checks what it does to the message boxes, the two
 * databases and the project in memory. A typical test stores projects, opens the list in one mode,
 * selects numbers, accepts, and then reads the boxes and tables. ConexionLocal holds the project
 * rows and the last issued number; ConexionPelmor holds the sibling links and headers, so a delete
 * has to change both or neither. The answer to a confirmation has to be queued before accept(),
 * because the box comes up during that call.
 */
#include "ProjectListFixture.h"
#include "editor/frmTecnicos.h"
#include "editor/frmTitular.h"
#include "editor/frmVuvInicial.h"
#include "frame/Connections.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

namespace {

const char* const kProjectTables[] = {"DadesVUV",        "DadesVUV2", "Contador",
                                      "ServeisComuns",   "Parking",   "LocalComercial",
                                      "LocalIndustrial", "Vivenda"};

class ProjectListActions : public ProjectListTest {
 protected:
  // A project with a row in each of its eight tables.
  void storeFull(int n) {
    // The tests count 12 rows for such a project: one each in DadesVUV and DadesVUV2, five in
    // Contador (one per branch) and one in each of the five supply tables.
    db.addProject(n);
    for (int kind = 1; kind <= 5; ++kind) db.addBranch(n, kind);
  }
  // Sums over all the project tables, so 0 proves that no row is left anywhere, while a wrong
  // total does not tell which table is at fault.
  int rowsOf(int n) {
    int total = 0;
    // A placeholder cannot stand for a table name in SQL, so the name is put into the text and
    // only the project number is bound.
    for (const char* table : kProjectTables)
      total += count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idlga = ?").arg(table), {n});
    return total;
  }
  // Gives each link as "project-sibling", so project 9 linked to sibling 100 reads "9-100". The
  // ORDER BY makes two lists comparable whatever order the rows were stored in.
  QStringList links() {
    QStringList out;
    for (const Row& r : ConexionPelmor().select(
             "SELECT IdVuv, IdProyecto FROM AsignacionesVUV ORDER BY IdProyecto, IdVuv"))
      out << QStringLiteral("%1-%2").arg(r.whole("IdVuv")).arg(r.whole("IdProyecto"));
    return out;
  }
  // Gives each header as "sibling:ProyectoVuv/ProyectoInterior". Sibling 300 reads "300:9/1" while
  // it names project 9, and an unlinked header has both numbers at zero, as in "100:0/0".
  QStringList headers() {
    QStringList out;
    for (const Row& r : ConexionPelmor().select("SELECT IdProyecto, ProyectoVuv, ProyectoInterior "
                                                "FROM CabeceraProyecto2 ORDER BY IdProyecto"))
      out << QStringLiteral("%1:%2/%3")
                 .arg(r.whole("IdProyecto"))
                 .arg(r.whole("ProyectoVuv"))
                 .arg(r.whole("ProyectoInterior"));
    return out;
  }
  // Sibling projects 100 (linked to 3 and 9), 200 (linked to 7), 300 (to 9).
  void storeSiblings() {
    // Project 5 is linked to 300 although the header of 300 names 9, and 9 is linked to 100
    // although that header names 3. These crossed pairs show whether a delete treats links and
    // headers separately.
    for (auto [vuv, sibling] : std::initializer_list<std::pair<int, int>>{
             {3, 100}, {9, 100}, {7, 200}, {5, 300}, {9, 300}})
      ConexionPelmor().execute("INSERT INTO AsignacionesVUV (IdVuv, IdProyecto) VALUES (?, ?)",
                               {vuv, sibling});
    for (auto [sibling, vuv] :
         std::initializer_list<std::pair<int, int>>{{100, 3}, {200, 7}, {300, 9}})
      ConexionPelmor().execute(
          "INSERT INTO CabeceraProyecto2 (IdProyecto, ProyectoVuv, ProyectoInterior) VALUES (?, ?, "
          "1)",
          {sibling, vuv});
  }
  // Works only while the row with Id 1 exists: an UPDATE that matches no row changes nothing and
  // raises no error.
  void setCounter(int last) {
    ConexionLocal().execute("UPDATE NumProyectoVUV SET ultimolga = ? WHERE Id = 1", {last});
  }
  int counter() { return count("SELECT ultimolga FROM NumProyectoVUV WHERE Id = 1"); }
};

// Every message of "Aceptar" with its title and icon, and whether the list
// stays open after it.
TEST_F(ProjectListActions, MessagesOfTheSelectionAndTheCopiesField) {
  db.addProject(1);
  db.addProject(2);
  // The rows also fix the order of the checks: "Copiar" with no selection and an empty copies
  // field reports the missing selection, not the missing count. A single space counts as a wrong
  // number, not as an empty field. "Eliminar" has no row for two projects because it accepts
  // several.
  struct Case {
    const char* mode;
    QList<int> selected;
    const char* copies;  // nullptr: leave the field as activation left it
    ShownBox box;
  } cases[] = {
      {"Modificar", {}, nullptr, {"No ha seleccionado ningún Proyecto", "Info", Msg::Critical}},
      {"Eliminar", {}, nullptr, {"No ha seleccionado ningún Proyecto", "Info", Msg::Critical}},
      {"Copiar", {}, "", {"No ha seleccionado ningún Proyecto", "Info", Msg::Critical}},
      {"Visualizar", {}, nullptr, {"No ha seleccionado ningún Proyecto", "Info", Msg::Critical}},
      {"Modificar", {1, 2}, nullptr, {"Demasiados Proyecto seleccionados", "Info", Msg::Critical}},
      {"Copiar", {1, 2}, nullptr, {"Demasiados Proyecto seleccionados", "Info", Msg::Critical}},
      {"Visualizar", {1, 2}, nullptr, {"Demasiados Proyecto seleccionados", "Info", Msg::Critical}},
      {"Copiar", {1}, "", {"Falta nº de copias", "Error", Msg::Critical}},
      {"Copiar", {1}, "abc", {"Error en el nº de copias", "Error", Msg::Critical}},
      {"Copiar", {1}, " ", {"Error en el nº de copias", "Error", Msg::Critical}},
      {"Copiar", {1}, "-2", {"Error en el nº de copias", "Error", Msg::Critical}},
  };
  for (const Case& c : cases) {
    frmModEli& window = open(QString::fromUtf8(c.mode));
    select(c.selected);
    if (c.copies) control<QLineEdit>(&window, "txtCopias")->setText(QString::fromUtf8(c.copies));
    // Cleared just before accepting, so that the single box expected below can only come from
    // accept().
    boxes.shown.clear();
    accept();
    ASSERT_EQ(boxes.shown.size(), 1u) << c.mode;
    EXPECT_EQ(describe(boxes.shown[0]), describe(c.box)) << c.mode;
    EXPECT_TRUE(listOpen()) << c.mode;
    EXPECT_FALSE(menu->isEnabled());
    // Each of these messages leaves the list open, so it is unloaded here for the next case to
    // start from a new window in its own mode.
    FormInstance<frmModEli>::unload();
  }
  // Neither a refused copy nor a refused delete may have added or removed a project.
  EXPECT_EQ(count("SELECT COUNT(*) FROM DadesVUV"), 2);
}

TEST_F(ProjectListActions, DeclinedDeleteClosesTheListAndDeletesNothing) {
  storeFull(1);
  storeFull(2);
  open(QStringLiteral("Eliminar"));
  select({1, 2});
  // Queued first, because accept() shows the question and needs its answer before it returns.
  boxes.queue(Msg::No);
  accept();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(describe(boxes.shown[0]),
            describe({"¿Está seguro de eliminar los proyectos seleccionados?", "Atención",
                      Msg::YesNo | Msg::Critical}));
  EXPECT_FALSE(listOpen());
  EXPECT_TRUE(menu->isEnabled());
  // Both projects still have their full 12 rows, 24 together.
  EXPECT_EQ(rowsOf(1) + rowsOf(2), 2 * 12);
}

// Three projects go from every local table; only their own links go from
// the records database, and the sibling headers that named them are
// unlinked, while the links of those siblings to other projects stay.
TEST_F(ProjectListActions, DeleteOfThreeProjectsKeepsEveryOtherLink) {
  // Project 9 is stored but not selected; its rows, links and header show that the delete stays
  // within the selection.
  for (int n : {3, 5, 7, 9}) storeFull(n);
  storeSiblings();
  open(QStringLiteral("Eliminar"));
  select({3, 5, 7});
  boxes.queue(Msg::Yes);
  accept();
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(describe(boxes.shown[1]),
            describe({"Los proyectos seleccionados se han eliminado correctamente", "Eliminación",
                      Msg::Information}));
  for (int n : {3, 5, 7}) EXPECT_EQ(rowsOf(n), 0) << n;
  EXPECT_EQ(rowsOf(9), 12);
  // Of the five links, 3-100, 5-300 and 7-200 go with their projects. The link 9-100 stays even
  // though the header of 100 is unlinked below.
  EXPECT_EQ(links(), (QStringList{"9-100", "9-300"}));
  // Headers 100 and 200 named the deleted projects 3 and 7 and drop to zero. Header 300 named 9
  // and is untouched, although it has lost its link to 5.
  EXPECT_EQ(headers(), (QStringList{"100:0/0", "200:0/0", "300:9/1"}));
  // The delete leaves IdVUV on 7, the last of the selected numbers.
  EXPECT_EQ(runState.IdVUV, 7);
  EXPECT_FALSE(listOpen());
  EXPECT_TRUE(menu->isEnabled());
}

// A delete that fails part-way leaves both databases as they were, and the
// list open with the failure in its box; the next delete works.
TEST_F(ProjectListActions, AFailingDeleteLeavesBothDatabasesAsTheyWere) {
  for (int n : {3, 5, 7, 9}) storeFull(n);
  storeSiblings();
  // Header 200 names project 7, so the refusal concerns only one of the three projects, yet all
  // three have to survive. RAISE(ABORT) undoes just the statement that fired the trigger, so the
  // rest must be rolled back by the delete itself.
  ConexionPelmor().execute(
      "CREATE TRIGGER refuse_200 BEFORE UPDATE ON CabeceraProyecto2 WHEN OLD.IdProyecto = 200 "
      "BEGIN SELECT RAISE(ABORT, 'cabecera bloqueada'); END");
  const QStringList linksBefore = links();
  const QStringList headersBefore = headers();
  open(QStringLiteral("Eliminar"));
  select({3, 5, 7});
  boxes.queue(Msg::Yes);
  accept();
  ASSERT_EQ(boxes.shown.size(), 2u);
  // Box 0 is the confirmation and box 1 the failure.
  EXPECT_EQ(boxes.shown[1].title, "Modificar, Eliminar, Copiar");
  EXPECT_TRUE(boxes.shown[1].text.startsWith("Se ha producido el siguiente error:\n"));
  EXPECT_TRUE(boxes.shown[1].text.contains("cabecera bloqueada"));
  // The refusal came from the records file, and the box names it.
  EXPECT_TRUE(boxes.shown[1].text.contains(
      QStringLiteral("'%1'").arg(QDir::toNativeSeparators(folder.recordsDatabase()))))
      << boxes.shown[1].text.toStdString();
  EXPECT_FALSE(boxes.shown[1].text.contains("vuv.mdb")) << boxes.shown[1].text.toStdString();
  EXPECT_EQ(boxes.shown[1].style, Msg::OkOnly);
  for (int n : {3, 5, 7, 9}) EXPECT_EQ(rowsOf(n), 12) << n;
  EXPECT_EQ(links(), linksBefore);
  EXPECT_EQ(headers(), headersBefore);
  EXPECT_TRUE(listOpen());
  // A transaction left open on the local connection would enclose the next delete, whose changes
  // would then not be final.
  EXPECT_EQ(ConexionLocal().transactionDepth(), 0);

  // The list is still open with its selection, so accepting again repeats the same delete. Only
  // the answer has to be queued again, because the first one was used up.
  ConexionPelmor().execute("DROP TRIGGER refuse_200");
  boxes.queue(Msg::Yes);
  accept();
  for (int n : {3, 5, 7}) EXPECT_EQ(rowsOf(n), 0) << n;
  EXPECT_EQ(links(), (QStringList{"9-100", "9-300"}));
}

// A records database moved away, deleted or replaced by a folder after the
// program opened it: the delete makes no file where it was, deletes nothing,
// and the box names the records file as no longer where it was.
TEST_F(ProjectListActions, ADeleteAfterTheRecordsFileWentAwayMakesNoFileAndSaysSo) {
  const QString records = folder.recordsDatabase();
  const QString moved = folder.file(QStringLiteral("Quisbel/Quisbel-movido.mdb"));
  // The ASSERT macros return from the function they stand in, which is why the steps are void
  // lambdas. A failed one ends only its lambda, and the test goes on to the checks below.
  const struct {
    const char* name;
    std::function<void()> takeAway;
    std::function<void()> putBack;
    const char* says;  // after the file's name
  } cases[] = {
      {"moved", [&] { ASSERT_TRUE(QFile::rename(records, moved)); },
       [&] { ASSERT_TRUE(QFile::rename(moved, records)); },
       "ya no está donde estaba: se ha movido, renombrado o borrado mientras el programa la "
       "usaba."},
      {"deleted",
       [&] {
         // Copied before it is removed, so that putBack has a file to restore.
         ASSERT_TRUE(QFile::copy(records, moved));
         ASSERT_TRUE(QFile::remove(records));
       },
       [&] { ASSERT_TRUE(QFile::rename(moved, records)); },
       "ya no está donde estaba: se ha movido, renombrado o borrado mientras el programa la "
       "usaba."},
      {"a folder in its place",
       [&] {
         ASSERT_TRUE(QFile::rename(records, moved));
         ASSERT_TRUE(QDir().mkdir(records));
       },
       [&] {
         // The folder occupies the path of the records file and has to go before the file can be
         // renamed back.
         ASSERT_TRUE(QDir().rmdir(records));
         ASSERT_TRUE(QFile::rename(moved, records));
       },
       "ya no está donde estaba: se ha movido, renombrado o borrado (en su lugar hay una "
       "carpeta) mientras el programa la usaba."},
  };
  for (int n : {3, 5}) storeFull(n);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    // Done before the list opens, so the list also has to open, and take a selection, without its
    // records file.
    c.takeAway();
    open(QStringLiteral("Eliminar"));
    select({3});
    boxes.queue(Msg::Yes);
    accept();
    const QFileInfo left(records);
    // Only the folder case leaves anything at the path. SQLite by default creates a missing
    // database file when it opens one, so a plain file here would mean that the delete had opened
    // the path without checking it.
    EXPECT_EQ(left.exists(), QString::fromUtf8(c.name) == "a folder in its place");
    EXPECT_FALSE(left.isFile());
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, "Modificar, Eliminar, Copiar");
    const QString text = boxes.shown[1].text;
    EXPECT_TRUE(
        text.contains(QStringLiteral("La base de datos de registros '%1' %2")
                          .arg(QDir::toNativeSeparators(records), QString::fromUtf8(c.says))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("No se ha eliminado ningún proyecto")));
    EXPECT_FALSE(text.contains(QStringLiteral("vuv.mdb"))) << text.toStdString();
    EXPECT_EQ(rowsOf(3), 12);
    EXPECT_TRUE(listOpen());
    EXPECT_EQ(ConexionLocal().transactionDepth(), 0);
    EXPECT_TRUE(ConexionLocal().select("PRAGMA database_list").size() == 1)
        << "the records file stays attached";
    FormInstance<frmModEli>::unload();
    c.putBack();
  }
  // With the file back in its place the delete goes through.
  open(QStringLiteral("Eliminar"));
  select({3});
  boxes.queue(Msg::Yes);
  accept();
  // Project 3, which each failed attempt left whole, now goes, and the unselected 5 keeps its 12
  // rows.
  EXPECT_EQ(rowsOf(3), 0);
  EXPECT_EQ(rowsOf(5), 12);
}

// A records file that is empty, not a database or a database without the
// tables the delete touches: the box names the records file (never the
// projects database the statements run on), nothing is deleted, and the
// delete goes through once the file is right again.
TEST_F(ProjectListActions, ADeleteOverAnUnfitRecordsFileNamesTheRecordsFile) {
  const QString records = folder.recordsDatabase();
  const QString kept = folder.file(QStringLiteral("Quisbel/Quisbel-bueno.mdb"));
  const QString shown = QDir::toNativeSeparators(records);
  // Replaces the whole content of the records file. The QFile closes when the lambda returns, so
  // the bytes are written out before the next step opens the same path.
  const auto writeFile = [&](const QByteArray& bytes) {
    QFile file(records);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  };
  // A database of its own with one table in it.
  const auto otherDatabase = [&](const char* sql) {
    // SQLite takes a file of zero length for a new, empty database, so emptying it first leaves
    // exactly the one table created below. The connection is closed again before the list is
    // opened.
    writeFile(QByteArray());
    Connection other(QStringLiteral("otra base"));
    other.openSqlite(records);
    other.execute(QString::fromUtf8(sql));
    other.close();
  };
  const struct {
    const char* name;
    std::function<void()> spoil;
    const char* says;
  } cases[] = {
      {"empty", [&] { writeFile(QByteArray()); }, "está vacía"},
      {"a text file", [&] { writeFile("IdVuv;IdProyecto\n3;100\n"); },
       "está dañada o no es una base de datos de este programa"},
      {"a damaged database",
       [&] {
         // The first 100 bytes of an SQLite file are its header. Keeping them and following with
         // 4096 bytes of filler gives a file that starts like a database but cannot be read as
         // one, unlike the text file above, which fails at its first bytes.
         QFile good(kept);
         ASSERT_TRUE(good.open(QIODevice::ReadOnly));
         QByteArray bytes = good.read(100);
         bytes += QByteArray(4096, '\xA5');
         writeFile(bytes);
       },
       "está dañada o no es una base de datos de este programa"},
      {"another database", [&] { otherDatabase("CREATE TABLE Clientes (IdCliente INTEGER)"); },
       "no tiene la tabla AsignacionesVUV, que el programa necesita"},
      {"a table without its column",
       [&] { otherDatabase("CREATE TABLE AsignacionesVUV (IdProyecto INTEGER)"); },
       "no tiene la columna IdVuv en la tabla AsignacionesVUV"},
  };
  for (int n : {3, 5}) storeFull(n);
  storeSiblings();
  const QStringList linksBefore = links();
  // Taken after the siblings are stored, so each restored file has its links again, and before the
  // loop, because the damaged case reads its header from this copy.
  ASSERT_TRUE(QFile::copy(records, kept));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    // Spoiled before the list opens; the fault must still be reported by the delete, as the box
    // that follows the confirmation.
    c.spoil();
    open(QStringLiteral("Eliminar"));
    select({3});
    boxes.queue(Msg::Yes);
    accept();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, "Modificar, Eliminar, Copiar");
    const QString text = boxes.shown[1].text;
    EXPECT_TRUE(text.contains(QStringLiteral("La base de datos de registros '%1' %2")
                                  .arg(shown, QString::fromUtf8(c.says))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("No se ha eliminado ningún proyecto")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("vuv.mdb"))) << text.toStdString();
    EXPECT_EQ(rowsOf(3), 12);
    EXPECT_TRUE(listOpen());
    EXPECT_EQ(ConexionLocal().transactionDepth(), 0);
    EXPECT_EQ(ConexionLocal().select("PRAGMA database_list").size(), 1u)
        << "the records file stays attached";
    FormInstance<frmModEli>::unload();
    // QFile::copy does not overwrite an existing file, so the spoiled one is removed first. The
    // good file is copied and not renamed, because the later cases need it too.
    ASSERT_TRUE(QFile::remove(records));
    ASSERT_TRUE(QFile::copy(kept, records));
  }
  // With the records file right again the delete goes through.
  open(QStringLiteral("Eliminar"));
  select({3});
  boxes.queue(Msg::Yes);
  accept();
  EXPECT_EQ(rowsOf(3), 0);
  EXPECT_EQ(rowsOf(5), 12);
}

// Copies take the numbers after the last issued one; the copies field reads
// with the decimal comma and rounds halves to even.
TEST_F(ProjectListActions, CopiesAreNumberedAfterTheLastIssuedNumber) {
  // With 20 as the last issued number, "3" makes 21, 22 and 23. "1,5" and "2,5" both round to 2
  // and make 21 and 22. The bar's maximum is 6 for this project plus one for each copy: 9, 6, 8
  // and 8.
  struct Case {
    const char* copies;
    QList<int> made;
    int barMaximum;
  } cases[] = {
      {"3", {21, 22, 23}, 9},
      {"0", {}, 6},
      {"1,5", {21, 22}, 8},
      {"2,5", {21, 22}, 8},
  };
  for (const Case& c : cases) {
    // Clears the copies of the previous case from every project table, so that the numbers from 21
    // on are free again. Project 4 is below the limit and stays.
    ConexionLocal().execute("DELETE FROM DadesVUV WHERE idlga > 20");
    ConexionLocal().execute("DELETE FROM DadesVUV2 WHERE idlga > 20");
    ConexionLocal().execute("DELETE FROM Contador WHERE idlga > 20");
    for (int kind = 1; kind <= 5; ++kind)
      ConexionLocal().execute(
          QStringLiteral("DELETE FROM %1 WHERE idlga > 20").arg(supplyTable(kind)));
    // True only in the first pass; the later ones copy the same stored project.
    if (count("SELECT COUNT(*) FROM DadesVUV WHERE idlga = 4") == 0) {
      db.addProject(
          4, {{"nomtitular", "Hermanos Vidal"}, {"maxvivendas", 1}, {"maxlocalscomercials", 1}});
      db.addBranch(4, 5);
      db.addBranch(4, 3);
      completeRows(4);
    }
    // The previous case may have moved the counter, to 23 after three copies, and the numbers
    // expected here start after 20.
    setCounter(20);
    frmModEli& window = open(QStringLiteral("Copiar"));
    auto* bar = control<QProgressBar>(&window, "pgbCopia");
    select({4});
    control<QLineEdit>(&window, "txtCopias")->setText(QString::fromUtf8(c.copies));
    boxes.shown.clear();
    // Starting at -1 makes the checks fail if the bar never moves.
    int maximum = -1, last = -1;
    // Read while the bar moves, because the list is closed by the time accept() returns and its
    // bar cannot be relied on then. The last value has to equal the maximum, even with no copies,
    // where the bar still runs to 6.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
      maximum = bar->maximum();
      last = v;
    });
    accept();
    ASSERT_EQ(boxes.shown.size(), 1u) << c.copies;
    EXPECT_EQ(describe(boxes.shown[0]),
              describe({"La copia ha finalizado correctamente. Pulse ACEPTAR para continuar.",
                        "Info", Msg::Information}));
    EXPECT_EQ(maximum, c.barMaximum) << c.copies;
    EXPECT_EQ(last, c.barMaximum) << c.copies;
    QList<int> made;
    for (const Row& r :
         ConexionLocal().select("SELECT idlga FROM DadesVUV WHERE idlga > 20 ORDER BY idlga"))
      made << r.whole("idlga");
    EXPECT_EQ(made, c.made) << c.copies;
    // No copies leave the counter at 20; otherwise it ends on the highest number given out, such
    // as 22 after two copies.
    EXPECT_EQ(counter(), c.made.isEmpty() ? 20 : c.made.last()) << c.copies;
    for (int n : c.made) {
      EXPECT_EQ(
          ConexionLocal().scalar("SELECT nomtitular FROM DadesVUV WHERE idlga = ?", {n}).toString(),
          "Hermanos Vidal");
      // The source project has two branches, and each copy needs a Contador row for both.
      EXPECT_EQ(count("SELECT COUNT(*) FROM Contador WHERE idlga = ?", {n}), 2);
    }
    EXPECT_FALSE(listOpen());
    EXPECT_TRUE(menu->isEnabled());
  }
}

// "Modificar" loads the project into memory and hands over to the editor's
// first window: the list closes and the main window stays disabled.
TEST_F(ProjectListActions, ModifyLoadsTheProjectAndLeavesTheMainWindowDisabled) {
  // Project 2 is there so that loading the right project depends on the selection.
  db.addProject(2);
  db.addProject(5, {{"nomtitular", "Hermanos Vidal"}, {"potenciatotal", 88.5}});
  db.addBranch(5, 5, {{"DescripcioV", "Ático"}});
  db.addBranch(5, 3);
  completeRows(5);
  // A leftover name that loading has to replace; if it survived, the project was not read into
  // memory.
  DatosProyecto.nomtitular = QStringLiteral("left from before");
  open(QStringLiteral("Modificar"));
  select({5});
  accept();
  // No box is expected, so each one is reported with its text, which tells more than a failed
  // count.
  for (const ShownBox& b : boxes.shown) ADD_FAILURE() << describe(b);
  EXPECT_EQ(runState.IdVUV, 5);
  EXPECT_FALSE(runState.NuevoProyecto);
  EXPECT_EQ(DatosProyecto.nomtitular, "Hermanos Vidal");
  EXPECT_DOUBLE_EQ(DatosProyecto.potenciatotal, 88.5);
  // The first column holds the branch kinds in the order they were added: 5, then 3.
  EXPECT_EQ(DatosProyecto.TablaContadores[0][0], 5);
  EXPECT_EQ(DatosProyecto.TablaContadores[1][0], 3);
  EXPECT_FALSE(listOpen());
  EXPECT_FALSE(menu->isEnabled());
}

// A project whose owner the database upgrade matched to no client keeps no
// client number: it opens without a box, and the owner window asks for the
// client as for a new project.
TEST_F(ProjectListActions, AProjectWithoutAClientNumberOpensAndAsksForTheClient) {
  ConexionPelmor().execute(
      "INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Carnet, Categoria) "
      "VALUES (1, 'Marta', 'Puig Ferrer', 'T-4411', 'E')");
  // The client's name differs from the project's owner, so a match by name cannot quietly supply
  // the number.
  ConexionPelmor().execute(
      "INSERT INTO Clientes (IdCliente, Titular, Dni) VALUES (4, 'HERMANOS VIDAL', '12345678Z')");
  db.addProject(5, {{"nomtitular", "Hermanos Vidal SCP"}});
  completeRows(5);
  ConexionLocal().execute("UPDATE DadesVUV SET IdCliente = NULL WHERE idlga = 5");
  open(QStringLiteral("Modificar"));
  select({5});
  accept();
  for (const ShownBox& b : boxes.shown) ADD_FAILURE() << describe(b);
  EXPECT_EQ(DatosProyecto.nomtitular, "Hermanos Vidal SCP");
  // The NULL stored above is read as 0, which stands for no client.
  EXPECT_EQ(DatosProyecto.idcliente, 0);
  ASSERT_TRUE(FormInstance<frmTecnicos>::loaded());
  // Accepting the technicians window leads to the owner window, which is checked once the deferred
  // deletions have run.
  control<QPushButton>(&FormInstance<frmTecnicos>::get(), "cmdAceptar")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const ShownBox& b : boxes.shown) ADD_FAILURE() << describe(b);
  ASSERT_TRUE(FormInstance<frmTitular>::loaded());

  frmTitular& owner = FormInstance<frmTitular>::get();
  auto* clients = control<QComboBox>(&owner, "cboTitular");
  // Index -1 means that the combo box has nothing selected, so accepting at this point has to
  // bring up the message and keep the window open.
  EXPECT_EQ(clients->currentIndex(), -1);
  control<QPushButton>(&owner, "cmdAceptar")->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Falta SELECCIONAR Cliente");
  clients->setCurrentIndex(clients->findText("HERMANOS VIDAL"));
  control<QPushButton>(&owner, "cmdAceptar")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(FormInstance<frmTitular>::loaded());
  // Choosing the client fills in its number and also replaces the owner's name from the project
  // with the client's own.
  EXPECT_EQ(DatosProyecto.idcliente, 4);
  EXPECT_EQ(DatosProyecto.nomtitular, "HERMANOS VIDAL");
  EXPECT_TRUE(FormInstance<frmVuvInicial>::loaded());  // on to the meter board
  for (const ShownBox& b : boxes.shown) EXPECT_FALSE(b.text.contains("Null")) << describe(b);
  // The windows are held by FormInstance and not by the test, so they are unloaded here to keep
  // them from reaching the next one.
  FormInstance<frmVuvInicial>::unload();
  FormInstance<frmTitular>::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
