#pragma once

#include <QString>

// Where a long routine reports its steps.  The windows give the progress
// window; a routine given none reports nothing.
class Progress {
 public:
  virtual ~Progress() = default;
  // Opens the report of `maximum` steps under a title.
  virtual void start(int maximum, const QString& title) = 0;
  // One step more, with its comment.
  virtual void advance(const QString& comment) = 0;
  // Closes the report; fails when none is open.
  virtual void finish() = 0;
  // Closes the report when one is open (after a failure).
  virtual void abandon() = 0;
  // Between two parts of a step (a document written, then signed): lets the
  // program handle what waits, as a step does in a report that keeps the
  // windows alive.  A report that does not, does nothing.
  virtual void keepAlive() {}
  // Whether the routine has been asked to stop: it then stops after the step
  // it is on, keeping what it made before.  Never, unless the report says so.
  virtual bool stopRequested() const { return false; }
};
