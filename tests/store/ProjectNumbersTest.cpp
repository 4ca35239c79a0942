// Project numbers on a real database whose counter does not agree with the
// projects stored: a new project or a copy never takes a stored project's
// number, nor one that the records database still links, and every save
// moves the counter past the number it writes.

#include "frame/AppState.h"
#include "frame/Connections.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "store/DatosProyecto.h"
#include "store/ProjectCopies.h"
#include "store/ProjectSave.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStringList>
#include <memory>
#include <vector>

namespace {

class NoBar : public CopyProgress {
 public:
  void setMaximum(int) override {}
  void setValue(int) override {}
};

class ProjectNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<TempProgramFolder>(TempProgramFolder::WithDatabases);
    ConexionLocal().openSqlite(folder->localDatabase());
    resetProjectState();
    runState.CopiarProyecto = true;  // no progress window
  }
  void TearDown() override {
    resetProjectState();
    folder.reset();
  }

  static Connection& db() { return ConexionLocal(); }
  static void store(qint16 number, const QString& owner) {
    DatosProyecto.nomtitular = owner;
    GrabarCabeceraProyecto(number);
  }
  static void setCounter(int last) {
    db().execute("UPDATE NumProyectoVUV SET ultimolga=? WHERE Id=1", {last});
  }
  static int counter() {
    return db().scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id=1").toInt();
  }
  static QString owner(int number) {
    return db().scalar("SELECT nomtitular FROM DadesVUV WHERE idlga=?", {number}).toString();
  }
  // A new project's save when no number is left: the existing message.
  static void expectNoNumberLeft() {
    try {
      saveAsNewProject();
      ADD_FAILURE() << "a number was issued past 32767";
    } catch (const AppError& e) {
      EXPECT_EQ(e.description(),
                "No quedan números de proyecto libres: ya se ha asignado el número 32767, el "
                "último posible. No se ha grabado nada.");
    }
  }
  static std::vector<int> stored() {
    std::vector<int> numbers;
    for (const Row& r : db().select("SELECT idlga FROM DadesVUV ORDER BY idlga"))
      numbers.push_back(r.whole("idlga"));
    return numbers;
  }

  std::unique_ptr<TempProgramFolder> folder;
};

// Projects 1 and 2 stored, the counter behind them (a database put back from
// an older copy), level with them, or ahead of them.
TEST_F(ProjectNumbers, NewProjectsAndCopiesNeverTakeAStoredProjectsNumber) {
  struct Case {
    int counter;
    int firstNew;
  } cases[] = {{0, 3}, {1, 3}, {2, 3}, {9, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    db().execute("DELETE FROM DadesVUV");
    db().execute("DELETE FROM DadesVUV2");
    store(1, "PRIMERO");
    store(2, "SEGUNDO");
    setCounter(c.counter);

    // "Crear": one number.
    DatosProyecto.nomtitular = "NUEVO";
    EXPECT_EQ(saveAsNewProject(), c.firstNew);
    EXPECT_EQ(counter(), c.firstNew);

    // "Copiar" project 1 twice: the two numbers after it.
    setCounter(c.counter);
    qint16 source = 1, copies = 2;
    NoBar bar;
    CrearCopiasProyecto(source, copies, bar);
    EXPECT_EQ(stored(), (std::vector<int>{1, 2, c.firstNew, c.firstNew + 1, c.firstNew + 2}));
    EXPECT_EQ(counter(), c.firstNew + 2);
    EXPECT_EQ(owner(1), "PRIMERO");
    EXPECT_EQ(owner(2), "SEGUNDO");
    EXPECT_EQ(owner(c.firstNew), "NUEVO");
    EXPECT_EQ(owner(c.firstNew + 1), "PRIMERO");
    EXPECT_EQ(owner(c.firstNew + 2), "PRIMERO");
  }
}

// Rows brought from another file may hold a project's second table only.
TEST_F(ProjectNumbers, AProjectsSecondTableAloneHoldsItsNumber) {
  store(4, "TRAIDO");
  db().execute("DELETE FROM DadesVUV WHERE idlga=4");
  setCounter(0);
  DatosProyecto.nomtitular = "NUEVO";
  EXPECT_EQ(saveAsNewProject(), 5);
}

// A save under a number of its own (a project opened from the command line
// that was never stored) moves a counter that is behind; one that is ahead
// stays; a save that fails moves nothing.
TEST_F(ProjectNumbers, EverySaveMovesTheCounterPastTheNumberItWrites) {
  setCounter(0);
  store(7, "SIETE");
  EXPECT_EQ(counter(), 7);
  store(7, "SIETE OTRA VEZ");
  EXPECT_EQ(counter(), 7);
  store(3, "TRES");
  EXPECT_EQ(counter(), 7);

  // The number stays spent after its project is deleted.
  db().execute("DELETE FROM DadesVUV WHERE idlga=7");
  db().execute("DELETE FROM DadesVUV2 WHERE idlga=7");
  DatosProyecto.nomtitular = "NUEVO";
  EXPECT_EQ(saveAsNewProject(), 8);

  db().execute(
      "CREATE TRIGGER refuse BEFORE INSERT ON Vivenda WHEN NEW.idlga = 20 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  DatosProyecto.maxvivendas = 1;
  DatosProyecto.TablaContadores[0][0] = 5;
  DatosProyecto.LongitudV[0] = 10;
  runState.TotalContadores = 1;
  EXPECT_THROW(store(20, "VEINTE"), AppError);
  EXPECT_EQ(counter(), 8);
}

// The project database put back from an older copy (projects 1 and 2, the
// counter at 2) while the records database still links numbers past them to
// projects of the sibling program: a new project and its copies take none of
// them (a delete of ours would cut the sibling's link).  A records database
// that is not open, or lacks a table or column of those links, counts with
// what it has.
TEST_F(ProjectNumbers, NumbersTheRecordsDatabaseLinksAreNotIssuedAgain) {
  struct Case {
    const char* name;
    bool open;
    QStringList records;  // statements run on a fresh records database
    int firstNew;
  } cases[] = {
      {"no records database", false, {}, 3},
      {"no links", true, {}, 3},
      {"project 3 linked to sibling project 7",
       true,
       {"INSERT INTO AsignacionesVUV (IdVuv, IdProyecto) VALUES (3, 7)",
        "INSERT INTO CabeceraProyecto2 (IdProyecto, ProyectoVuv, ProyectoInterior) "
        "VALUES (7, 3, 1)"},
       4},
      {"a link alone",
       true,
       {"INSERT INTO AsignacionesVUV (IdVuv, IdProyecto) VALUES (8, 7)",
        "INSERT INTO AsignacionesVUV (IdVuv, IdProyecto) VALUES (5, 9)"},
       9},
      {"a sibling header alone",
       true,
       {"INSERT INTO CabeceraProyecto2 (IdProyecto, ProyectoVuv, ProyectoInterior) "
        "VALUES (7, 6, 0)",
        "INSERT INTO CabeceraProyecto2 (IdProyecto, ProyectoVuv, ProyectoInterior) "
        "VALUES (8, 0, 0)"},
       7},
      {"without the links table",
       true,
       {"DROP TABLE AsignacionesVUV",
        "INSERT INTO CabeceraProyecto2 (IdProyecto, ProyectoVuv, ProyectoInterior) "
        "VALUES (7, 5, 0)"},
       6},
      {"headers without their project column",
       true,
       {"DROP TABLE CabeceraProyecto2", "CREATE TABLE CabeceraProyecto2 (IdProyecto INTEGER)",
        "INSERT INTO AsignacionesVUV (IdVuv, IdProyecto) VALUES (4, 7)"},
       5},
      {"a text among the links",
       true,
       {"INSERT INTO AsignacionesVUV (IdVuv, IdProyecto) VALUES ('x', 7)",
        "INSERT INTO AsignacionesVUV (IdVuv, IdProyecto) VALUES (6, 8)"},
       7},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().execute("DELETE FROM DadesVUV");
    db().execute("DELETE FROM DadesVUV2");
    store(1, "PRIMERO");
    store(2, "SEGUNDO");
    setCounter(2);
    ConexionPelmor().close();
    if (c.open) {
      const QString records = folder->file(QStringLiteral("Quisbel/%1.mdb").arg(++made));
      ASSERT_TRUE(QFile::copy(folder->recordsDatabase(), records));
      ConexionPelmor().openSqlite(records);
      for (const QString& statement : c.records) ConexionPelmor().execute(statement);
    }

    DatosProyecto.nomtitular = "NUEVO";
    EXPECT_EQ(saveAsNewProject(), c.firstNew);
    setCounter(2);
    qint16 source = 1, copies = 2;
    NoBar bar;
    CrearCopiasProyecto(source, copies, bar);
    EXPECT_EQ(stored(), (std::vector<int>{1, 2, c.firstNew, c.firstNew + 1, c.firstNew + 2}));
  }

  // A link to the last number leaves none to take: the existing message.
  ConexionPelmor().execute("INSERT INTO AsignacionesVUV (IdVuv, IdProyecto) VALUES (32767, 7)");
  expectNoNumberLeft();
}

// The highest number stored, whatever the counter says, leaves none to take:
// the existing message, and nothing written.
TEST_F(ProjectNumbers, NoNumberPastTheHighestStoredProjectIsTheExistingMessage) {
  store(32767, "ULTIMO");
  setCounter(5);
  DatosProyecto.nomtitular = "NUEVO";
  expectNoNumberLeft();
  qint16 source = 32767, copies = 1;
  NoBar bar;
  EXPECT_THROW(CrearCopiasProyecto(source, copies, bar), AppError);
  EXPECT_EQ(stored(), std::vector<int>{32767});
  EXPECT_EQ(counter(), 5);
}

}  // namespace
