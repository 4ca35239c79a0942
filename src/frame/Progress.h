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
};
