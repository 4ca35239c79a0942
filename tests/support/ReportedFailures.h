#pragma once

#include "platform/AppError.h"
#include "platform/FailureReport.h"

#include <QString>
#include <vector>

// Stands for the window that shows the failures a layer under the windows
// reports: records each with its title and the standard error text the
// program's error box would show.  Installed while it lives.
class ReportedFailures : public FailureReport {
 public:
  struct Failure {
    QString text;
    QString title;
  };

  ReportedFailures() { previous_ = setFailureReport(this); }
  ~ReportedFailures() override { setFailureReport(previous_); }
  ReportedFailures(const ReportedFailures&) = delete;
  ReportedFailures& operator=(const ReportedFailures&) = delete;

  void report(const AppError& error, const QString& title) override {
    shown.push_back({standardErrorText(error), title});
  }

  std::vector<Failure> shown;

 private:
  FailureReport* previous_ = nullptr;
};
