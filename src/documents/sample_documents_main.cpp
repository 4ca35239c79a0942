// velmora-sample-documents FOLDER: writes the PDF document set of a sample
// 54-meter building (every supply class) into FOLDER.
#include "documents/SampleProgramFolder.h"
#include "documents/reports/DocumentSet.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "frame/windows/MessageBox.h"
#include "platform/FormInstance.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

// Returns 2 when the folder argument is missing, 1 when anything could not be made, and 0 only
// when every listed file exists.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  installFailureBoxes();
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: velmora-sample-documents FOLDER\n");
    return 2;
  }
  const QString folder = QDir(args.at(1)).absolutePath();
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "velmora-sample-documents: cannot make %s\n", qPrintable(folder));
    return 1;
  }
  int status = 0;
  {
    // The inner block ends the sample's life before main returns, after the report windows are
    // unloaded. Project 12 is the number used throughout.
    SampleProgramFolder sample(12);
    if (!sample.ok()) {
      std::fprintf(stderr, "velmora-sample-documents: %s\n", qPrintable(sample.failure()));
      return 1;
    }
    // An error here does not end the run, so the listing below still shows which documents were
    // written.
    try {
      produceDocumentSet(12, folder);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora-sample-documents: %s\n", e.what());
      status = 1;
    }
    for (const QString& name : documentSetFileNames(12, 3)) {
      const bool there = QFileInfo(QDir(folder).filePath(name)).isFile();
      std::printf("%s %s\n", there ? "wrote" : "MISSING", qPrintable(QDir(folder).filePath(name)));
      // A missing file counts as a failure even when nothing was thrown.
      if (!there) status = 1;
    }
    // Unloaded while the application and the sample folder still exist, not left to program exit.
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
  }
  return status;
}
