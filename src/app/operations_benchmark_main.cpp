// Benchmark of the everyday operations, each beside a bare SQLite baseline
// doing the same database work: the save of a 54-meter project, its opening
// for editing (board and general data shown), and the project list and the
// print dialog over 32,767 stored projects (opened and filled, and one
// search keystroke); the signed document set (signed_set_benchmark.cpp).
// Not a test: scripts/benchmark.sh runs it.  The last
// lines give each operation's ratio and whether it is within its goal.
#include "documents/SampleProgramFolder.h"
#include "documents/windows/frmImprimir.h"
#include "editor/EditorWindows.h"
#include "editor/frmMain.h"
#include "editor/frmVuvInicial.h"
#include "frame/AppState.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "records/windows/ProjectList.h"
#include "records/windows/frmModEli.h"
#include "store/CargarProyecto.h"
#include "store/DatosProyecto.h"
#include "store/GrabarProyecto.h"
#include "frame/windows/MessageBox.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QLineEdit>
#include <QTreeView>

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
  Estado.CopiarProyecto = true;  // no progress window
  for (auto _ : state) GrabarCabeceraProyecto(kSample);
  Estado.CopiarProyecto = false;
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
    MostrarFrmMain();
    MostrarFrmVuvInicial();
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

// A program folder holding 32,767 projects (the sample and plain ones with
// owners of a few names).
class ManyProjects {
 public:
  ManyProjects() : sample_(kSample) {
    if (!sample_.ok()) return;
    const char* const owners[] = {"MUÑOZ GARCÍA, JOSÉ", "Comunidad de Propietarios Mar Blava",
                                  "Ramón Gaya",         "Gabriel Pons",
                                  "100% Renovables SL", "Instal·lacions Pérez"};
    Bare bare;
    bare.exec("BEGIN");
    sqlite3_stmt* first = bare.prepare("INSERT INTO DadesVUV (idlga, nomtitular) VALUES (?, ?)");
    sqlite3_stmt* second = bare.prepare(
        "INSERT INTO DadesVUV2 (idlga, projecteinterior, etiquetalga, direccioemp, numemp, "
        "pisemp, portaemp, poblacioemp) VALUES (?, ?, ?, 'Major', '12', '', '', 'Reus')");
    for (int n = 1; n <= kProjects; ++n) {
      if (n == kSample) continue;
      const std::string owner = std::string(owners[n % 6]) + " " + std::to_string(n);
      const std::string label = "Obra " + std::to_string(n);
      sqlite3_bind_int(first, 1, n);
      sqlite3_bind_text(first, 2, owner.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(first);
      sqlite3_reset(first);
      sqlite3_bind_int(second, 1, n);
      sqlite3_bind_int(second, 2, n % 2);
      sqlite3_bind_text(second, 3, label.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(second);
      sqlite3_reset(second);
    }
    sqlite3_finalize(first);
    sqlite3_finalize(second);
    bare.exec("COMMIT");
  }
  bool ok() const { return sample_.ok(); }
  QString failure() const { return sample_.failure(); }

 private:
  SampleProgramFolder sample_;
};

const char* const kListQuery =
    "SELECT DadesVUV.idlga, DadesVUV2.projecteinterior, DadesVUV2.etiquetalga, "
    "DadesVUV.nomtitular, DadesVUV2.direccioemp, DadesVUV2.numemp, DadesVUV2.pisemp, "
    "DadesVUV2.portaemp, DadesVUV2.poblacioemp FROM DadesVUV LEFT JOIN DadesVUV2 "
    "ON DadesVUV.idlga = DadesVUV2.idlga ";
const char* const kListOrder = " ORDER BY DadesVUV.idlga, DadesVUV2.etiquetalga";

// What a user types and then takes back, one keystroke at a time.
const QString kKeystrokes[] = {QStringLiteral("m"),  QStringLiteral("mu"), QStringLiteral("muñ"),
                               QStringLiteral("mu"), QStringLiteral("m"),  QString()};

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
        filasMostradas(window->template findChild<QTreeView*>(QStringLiteral("ListView1")));
    closeListWindow<Window>();
    state.ResumeTiming();
  }
}

template <class Window>
void ListKeystroke(benchmark::State& state) {
  ManyProjects projects;
  if (!projects.ok()) {
    state.SkipWithError(qPrintable(projects.failure()));
    return;
  }
  Window* window = nullptr;
  openListWindow(window);
  auto* search = window->template findChild<QLineEdit*>(QStringLiteral("txtBusqueda"));
  std::size_t k = 0;
  for (auto _ : state) {
    search->setText(kKeystrokes[k++ % std::size(kKeystrokes)]);
    QCoreApplication::processEvents();
  }
  closeListWindow<Window>();
}

void ProjectListOpened32767(benchmark::State& state) { ListOpened<frmModEli>(state); }
void ProjectListKeystroke32767(benchmark::State& state) { ListKeystroke<frmModEli>(state); }
void PrintDialogOpened32767(benchmark::State& state) { ListOpened<frmImprimir>(state); }
void PrintDialogKeystroke32767(benchmark::State& state) { ListKeystroke<frmImprimir>(state); }
BENCHMARK(ProjectListOpened32767)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ProjectListKeystroke32767)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PrintDialogOpened32767)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PrintDialogKeystroke32767)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

// The same keystrokes as a bare LIKE on the owner.
void ProjectListKeystroke32767Bare(benchmark::State& state) {
  ManyProjects projects;
  if (!projects.ok()) {
    state.SkipWithError(qPrintable(projects.failure()));
    return;
  }
  Bare bare;
  std::size_t k = 0;
  for (auto _ : state) {
    const std::string typed = kKeystrokes[k++ % std::size(kKeystrokes)].toStdString();
    sqlite3_stmt* s = bare.prepare(std::string(kListQuery) +
                                   "WHERE IFNULL(DadesVUV.nomtitular, '') LIKE ?" + kListOrder);
    const std::string pattern = "%" + typed + "%";
    sqlite3_bind_text(s, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
    bare.readAll(s);
    sqlite3_finalize(s);
  }
}
BENCHMARK(ProjectListKeystroke32767Bare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's time (the median when repeated) for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const double ms =
          run.GetAdjustedRealTime() * 1000.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = ms;
      } else {
        last_[name] = ms;
      }
    }
  }
  double milliseconds(const std::string& name) const {
    if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
    if (const auto l = last_.find(name); l != last_.end()) return l->second;
    return -1;
  }

 private:
  std::map<std::string, double> medians_, last_;
};

void summaryLine(const SummaryReporter& r, const char* operation, const std::string& name,
                 const std::string& bare, double goalRatio, double goalMs) {
  const double t = r.milliseconds(name);
  const double b = r.milliseconds(bare);
  if (t < 0 || b <= 0) {
    std::printf("%-34s not run\n", operation);
    return;
  }
  const double ratio = t / b;
  const bool within = goalRatio > 0 ? ratio <= goalRatio : t <= goalMs;
  const std::string goal = goalRatio > 0 ? "<= " + std::to_string(goalRatio).substr(0, 3) + "x bare"
                                         : "<= " + std::to_string(int(goalMs)) + " ms";
  std::printf("%-34s %8.2f ms  bare %7.2f ms  ratio %6.2fx  goal %-12s %s\n", operation, t, b,
              ratio, goal.c_str(), within ? "WITHIN" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  installFailureBoxes();
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nSummary (median when repeated):\n");
  summaryLine(reporter, "save, 54 meters", "SaveProject54Meters", "SaveProject54MetersBare", 2.0,
              0);
  summaryLine(reporter, "open for editing, 54 meters", "OpenForEditing54Meters",
              "OpenForEditing54MetersBare", 0, 25);
  summaryLine(reporter, "project list opened, 32767", "ProjectListOpened32767",
              "ProjectListOpened32767Bare", 0, 300);
  summaryLine(reporter, "project list keystroke, 32767", "ProjectListKeystroke32767",
              "ProjectListKeystroke32767Bare", 0, 50);
  summaryLine(reporter, "print dialog opened, 32767", "PrintDialogOpened32767",
              "ProjectListOpened32767Bare", 0, 300);
  summaryLine(reporter, "print dialog keystroke, 32767", "PrintDialogKeystroke32767",
              "ProjectListKeystroke32767Bare", 0, 50);
  summaryLine(reporter, "signed set, 54 meters", "SignedSet54Meters", "SignedSet54MetersBare", 3.0,
              0);
  benchmark::Shutdown();
  return 0;
}
