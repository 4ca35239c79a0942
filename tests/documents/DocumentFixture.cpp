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

#include "frame/windows/frmPorcent.h"

RunWatch::RunWatch(std::function<int()> made) : made_(std::move(made)), last_(made_()) {
  timer_.setInterval(0);
  QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
  timer_.start();
}

RunWatch::~RunWatch() { timer_.stop(); }

int RunWatch::largestStep() const { return std::max(largest_, made_() - last_); }

void RunWatch::tick() {
  const int now = made_();
  ++ticks;
  largest_ = std::max(largest_, now - last_);
  last_ = now;
  if (const frmPorcent* progress = FormularioProgreso(); progress && progress->isVisible())
    progressTitle = progress->windowTitle();
  if (onTick) onTick(now);
}
