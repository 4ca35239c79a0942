// Benchmark of the everyday operations, each paired with a bare baseline
// doing the same work: every repetition times the operation and its baseline
// back to back, alternating which goes first, and the verdict is the median
// of the pairs' ratios of the window thread's CPU time (the process's CPU
// time and the real time are printed beside it).  The operations: the
// user's save of a 54-meter project with its progress window, run in the
// event loop as the user's is (both with PRAGMA synchronous=OFF so that the
// disk hides nothing); its opening for editing (board and general data
// shown); the project list and the print dialog over 32,767 projects (opened
// and filled; the first keystroke on a freshly opened list and the keys typed
// after it, beside the in-memory search they run, bare); the signed document
// set (signed_set_benchmark.cpp); the window thread's longest block during
// a PDF run whose site map is a scanned A0 plan (site_map_run_benchmark.cpp,
// in real time against its goal); the start to the main window beside an
// empty Qt Widgets program showing one window (both as programs of their
// own, in CPU time), and the peak memory of a start that opens the 54-meter
// project.  Not a test: scripts/benchmark.sh runs it.
#include "documents/SampleProgramFolder.h"
#include "documents/windows/frmImprimir.h"
#include "editor/EditorWindows.h"
#include "editor/frmMain.h"
#include "editor/frmVuvInicial.h"
#include "frame/Connections.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/frmPorcent.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "records/TextSearch.h"
#include "records/windows/ProjectList.h"
#include "records/windows/frmModEli.h"
#include "store/CargarProyecto.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"

#include "benchmarks/PairedRun.h"
#include "benchmarks/SignedSetBenchmark.h"
#include "benchmarks/SiteMapRunBenchmark.h"
#include "benchmarks/StartupRun.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSample = 12;
constexpr int kProjects = 32767;

const char* const kProjectTables[] = {"DadesVUV",        "DadesVUV2", "Contador",
                                      "ServeisComuns",   "Parking",   "LocalComercial",
                                      "LocalIndustrial", "Vivenda"};

// A plain SQLite connection to the local database.
class Bare {
 public:
  Bare() {
    const QByteArray path = ConexionLocal().databasePath().toUtf8();
    sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Bare() { sqlite3_close(db_); }
  Bare(const Bare&) = delete;
  Bare& operator=(const Bare&) = delete;

  void exec(const std::string& sql) { sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
    return statement;
  }
  // Steps through every row, reading every column as text; returns the rows.
  int readAll(sqlite3_stmt* statement) {
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(statement); ++c)
        benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
      ++rows;
    }
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The rows of the sample project, table by table, as stored.
struct StoredRows {
  std::string table;
  std::vector<std::vector<sqlite3_value*>> rows;
};

std::vector<StoredRows> readProject(Bare& bare) {
  std::vector<StoredRows> all;
  for (const char* table : kProjectTables) {
    StoredRows stored{table, {}};
    sqlite3_stmt* s =
        bare.prepare("SELECT * FROM " + stored.table + " WHERE idlga=" + std::to_string(kSample));
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::vector<sqlite3_value*> row;
      for (int c = 0; c < sqlite3_column_count(s); ++c)
        row.push_back(sqlite3_value_dup(sqlite3_column_value(s, c)));
      stored.rows.push_back(std::move(row));
    }
    sqlite3_finalize(s);
    all.push_back(std::move(stored));
  }
  return all;
}

// The columns of a table, in order.
std::vector<std::string> columnsOf(Bare& bare, const std::string& table) {
  std::vector<std::string> columns;
  sqlite3_stmt* s = bare.prepare("PRAGMA table_info(" + table + ")");
  while (sqlite3_step(s) == SQLITE_ROW)
    columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
  sqlite3_finalize(s);
  return columns;
}

// An insert copying the sample project's row of `table` under the number ?1,
// every column as the sample has it but those given (bound from ?2 on).
sqlite3_stmt* copyOfSampleRow(Bare& bare, const std::string& table,
                              const std::vector<std::string>& given) {
  std::string names, values;
  for (const std::string& column : columnsOf(bare, table)) {
    names += (names.empty() ? "\"" : ", \"") + column + "\"";
    std::string value = "\"" + column + "\"";
    if (column == "idlga") value = "?1";
    for (std::size_t g = 0; g < given.size(); ++g)
      if (column == given[g]) value = "?" + std::to_string(g + 2);
    values += (values.empty() ? "" : ", ") + value;
  }
  return bare.prepare("INSERT INTO " + table + " (" + names + ") SELECT " + values + " FROM " +
                      table + " WHERE idlga=" + std::to_string(kSample) + " LIMIT 1");
}

// A program folder holding 32,767 projects: the sample and copies of its
// general data (every column of both tables filled as a saved project has
// them) with owners of a few names, their own labels and both kinds.
class ManyProjects {
 public:
  ManyProjects() : sample_(kSample) {
    if (!sample_.ok()) return;
    const char* const owners[] = {"MUÑOZ GARCÍA, JOSÉ", "Comunidad de Propietarios Mar Blava",
                                  "Ramón Gaya",         "Gabriel Pons",
                                  "100% Renovables SL", "Instal·lacions Pérez"};
    Bare bare;
    bare.exec("BEGIN");
    sqlite3_stmt* first = copyOfSampleRow(bare, "DadesVUV", {"nomtitular"});
    sqlite3_stmt* second = copyOfSampleRow(bare, "DadesVUV2", {"etiquetalga", "projecteinterior"});
    for (int n = 1; n <= kProjects; ++n) {
      if (n == kSample) continue;
      const std::string owner = std::string(owners[n % 6]) + " " + std::to_string(n);
      const std::string label = "Obra " + std::to_string(n);
      sqlite3_bind_int(first, 1, n);
      sqlite3_bind_text(first, 2, owner.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(first);
      sqlite3_reset(first);
      sqlite3_bind_int(second, 1, n);
      sqlite3_bind_text(second, 2, label.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(second, 3, n % 2);
      sqlite3_step(second);
      sqlite3_reset(second);
    }
    sqlite3_finalize(first);
    sqlite3_finalize(second);
    bare.exec("COMMIT");
    sqlite3_stmt* count = bare.prepare("SELECT COUNT(*) FROM DadesVUV");
    sqlite3_step(count);
    complete_ = sqlite3_column_int(count, 0) == kProjects;
    sqlite3_finalize(count);
  }
  bool ok() const { return sample_.ok() && complete_; }
  QString failure() const {
    return sample_.ok() ? QStringLiteral("the projects were not all stored") : sample_.failure();
  }

 private:
  SampleProgramFolder sample_;
  bool complete_ = false;
};

const char* const kListQuery =
    "SELECT DadesVUV.idlga, DadesVUV2.projecteinterior, DadesVUV2.etiquetalga, "
    "DadesVUV.nomtitular, DadesVUV2.direccioemp, DadesVUV2.numemp, DadesVUV2.pisemp, "
    "DadesVUV2.portaemp, DadesVUV2.poblacioemp FROM DadesVUV LEFT JOIN DadesVUV2 "
    "ON DadesVUV.idlga = DadesVUV2.idlga ";
const char* const kListOrder = " ORDER BY DadesVUV.idlga, DadesVUV2.etiquetalga";

// The lines printed under the pairs: the signed files' size, the memory.
std::string& sizeLine() {
  static std::string line;
  return line;
}
std::string& memoryLine() {
  static std::string line;
  return line;
}
std::vector<std::string>& keystrokeLines() {
  static std::vector<std::string> lines;
  return lines;
}
std::string& siteMapLine() {
  static std::string line;
  return line;
}

int repeats() {
  const int n = qEnvironmentVariableIntValue("VELMORA_BENCH_REPEATS");
  return n > 0 ? n : 5;
}

// The least thread CPU time of one side in a pair: a faster side is run
// again as many times as it takes.
constexpr double kLeastMs = 300;

// The rows of the sample project, to be written again bare.
class BareSave {
 public:
  BareSave() : project_(readProject(bare_)) { bare_.exec("PRAGMA synchronous=OFF"); }
  ~BareSave() {
    for (const StoredRows& t : project_)
      for (const auto& row : t.rows)
        for (sqlite3_value* v : row) sqlite3_value_free(v);
  }
  BareSave(const BareSave&) = delete;
  BareSave& operator=(const BareSave&) = delete;

  // The same rows deleted and inserted again in one transaction, one
  // prepared insert per table.
  void run() {
    bare_.exec("BEGIN");
    for (const StoredRows& t : project_) {
      bare_.exec("DELETE FROM " + t.table + " WHERE idlga=" + std::to_string(kSample));
      if (t.rows.empty()) continue;
      std::string marks = "?";
      for (std::size_t c = 1; c < t.rows[0].size(); ++c) marks += ",?";
      sqlite3_stmt* insert = bare_.prepare("INSERT INTO " + t.table + " VALUES (" + marks + ")");
      for (const auto& row : t.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) sqlite3_bind_value(insert, int(c) + 1, row[c]);
        sqlite3_step(insert);
        sqlite3_reset(insert);
      }
      sqlite3_finalize(insert);
    }
    bare_.exec("COMMIT");
  }

 private:
  Bare bare_;
  std::vector<StoredRows> project_;
};

// The user's save runs in a window event, under the program's event loop,
// which then draws what the save left to draw: so it runs here.
void saveInTheEventLoop() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&loop] {
    GrabarCabeceraProyecto(kSample, &progressWindow());
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
  });
  loop.exec();
}

void unloadEditorWindows() {
  FormInstance<frmVuvInicial>::unload();
  FormInstance<frmMain>::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every row of the project read, bare.
void readProjectBare(Bare& bare) {
  for (const char* table : kProjectTables) {
    sqlite3_stmt* s = bare.prepare(std::string("SELECT * FROM ") + table +
                                   " WHERE idlga=" + std::to_string(kSample));
    bare.readAll(s);
    sqlite3_finalize(s);
  }
}

void sampleProjectPairs(std::vector<std::pair<PairResult, double>>& results) {
  const bool save = wanted("save"), open = wanted("open");
  if (!save && !open) return;
  SampleProgramFolder sample(kSample);
  if (!sample.ok()) {
    std::printf("sample project: %s\n", qPrintable(sample.failure()));
    return;
  }
  ConexionLocal().execute(QStringLiteral("PRAGMA synchronous=OFF"));
  runState.CopiarProyecto = false;  // the user's save: its progress window shown
  if (save) {
    BareSave bare;
    results.emplace_back(
        runPair("save with progress window, 54 meters", timedBetween(saveInTheEventLoop),
                timedBetween([&] { bare.run(); }), repeats(), kLeastMs),
        2.0);
  }
  if (open) {
    Bare bare;
    results.emplace_back(runPair("open for editing, 54 meters",
                                 timedBetween(
                                     [] {
                                       qint16 id = kSample;
                                       CargarProyecto(id, nullptr);
                                       showFrmMain();
                                       showFrmVuvInicial();
                                       QCoreApplication::processEvents();
                                     },
                                     {}, unloadEditorWindows),
                                 timedBetween([&] { readProjectBare(bare); }), repeats(), kLeastMs),
                         12.0);
  }
}

template <class Window>
Window& openListWindow() {
  Window& window = FormInstance<Window>::get();
  window.show();
  QCoreApplication::processEvents();
  return window;
}

template <class Window>
void closeListWindow() {
  FormInstance<Window>::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class Window>
QLineEdit* searchBox() {
  return FormInstance<Window>::get().template findChild<QLineEdit*>(QStringLiteral("txtBusqueda"));
}

// What a user types after the first key and then takes back, one keystroke
// at a time.
const QString kFirstKey = QStringLiteral("m");
const QString kLaterKeys[] = {QStringLiteral("mu"), QStringLiteral("muñ"), QStringLiteral("mu"),
                              QStringLiteral("m"), QString()};

void type(QLineEdit* search, const QString& text) {
  search->setText(text);
  QCoreApplication::processEvents();
}

// The owners' names of every project, as the list's query gives them.
std::vector<QString> ownerNames() {
  Bare bare;
  std::vector<QString> owners;
  sqlite3_stmt* s = bare.prepare(std::string(kListQuery) + kListOrder);
  while (sqlite3_step(s) == SQLITE_ROW)
    owners.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)),
                                       sqlite3_column_bytes(s, 3)));
  sqlite3_finalize(s);
  return owners;
}

// The in-memory search of one key over folded names, bare.
void searchBare(const std::vector<QString>& folded, const QString& key) {
  const QString typed = foldedForSearch(key);
  std::vector<int> shown;
  shown.reserve(folded.size());
  if (typed.isEmpty()) {
    for (std::size_t i = 0; i < folded.size(); ++i) shown.push_back(int(i));
  } else {
    for (std::size_t i = 0; i < folded.size(); ++i)
      if (folded[i].contains(typed)) shown.push_back(int(i));
  }
  benchmark::DoNotOptimize(shown.data());
}

// The worst single keystroke over the list, each timed alone: the first on
// a freshly opened list and each one typed after it, in every repetition.
// The goal holds the real time, what the user waits for.
template <class Window>
std::string worstKeystrokeLine(const std::string& name) {
  double worstReal = 0, worstThread = 0;
  for (int r = 0; r < repeats(); ++r) {
    openListWindow<Window>();
    std::vector<QString> keys{kFirstKey};
    keys.insert(keys.end(), std::begin(kLaterKeys), std::end(kLaterKeys));
    for (const QString& key : keys) {
      Stopwatch watch;
      watch.start();
      type(searchBox<Window>(), key);
      const Timing t = watch.stop();
      worstReal = std::max(worstReal, t.realMs);
      worstThread = std::max(worstThread, t.threadMs);
    }
    closeListWindow<Window>();
  }
  char line[200];
  std::snprintf(line, sizeof line, "%-40s %9.2f ms  (window thread CPU %.2f ms)  goal <= 50 ms  %s",
                (name + " worst keystroke, 32767").c_str(), worstReal, worstThread,
                worstReal <= 50 ? "WITHIN" : "OVER");
  return line;
}

template <class Window>
void listPairs(const char* list, std::vector<std::pair<PairResult, double>>& results,
               const std::vector<QString>& owners, const std::vector<QString>& folded) {
  const std::string name(list);
  if (wanted(name + " opened")) {
    Bare bare;
    results.emplace_back(
        runPair(name + " opened, 32767",
                timedBetween([] { openListWindow<Window>(); }, {}, closeListWindow<Window>),
                timedBetween([&] {
                  sqlite3_stmt* s = bare.prepare(std::string(kListQuery) + kListOrder);
                  bare.readAll(s);
                  sqlite3_finalize(s);
                }),
                repeats(), kLeastMs),
        1.3);
  }
  if (wanted(name + " keystroke")) {
    // The first key on a freshly opened list folds the owners' names; the
    // bare side folds them too.
    results.emplace_back(
        runPair(name + " first keystroke, 32767",
                timedBetween([] { type(searchBox<Window>(), kFirstKey); },
                             [] { openListWindow<Window>(); }, closeListWindow<Window>),
                timedBetween([&] {
                  std::vector<QString> names;
                  names.reserve(owners.size());
                  for (const QString& owner : owners) names.push_back(foldedForSearch(owner));
                  searchBare(names, kFirstKey);
                }),
                repeats(), kLeastMs),
        0);
    results.emplace_back(runPair(name + " later keystrokes, 32767",
                                 timedBetween(
                                     [] {
                                       for (const QString& key : kLaterKeys)
                                         type(searchBox<Window>(), key);
                                     },
                                     [] {
                                       openListWindow<Window>();
                                       type(searchBox<Window>(), kFirstKey);
                                     },
                                     closeListWindow<Window>),
                                 timedBetween([&] {
                                   for (const QString& key : kLaterKeys) searchBare(folded, key);
                                 }),
                                 repeats(), kLeastMs),
                         0);
    keystrokeLines().push_back(worstKeystrokeLine<Window>(name));
  }
}

void manyProjectPairs(std::vector<std::pair<PairResult, double>>& results) {
  if (!wanted("project list") && !wanted("print dialog")) return;
  ManyProjects projects;
  if (!projects.ok()) {
    std::printf("32767 projects: %s\n", qPrintable(projects.failure()));
    return;
  }
  const std::vector<QString> owners = ownerNames();
  std::vector<QString> folded;
  for (const QString& owner : owners) folded.push_back(foldedForSearch(owner));
  listPairs<frmModEli>("project list", results, owners, folded);
  listPairs<frmImprimir>("print dialog", results, owners, folded);
}

void signedSetLines(std::vector<std::pair<PairResult, double>>& results) {
  if (!wanted("signed set")) return;
  const SignedSetResult r = runSignedSetPair(repeats());
  if (!r.failure.isEmpty()) std::printf("signed set: %s\n", qPrintable(r.failure));
  results.emplace_back(r.pair, 1.5);
  if (r.files == 0) return;
  char line[200];
  std::snprintf(line, sizeof line,
                "%-40s %9.0f KB  largest of %d files (%.0f KB in all)  goal <= 150 KB  %s",
                "signed set, each signed file", r.largestKB, r.files, r.totalKB,
                r.largestKB <= 150 ? "WITHIN" : "OVER");
  sizeLine() = line;
}

// The start to the main window beside an empty Qt Widgets program showing
// one window, both started as programs, in CPU time (their own and that of
// the programs they wait for; each side of a pair the mean of as many starts
// as take 1.5 s, a single start varying too much); the peak memory of a
// start that then opens the 54-meter project for editing.
void startupLines(std::vector<std::pair<PairResult, double>>& results) {
  if (!wanted("start")) return;
  std::unique_ptr<ProbeFolder> folder;
  {
    SampleProgramFolder sample(kSample);
    if (!sample.ok()) {
      std::printf("start-up: %s\n", qPrintable(sample.failure()));
      return;
    }
    folder = std::make_unique<ProbeFolder>([](const QString& path) {
      Bare bare;
      bare.exec("VACUUM INTO '" + path.toStdString() + "'");
      return QFileInfo(path).size() > 0;
    });
  }
  if (!folder->ok()) {
    std::printf("start-up: %s\n", qPrintable(folder->failure()));
    return;
  }
  bool failed = false;
  auto start = [&](const ProbeFolder::Run& run) {
    failed |= !run.ok;
    return run.timing;
  };
  results.emplace_back(runPair(
                           "start to the main window", [&] { return start(folder->probe()); },
                           [&] { return start(folder->emptyProgram()); }, repeats(), 1500),
                       2.5);
  if (failed) std::printf("start-up: a start did not end as it should\n");
  std::vector<double> opened, empty;
  for (int r = 0; r < std::min(3, repeats()); ++r) {
    const ProbeFolder::Run run =
        folder->probe({QStringLiteral("--open"), QString::number(kSample)});
    if (run.ok) opened.push_back(double(run.peakKb));
    const ProbeFolder::Run bare = folder->emptyProgram();
    if (bare.ok) empty.push_back(double(bare.peakKb));
  }
  char line[200];
  if (opened.empty()) {
    std::snprintf(line, sizeof line, "%-40s not run", "peak memory, 54 meters open");
  } else {
    std::snprintf(line, sizeof line, "%-40s %9.1f MiB  empty Qt program %.1f MiB  (no goal)",
                  "peak memory, 54 meters open", median(opened) / 1024.0, median(empty) / 1024.0);
  }
  memoryLine() = line;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  installFailureBoxes();
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg.rfind("--filter=", 0) == 0) setFilter(arg.substr(9));
  }
  std::vector<std::pair<PairResult, double>> results;
  startupLines(results);
  sampleProjectPairs(results);
  manyProjectPairs(results);
  signedSetLines(results);
  if (wanted("site map")) siteMapLine() = longestBlockLine(repeats());
  std::printf(
      "\nSummary (%d pairs each: operation and baseline timed back to back, alternating which "
      "goes first; medians of the pairs' ratios of the window thread's CPU time, [lowest-highest "
      "pair], the process's CPU time and the real time beside):\n",
      repeats());
  for (const auto& [result, goal] : results) printPair(result, goal);
  if (!sizeLine().empty()) std::printf("%s\n", sizeLine().c_str());
  for (const std::string& line : keystrokeLines()) std::printf("%s\n", line.c_str());
  if (!siteMapLine().empty()) std::printf("%s\n", siteMapLine().c_str());
  if (!memoryLine().empty()) std::printf("%s\n", memoryLine().c_str());
  return 0;
}
