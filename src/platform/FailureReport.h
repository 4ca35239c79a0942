#pragma once

#include "platform/AppError.h"

#include <QString>

// Where a routine under the windows reports a failure it goes on after (the
// step runner's last failure, a failure left over from a calculation): the
// window kit installs the standard error box here when the program starts
// (installFailureBoxes, frame/windows/MessageBox.h); tests install their own.
class FailureReport {
 public:
  virtual ~FailureReport() = default;
  // Reports a failure under the routine's title.
  virtual void report(const AppError& error, const QString& title) = 0;
};

// Installs a report; nullptr leaves failures to the program's log.  Returns
// the previous one.
FailureReport* setFailureReport(FailureReport* report);

// Hands a failure to the installed report (to the log when none is).
void reportFailure(const AppError& error, const QString& title);
