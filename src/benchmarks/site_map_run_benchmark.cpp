// Benchmark of the window thread's longest block during a PDF run whose
// site map is a scanned A0 plan: a timer without an interval ticks at each
// turn of the event loop, and the longest time between two ticks (or from
// the run's start to the first, or from the last to its end) is the run's.
// Part of velmora-operations-benchmark.
#include "benchmarks/SiteMapRunBenchmark.h"

#include "benchmarks/DefaultAnswers.h"

#include "documents/ProjectDocuments.h"
#include "documents/SampleProgramFolder.h"
#include "documents/reports/ReportWindowDocuments.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "frame/Connections.h"
#include "frame/windows/frmPorcent.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int16_t kSample = 12;

// An A0 plan scanned in grey at 300 dpi: lines 1 pixel wide every 50 pixels
// across and down a white sheet.
bool writeA0GreyScan(const QString& path) {
  QImage scan(9933, 14043, QImage::Format_Grayscale8);
  if (scan.isNull()) return false;
  scan.fill(255);
  for (int y = 0; y < scan.height(); ++y) {
    uchar* row = scan.scanLine(y);
    if (y % 50 == 0) std::memset(row, 0, std::size_t(scan.width()));
    for (int x = 0; x < scan.width(); x += 50) row[x] = 0;
  }
  return scan.save(path, "PNG");
}

void unloadReports() {
  FormInstance<frmRptImprimirEsquema>::unload();
  FormInstance<frmRptImprimirEsquema2>::unload();
  FormInstance<frmRptImprimirEsquema3>::unload();
  FormInstance<frmRptImprimirMemoria>::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One PDF run of the sample under the progress window, as the print
// dialog's "PDF" makes it; the longest block in milliseconds, or -1 when the
// run did not make the site-map page.
double longestBlockOfOneRun() {
  QTemporaryDir out;
  const DocumentDestination destination = DocumentDestination::pdf(out.path());
  Progress& progress = runProgressWindow();
  double longest = 0;
  QElapsedTimer sinceTurn;
  QTimer turns;
  turns.setInterval(0);
  QObject::connect(&turns, &QTimer::timeout, [&] {
    longest = std::max(longest, double(sinceTurn.nsecsElapsed()) / 1e6);
    sinceTurn.restart();
  });
  turns.start();
  sinceTurn.start();
  progress.start(projectDocumentSteps(kSample, destination),
                 QStringLiteral("Generando documentos PDF"));
  produceProjectDocuments(kSample, destination, reportWindowDocuments(), &progress);
  progress.finish();
  longest = std::max(longest, double(sinceTurn.nsecsElapsed()) / 1e6);
  turns.stop();
  unloadReports();
  const bool page =
      QFileInfo(out.filePath(QStringLiteral("%1_Emplazamiento.pdf").arg(kSample))).isFile();
  return page ? longest : -1;
}

}  // namespace

std::string longestBlockLine(int repeats) {
  const char* const name = "PDF run, A0 grey site map, longest block";
  char line[200];
  SampleProgramFolder sample(kSample);
  QTemporaryDir pictures;
  const QString scan = pictures.filePath(QStringLiteral("plano.png"));
  if (!sample.ok() || !writeA0GreyScan(scan)) {
    std::snprintf(line, sizeof line, "%-40s not run: %s", name,
                  sample.ok() ? "the scan was not written" : qPrintable(sample.failure()));
    return line;
  }
  ConexionLocal().execute(QStringLiteral("UPDATE DadesVUV2 SET rutaemplaza = ? WHERE idlga = ?"),
                          {scan, int(kSample)});
  DefaultAnswers answers;
  longestBlockOfOneRun();
  double worst = 0;
  for (int r = 0; r < repeats; ++r) {
    const double longest = longestBlockOfOneRun();
    if (longest < 0) {
      std::snprintf(line, sizeof line, "%-40s not run: no site-map page made", name);
      return line;
    }
    worst = std::max(worst, longest);
  }
  std::snprintf(line, sizeof line, "%-40s %9.2f ms  (worst of %d runs)  goal <= 200 ms  %s", name,
                worst, repeats, worst <= 200 ? "WITHIN" : "OVER");
  return line;
}
