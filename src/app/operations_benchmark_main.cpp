// Benchmark of the everyday operations, each beside a bare baseline doing
// the same work in the same run: the user's save of a 54-meter project with
// its progress window (CPU time, both with PRAGMA synchronous=OFF so that the
// disk hides nothing), its opening for editing (board and general data
// shown), the project list and the print dialog over 32,767 projects filled
// as the program fills them (opened and filled; each search keystroke beside
// the in-memory search it runs, bare); the signed document set
// (signed_set_benchmark.cpp).  Not a test: scripts/benchmark.sh runs it.
// The last lines judge each operation by the ratio of its CPU time to its
// baseline's (the real times' ratio is shown beside it), which holds on a
// quiet and on a loaded machine alike.
#include "documents/SampleProgramFolder.h"
#include "documents/windows/frmImprimir.h"
#include "editor/EditorWindows.h"
#include "editor/frmMain.h"
#include "editor/frmVuvInicial.h"
#include "frame/AppState.h"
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

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QLineEdit>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <map>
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

void SaveProject54Meters(benchmark::State& state) {
  SampleProgramFolder sample(kSample);
  if (!sample.ok()) {
    state.SkipWithError(qPrintable(sample.failure()));
    return;
  }
  ConexionLocal().execute(QStringLiteral("PRAGMA synchronous=OFF"));
  runState.CopiarProyecto = false;  // the user's save: its progress window shown
  for (auto _ : state) GrabarCabeceraProyecto(kSample, &progressWindow());
}
BENCHMARK(SaveProject54Meters)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same rows deleted and inserted again in one transaction, one prepared
// insert per table.
void SaveProject54MetersBare(benchmark::State& state) {
  SampleProgramFolder sample(kSample);
  if (!sample.ok()) {
    state.SkipWithError(qPrintable(sample.failure()));
    return;
  }
  Bare bare;
  bare.exec("PRAGMA synchronous=OFF");
  const std::vector<StoredRows> project = readProject(bare);
  std::size_t rows = 0;
  for (const StoredRows& t : project) rows += t.rows.size();
  state.counters["rows"] = double(rows);
  for (auto _ : state) {
    bare.exec("BEGIN");
    for (const StoredRows& t : project) {
      bare.exec("DELETE FROM " + t.table + " WHERE idlga=" + std::to_string(kSample));
      if (t.rows.empty()) continue;
      std::string marks = "?";
      for (std::size_t c = 1; c < t.rows[0].size(); ++c) marks += ",?";
      sqlite3_stmt* insert = bare.prepare("INSERT INTO " + t.table + " VALUES (" + marks + ")");
      for (const auto& row : t.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) sqlite3_bind_value(insert, int(c) + 1, row[c]);
        sqlite3_step(insert);
        sqlite3_reset(insert);
      }
      sqlite3_finalize(insert);
    }
    bare.exec("COMMIT");
  }
  for (const StoredRows& t : project)
    for (const auto& row : t.rows)
      for (sqlite3_value* v : row) sqlite3_value_free(v);
}
BENCHMARK(SaveProject54MetersBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void unloadEditor() {
  FormInstance<frmVuvInicial>::unload();
  FormInstance<frmMain>::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Loading the stored project and showing its general data and its board.
void OpenForEditing54Meters(benchmark::State& state) {
  SampleProgramFolder sample(kSample);
  if (!sample.ok()) {
    state.SkipWithError(qPrintable(sample.failure()));
    return;
  }
  for (auto _ : state) {
    qint16 id = kSample;
    CargarProyecto(id, nullptr);
    showFrmMain();
    showFrmVuvInicial();
    QCoreApplication::processEvents();
    state.PauseTiming();
    unloadEditor();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenForEditing54Meters)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every row of the project read.
void OpenForEditing54MetersBare(benchmark::State& state) {
  SampleProgramFolder sample(kSample);
  if (!sample.ok()) {
    state.SkipWithError(qPrintable(sample.failure()));
    return;
  }
  Bare bare;
  for (auto _ : state) {
    for (const char* table : kProjectTables) {
      sqlite3_stmt* s = bare.prepare(std::string("SELECT * FROM ") + table +
                                     " WHERE idlga=" + std::to_string(kSample));
      bare.readAll(s);
      sqlite3_finalize(s);
    }
  }
}
BENCHMARK(OpenForEditing54MetersBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

// What a user types and then takes back, one keystroke at a time: each key
// is timed on its own, typed after the one before it (the first after an
// empty search).
const QString kKeystrokes[] = {QStringLiteral("m"),  QStringLiteral("mu"), QStringLiteral("muñ"),
                               QStringLiteral("mu"), QStringLiteral("m"),  QString()};
constexpr int kKeys = int(std::size(kKeystrokes));
const QString& keyBefore(int k) {
  static const QString none;
  return k == 0 ? none : kKeystrokes[k - 1];
}

template <class Window>
void openListWindow(Window*& window) {
  window = &FormInstance<Window>::get();
  window->show();
  QCoreApplication::processEvents();
}

template <class Window>
void closeListWindow() {
  FormInstance<Window>::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class Window>
void ListOpened(benchmark::State& state) {
  ManyProjects projects;
  if (!projects.ok()) {
    state.SkipWithError(qPrintable(projects.failure()));
    return;
  }
  for (auto _ : state) {
    Window* window = nullptr;
    openListWindow(window);
    state.PauseTiming();
    state.counters["rows"] =
        shownRowCount(window->template findChild<QTreeView*>(QStringLiteral("ListView1")));
    closeListWindow<Window>();
    state.ResumeTiming();
  }
}

template <class Window>
void ListKeystroke(benchmark::State& state, int k) {
  ManyProjects projects;
  if (!projects.ok()) {
    state.SkipWithError(qPrintable(projects.failure()));
    return;
  }
  Window* window = nullptr;
  openListWindow(window);
  auto* search = window->template findChild<QLineEdit*>(QStringLiteral("txtBusqueda"));
  for (auto _ : state) {
    state.PauseTiming();
    search->setText(keyBefore(k));
    QCoreApplication::processEvents();
    state.ResumeTiming();
    search->setText(kKeystrokes[k]);
    QCoreApplication::processEvents();
  }
  closeListWindow<Window>();
}

void ProjectListOpened32767(benchmark::State& state) { ListOpened<frmModEli>(state); }
void PrintDialogOpened32767(benchmark::State& state) { ListOpened<frmImprimir>(state); }
BENCHMARK(ProjectListOpened32767)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PrintDialogOpened32767)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The list's query run bare, every row read.
void ProjectListOpened32767Bare(benchmark::State& state) {
  ManyProjects projects;
  if (!projects.ok()) {
    state.SkipWithError(qPrintable(projects.failure()));
    return;
  }
  Bare bare;
  for (auto _ : state) {
    sqlite3_stmt* s = bare.prepare(std::string(kListQuery) + kListOrder);
    state.counters["rows"] = bare.readAll(s);
    sqlite3_finalize(s);
  }
}
BENCHMARK(ProjectListOpened32767Bare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A keystroke as the program now runs it, bare: the owners' names of every
// project folded once (as the list keeps them), then the typed text folded
// and looked for in each name, the rows that hold it collected.
void ProjectListKeystroke32767Bare(benchmark::State& state, int k) {
  ManyProjects projects;
  if (!projects.ok()) {
    state.SkipWithError(qPrintable(projects.failure()));
    return;
  }
  Bare bare;
  std::vector<QString> owners;
  sqlite3_stmt* s = bare.prepare(std::string(kListQuery) + kListOrder);
  while (sqlite3_step(s) == SQLITE_ROW)
    owners.push_back(foldedForSearch(QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(s, 3)), sqlite3_column_bytes(s, 3))));
  sqlite3_finalize(s);
  for (auto _ : state) {
    const QString typed = foldedForSearch(kKeystrokes[k]);
    std::vector<int> shown;
    shown.reserve(owners.size());
    for (std::size_t i = 0; i < owners.size(); ++i)
      if (owners[i].contains(typed)) shown.push_back(int(i));
    benchmark::DoNotOptimize(shown.data());
  }
}

std::string keyName(const char* operation, int k) {
  return std::string(operation) + "/key" + std::to_string(k);
}

// One benchmark per key, for each list and for the bare search.
void registerKeystrokes() {
  for (int k = 0; k < kKeys; ++k) {
    benchmark::RegisterBenchmark(keyName("ProjectListKeystroke32767", k).c_str(),
                                 [k](benchmark::State& s) { ListKeystroke<frmModEli>(s, k); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark(keyName("PrintDialogKeystroke32767", k).c_str(),
                                 [k](benchmark::State& s) { ListKeystroke<frmImprimir>(s, k); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark(keyName("ProjectListKeystroke32767Bare", k).c_str(),
                                 [k](benchmark::State& s) { ProjectListKeystroke32767Bare(s, k); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
  }
}

// Keeps each benchmark's real and CPU times and counters (the medians when
// repeated) for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    double realMs = -1;
    double cpuMs = -1;
    std::map<std::string, double> counters;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
      Figures figures;
      figures.realMs = run.GetAdjustedRealTime() * 1000.0 / unit;
      figures.cpuMs = run.GetAdjustedCPUTime() * 1000.0 / unit;
      for (const auto& [name, counter] : run.counters) figures.counters[name] = counter.value;
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = figures;
      } else {
        last_[name] = figures;
      }
    }
  }
  // The figures of a benchmark that ran (nullptr when it did not).
  const Figures* figures(const std::string& name) const {
    if (const auto m = medians_.find(name); m != medians_.end()) return &m->second;
    if (const auto l = last_.find(name); l != last_.end()) return &l->second;
    return nullptr;
  }

 private:
  std::map<std::string, Figures> medians_, last_;
};

std::string ratioText(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fx", ratio);
  return text;
}

// One operation against its baseline: both CPU times (of the thread that
// runs them: the window thread), the ratio and, when the operation has a
// goal, whether the ratio is within it; the ratio of the real times beside
// it.  The verdict is taken in CPU time: on a loaded machine the real time
// also counts the waits for a processor, which fall unevenly on the
// operation and on its baseline.
void ratioLine(const SummaryReporter& r, const char* operation, const std::string& name,
               const std::string& bare, double goal) {
  const SummaryReporter::Figures* t = r.figures(name);
  const SummaryReporter::Figures* b = r.figures(bare);
  if (t == nullptr || b == nullptr || b->cpuMs <= 0 || b->realMs <= 0) {
    std::printf("%-36s not run\n", operation);
    return;
  }
  const double ratio = t->cpuMs / b->cpuMs;
  std::printf("%-36s %9.2f ms  bare %8.2f ms  CPU ratio %7s  (real %7s)", operation, t->cpuMs,
              b->cpuMs, ratioText(ratio).c_str(), ratioText(t->realMs / b->realMs).c_str());
  if (goal > 0)
    std::printf("  goal <= %-6s %s\n", ratioText(goal).c_str(), ratio <= goal ? "WITHIN" : "OVER");
  else
    std::printf("  (no goal)\n");
}

// Each keystroke against the bare search of the same key: the median key and
// the slowest one.
void keystrokeLines(const SummaryReporter& r, const char* operation, const char* name) {
  struct Key {
    int k;
    double ms, bareMs;
  };
  std::vector<Key> keys;
  for (int k = 0; k < kKeys; ++k) {
    const auto* t = r.figures(keyName(name, k));
    const auto* b = r.figures(keyName("ProjectListKeystroke32767Bare", k));
    if (t && b && b->cpuMs > 0) keys.push_back({k, t->cpuMs, b->cpuMs});
  }
  if (keys.empty()) {
    std::printf("%-36s not run\n", operation);
    return;
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.ms < b.ms; });
  auto line = [&](const char* which, const Key& key) {
    const QString typed = kKeystrokes[key.k];
    std::printf("%-36s %9.2f ms  bare %8.2f ms  CPU ratio %7s  %s key \"%s\" (no goal)\n",
                operation, key.ms, key.bareMs, ratioText(key.ms / key.bareMs).c_str(), which,
                typed.toUtf8().constData());
  };
  line("median", keys[keys.size() / 2]);
  line("slowest", keys.back());
}

// The signed set's time against its bare baseline, and its largest signed
// file against the size goal.
void signedSetLines(const SummaryReporter& r) {
  ratioLine(r, "signed set, 54 meters", "SignedSet54Meters", "SignedSet54MetersBare", 0);
  const SummaryReporter::Figures* t = r.figures("SignedSet54Meters");
  if (t == nullptr || !t->counters.count("largestKB")) return;
  const double largest = t->counters.at("largestKB");
  std::printf("%-36s %9.0f KB  largest of %.0f files (%.0f KB in all)  goal <= 150 KB  %s\n",
              "signed set, each signed file", largest, t->counters.at("files"),
              t->counters.at("totalKB"), largest <= 150 ? "WITHIN" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registerKeystrokes();
  installFailureBoxes();
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf(
      "\nSummary (medians when repeated; each operation against its baseline run in the "
      "same process, in CPU time):\n");
  ratioLine(reporter, "save with progress window, 54 meters", "SaveProject54Meters",
            "SaveProject54MetersBare", 2.0);
  ratioLine(reporter, "open for editing, 54 meters", "OpenForEditing54Meters",
            "OpenForEditing54MetersBare", 12.0);
  ratioLine(reporter, "project list opened, 32767", "ProjectListOpened32767",
            "ProjectListOpened32767Bare", 1.3);
  ratioLine(reporter, "print dialog opened, 32767", "PrintDialogOpened32767",
            "ProjectListOpened32767Bare", 1.3);
  keystrokeLines(reporter, "project list keystroke, 32767", "ProjectListKeystroke32767");
  keystrokeLines(reporter, "print dialog keystroke, 32767", "PrintDialogKeystroke32767");
  signedSetLines(reporter);
  benchmark::Shutdown();
  return 0;
}
