#pragma once

#include "platform/AppError.h"

#include <QString>
#include <functional>
#include <optional>

// Runs a routine's steps one after another, going on after a failing step.
// It keeps only the last failure and, when the routine ends, hands it with the
// routine's title to the failure report (platform/FailureReport.h: in the
// program, the standard error box) and clears it.
//
//   StepRunner steps("Modulo auxiliar");
//   steps.run([&] { ... });
//   steps.run([&] { ... });
//   steps.finish();           // or let the destructor do it
class StepRunner {
 public:
  explicit StepRunner(QString title);
  ~StepRunner();
  StepRunner(const StepRunner&) = delete;
  StepRunner& operator=(const StepRunner&) = delete;

  // Runs one step; true when it ended without a failure.
  bool run(const std::function<void()>& step);

  // A test that fails to evaluate counts as passed.
  bool test(const std::function<bool()>& condition);

  bool failed() const { return last_.has_value(); }
  const std::optional<AppError>& lastFailure() const { return last_; }
  void clear() { last_.reset(); }

  // Reports the last failure (if any) and clears it.  Runs once.
  void finish();

  // Ends without reporting anything (for routines that report nothing).
  void finishSilently();

  const QString& title() const { return title_; }
  void setTitle(const QString& title) { title_ = title; }

 private:
  QString title_;
  std::optional<AppError> last_;
  bool finished_ = false;
};
