/*
 * Checks how a stored project is copied under new numbers, and how saving a new project takes its
 * number. The fixture stores project 5, and copy() hands it to CrearCopiasProyecto, which reports
 * its steps to a RecordedProgress backed by a real progress bar. The last number used is kept in
 * the database as ultimolga, so the tests set it first and then compare it with the projects
 * stored. Across the failures tested, the counter must match the last project really saved, so
 * that no number is lost or used twice.
 */
#include "../editor/StoreFixture.h"
#include "records/windows/ProgressBarCopyProgress.h"
#include "store/CargarProyecto.h"
#include "store/ProjectCopies.h"
#include "store/ProjectSave.h"

#include <QProgressBar>

namespace {

// What the project list's bar receives, refusing what the bar refuses.
class RecordedProgress : public CopyProgress {
 public:
  RecordedProgress() : bar_(&bar) {}
  void setMaximum(int maximum) override {
    // Recorded before the bar sees it, so a maximum that the bar refuses still appears in maxima.
    maxima.push_back(maximum);
    bar_.setMaximum(maximum);
  }
  void setValue(int value) override {
    // Here the bar comes first: a refused value throws and is not recorded, so values holds just
    // the steps that were accepted.
    bar_.setValue(value);
    values.push_back(value);
  }
  // Declared before bar_ so that it is already built when the constructor passes on its address.
  QProgressBar bar;
  std::vector<int> maxima, values;

 private:
  ProgressBarCopyProgress bar_;
};

class CopyTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    DatosProyecto.nomtitular = "Fuente";
    DatosProyecto.maxvivendas = 3;
    // Of these three records the middle one is incomplete. A copy therefore holds two, and V2
    // moves up from position 2 to position 1.
    place(0, 5, 0, 10, "V0");
    place(1, 5, 1, 0, "incomplete");
    place(2, 5, 2, 12, "V2");
    runState.TotalContadores = 3;
    runState.projecteinterior = true;
    runState.CopiarProyecto = true;
    GrabarCabeceraProyecto(5);
    // The project now exists only in the database, so a copy has to load it from there. The flag
    // and the number are set after the reset so that it cannot undo them.
    resetProjectState();
    runState.CopiarProyecto = true;
    runState.IdVUV = 5;
  }
  void setCounter(int last) {
    db().execute("UPDATE NumProyectoVUV SET ultimolga=? WHERE Id=1", {last});
  }
  int counter() { return db().scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id=1").toInt(); }
  bool stored(int id) { return count("SELECT count(*) FROM DadesVUV WHERE idlga=?", {id}) == 1; }
  std::vector<int> numbers(int from, int to) {
    std::vector<int> out;
    for (int id = from; id <= to; ++id)
      if (stored(id)) out.push_back(id);
    return out;
  }
  void copy(int copies) {
    qint16 n = static_cast<qint16>(copies);
    CrearCopiasProyecto(runState.IdVUV, n, progress);
  }
  RecordedProgress progress;
};

TEST_F(CopyTest, CopiesTakeTheNextNumbersAndReportEachStep) {
  setCounter(120);
  copy(3);
  EXPECT_EQ(numbers(100, 200), (std::vector<int>{121, 122, 123}));
  EXPECT_EQ(counter(), 123);
  // Six steps come before the copies and one more follows for each copy, so three copies make 6 +
  // 3 = 9.
  EXPECT_EQ(progress.maxima, std::vector<int>{9});
  EXPECT_EQ(progress.values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(runState.IdVUV, 5);
  // Each copy holds the source, its complete records renumbered.
  EXPECT_EQ(db().scalar("SELECT nomtitular FROM DadesVUV WHERE idlga=122").toString(), "Fuente");
  EXPECT_EQ(db().scalar("SELECT projecteinterior FROM DadesVUV2 WHERE idlga=123").toInt(), 1);
  EXPECT_EQ(count("SELECT count(*) FROM Contador WHERE idlga=121"), 2);
  EXPECT_EQ(db().scalar("SELECT DescripcioV FROM Vivenda WHERE idlga=121 AND SubTipoContador=1")
                .toString(),
            "V2");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CopyTest, CopyCountsAtTheEdges) {
  struct Case {
    int copies;
    std::vector<int> maxima;
    std::vector<int> values;
    bool fails;
    int counterAfter;
  };
  // The maximum is the number of copies plus 6. Zero copies still run the six first steps; -1
  // gives a maximum of 5 and the run fails after step 5; -6 gives 0, which the bar refuses before
  // any step is reported.
  const Case cases[] = {
      {1, {7}, {1, 2, 3, 4, 5, 6, 7}, false, 11},
      {0, {6}, {1, 2, 3, 4, 5, 6}, false, 10},
      {-1, {5}, {1, 2, 3, 4, 5}, true, 10},
      {-6, {0}, {}, true, 10},
  };
  for (const Case& c : cases) {
    // The copies of the previous case are removed and the counter goes back to 10, so the
    // counter's rise equals the number of copies stored.
    db().execute("DELETE FROM DadesVUV WHERE idlga <> 5");
    setCounter(10);
    progress.maxima.clear();
    progress.values.clear();
    DatosProyecto.nomtitular = "untouched";
    bool failed = false;
    try {
      copy(c.copies);
    } catch (const AppError&) {
      failed = true;
    }
    EXPECT_EQ(failed, c.fails) << c.copies;
    EXPECT_EQ(progress.maxima, c.maxima) << c.copies;
    EXPECT_EQ(progress.values, c.values) << c.copies;
    EXPECT_EQ(counter(), c.counterAfter) << c.copies;
    EXPECT_EQ(numbers(6, 100).size(), std::size_t(c.counterAfter - 10)) << c.copies;
    // Refused before the reset: the project in memory is untouched.
    if (c.copies == -6) {
      EXPECT_EQ(DatosProyecto.nomtitular, "untouched");
    }
  }
}

TEST_F(CopyTest, AFailedCopyLeavesTheCopiesMadeAndTheCounterPastThem) {
  setCounter(120);
  // The trigger refuses the Vivenda rows of project 122 alone, so the first copy is stored and the
  // second fails partway.
  db().execute(
      "CREATE TRIGGER second_copy BEFORE INSERT ON Vivenda WHEN NEW.idlga = 122 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_THROW(copy(3), AppError);
  EXPECT_EQ(numbers(100, 200), std::vector<int>{121});
  // Nothing of the failed copy may remain, and the counter stays at 121 so that the next run can
  // take 122.
  EXPECT_EQ(count("SELECT count(*) FROM Contador WHERE idlga=122"), 0);
  EXPECT_EQ(counter(), 121);
  // Six first steps and the copy that succeeded make seven; the failed copy is not reported.
  EXPECT_EQ(progress.values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

  // The next run goes on from there and overwrites nothing.
  db().execute("DROP TRIGGER second_copy");
  // The edit marks copy 121, so that a later run writing over it would show.
  db().execute("UPDATE DadesVUV SET nomtitular='edited copy' WHERE idlga=121");
  copy(1);
  EXPECT_EQ(numbers(100, 200), (std::vector<int>{121, 122}));
  EXPECT_EQ(db().scalar("SELECT nomtitular FROM DadesVUV WHERE idlga=121").toString(),
            "edited copy");
}

TEST_F(CopyTest, ProjectNumbersStopAt32767) {
  // One number is left, since 32767 is the largest a qint16 can hold: the first copy takes it and
  // the second must fail.
  setCounter(32766);
  try {
    copy(2);
    ADD_FAILURE() << "no failure past 32767";
  } catch (const AppError& e) {
    EXPECT_TRUE(e.description().contains("32767"));
  }
  EXPECT_TRUE(stored(32767));
  EXPECT_EQ(counter(), 32767);

  progress.values.clear();
  EXPECT_THROW(copy(1), AppError);
  EXPECT_TRUE(progress.values.empty());  // stopped before the load

  // A new project is held to the same limit, and its refusal leaves neither a row nor a changed
  // counter.
  DatosProyecto.nomtitular = "new";
  EXPECT_THROW(saveAsNewProject(), AppError);
  EXPECT_EQ(counter(), 32767);
  EXPECT_EQ(count("SELECT count(*) FROM DadesVUV WHERE nomtitular='new'"), 0);
}

TEST_F(CopyTest, ANewProjectTakesTheNextNumberOnlyWhenItsSaveSucceeds) {
  setCounter(40);
  runState.CopiarProyecto = true;
  EXPECT_EQ(saveAsNewProject(), 41);
  EXPECT_EQ(counter(), 41);
  EXPECT_TRUE(stored(41));

  // The save now fails at its DadesVUV2 row; the DadesVUV row for 42 must not remain, and the
  // counter must not move.
  db().execute(
      "CREATE TRIGGER refuse BEFORE INSERT ON DadesVUV2 BEGIN SELECT RAISE(ABORT, 'no'); END");
  EXPECT_THROW(saveAsNewProject(), AppError);
  EXPECT_EQ(counter(), 41);
  EXPECT_FALSE(stored(42));
}

TEST_F(CopyTest, TheProjectListBarRefusesWhatItCannotShow) {
  QProgressBar bar;
  ProgressBarCopyProgress reports(&bar);
  // QProgressBar by itself takes a maximum of 0 as a busy display and ignores values out of range
  // without a word; ProgressBarCopyProgress turns both into an AppError.
  EXPECT_THROW(reports.setMaximum(0), AppError);
  reports.setMaximum(7);
  reports.setValue(7);
  EXPECT_EQ(bar.value(), 7);
  EXPECT_THROW(reports.setValue(8), AppError);
  EXPECT_THROW(reports.setValue(-1), AppError);
  EXPECT_EQ(bar.value(), 7);
}

}  // namespace
