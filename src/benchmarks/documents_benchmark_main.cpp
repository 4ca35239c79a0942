// Benchmark: exporting the four documents of a saved 54-meter project as
// PDF files (diagram tables, report lines and the four exports).
#include "documents/SampleProgramFolder.h"
#include "documents/reports/DocumentSet.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "frame/windows/MessageBox.h"
#include "platform/FormInstance.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

// The sample project is made once, before the loop, and the report forms are unloaded after it, so
// neither counts in the time. Project 12 has to be the same number in the sample and in the
// export.
static void ExportDocumentSet54Meters(benchmark::State& state) {
  SampleProgramFolder sample(12);
  if (!sample.ok()) {
    state.SkipWithError(qPrintable(sample.failure()));
    return;
  }
  QTemporaryDir out;
  for (auto _ : state) produceDocumentSet(12, out.path());
  FormInstance<frmRptImprimirEsquema>::unload();
  FormInstance<frmRptImprimirEsquema2>::unload();
  FormInstance<frmRptImprimirEsquema3>::unload();
  FormInstance<frmRptImprimirMemoria>::unload();
}
// Iterations are added until about 3 s of measured time have gathered, which steadies the mean of
// a slow export.
BENCHMARK(ExportDocumentSet54Meters)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv) {
  // Has to come before QApplication, whose constructor picks the platform plugin; a value set by
  // the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  installFailureBoxes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
