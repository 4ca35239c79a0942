/*
 * Turns each standard exception of a step into a stored AppError, a later one replacing an
 * earlier, and reports what is left at the end.
 */
#include "platform/StepRunner.h"

#include "platform/FailureReport.h"

#include <exception>

StepRunner::StepRunner(QString title) : title_(std::move(title)) {}

StepRunner::~StepRunner() {
  // A routine left by an exception hands that exception on; nothing is shown.
  if (!finished_ && std::uncaught_exceptions() == 0) finish();
}

bool StepRunner::run(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    last_ = AppError::from(e);
    return false;
  }
}

bool StepRunner::test(const std::function<bool()>& condition) {
  try {
    return condition();
  } catch (const std::exception& e) {
    last_ = AppError::from(e);
    return true;
  }
}

void StepRunner::finish() {
  // Set before reporting, so that the destructor does not finish a second time.
  finished_ = true;
  if (!last_) return;
  // Copied first, since the reset destroys the stored failure.
  const AppError error = *last_;
  last_.reset();
  reportFailure(error, title_);
}

void StepRunner::finishSilently() {
  finished_ = true;
  last_.reset();
}
