#include "DocumentFixture.h"

// The database part is the engine's tests' own; every program that takes this
// file (the documents windows', the records' and the started program's) gets
// it from here.
#include "engine/DocumentDatabase.cpp"

#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "platform/FormInstance.h"

#include <QCoreApplication>

void unloadReportWindows() {
  FormInstance<frmRptImprimirEsquema>::unload();
  FormInstance<frmRptImprimirEsquema2>::unload();
  FormInstance<frmRptImprimirEsquema3>::unload();
  FormInstance<frmRptImprimirMemoria>::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
