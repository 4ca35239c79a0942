/*
 * Keeps one process-wide pointer to the installed report and passes failures to it, or to Qt's
 * warning log while it is null.
 */
#include "platform/FailureReport.h"

#include <QtDebug>

namespace {
FailureReport* gReport = nullptr;
}  // namespace

FailureReport* setFailureReport(FailureReport* report) {
  FailureReport* previous = gReport;
  gReport = report;
  return previous;
}

void reportFailure(const AppError& error, const QString& title) {
  if (gReport) {
    gReport->report(error, title);
    return;
  }
  qWarning().noquote() << title << ":" << standardErrorText(error);
}
