#pragma once

#include "engine/DocumentDatabase.h"

// Closes the four report windows and lets Qt delete them.
void unloadReportWindows();

#include <QString>
#include <QTimer>
#include <functional>

// Watches a document run from the program's own loop: a timer without an
// interval ticks each time the loop turns, and at each tick reads how many
// documents the run has made so far.  A run that keeps the windows alive
// lets it tick between any two of its documents.
class RunWatch {
 public:
  explicit RunWatch(std::function<int()> made);
  ~RunWatch();
  RunWatch(const RunWatch&) = delete;
  RunWatch& operator=(const RunWatch&) = delete;

  // Called at each tick with the documents made so far.
  std::function<void(int made)> onTick;

  int ticks = 0;
  // The most documents made between two ticks, before the first or since
  // the last.
  int largestStep() const;
  // The progress window's title as a tick found it open ("" when never).
  QString progressTitle;

 private:
  void tick();
  std::function<int()> made_;
  int last_ = 0;
  int largest_ = 0;
  QTimer timer_;
};
