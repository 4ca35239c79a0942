#pragma once

// Each operation is timed beside its baseline in pairs: every repetition
// times the operation and the baseline back to back, alternating which goes
// first, so that both meet the same load.  The verdict is the median of the
// pairs' ratios.

#include <functional>
#include <string>
#include <vector>

// One side's time for one run: the CPU time of the calling thread (the
// window thread), of the whole process (Qt hands some picture work to its
// own threads) and the real time, in milliseconds.
struct Timing {
  double threadMs = 0;
  double processMs = 0;
  double realMs = 0;
};

// Measures what runs between start() and stop() on the calling thread.
class Stopwatch {
 public:
  void start();
  Timing stop() const;

 private:
  double thread_ = 0, process_ = 0, real_ = 0;
};

// One side of a pair: runs once and gives its time (whatever it prepares or
// clears around the timed part is left out of it).
using Side = std::function<Timing()>;

// A side that runs `timed` between `before` and `after`, timing `timed` only.
Side timedBetween(std::function<void()> timed, std::function<void()> before = {},
                  std::function<void()> after = {});

struct PairResult {
  std::string operation;
  bool ran = false;
  Timing operationMedian, baselineMedian;                   // per run
  double threadRatio = 0, processRatio = 0, realRatio = 0;  // medians of the pairs' ratios
  double lowestThreadRatio = 0, highestThreadRatio = 0;
  int pairs = 0;
};

// Runs the pair `repeats` times after one run of each side to warm up.  A
// side faster than `leastMs` of thread CPU time is run as many times as it
// takes to reach it, each time of a pair then being the mean of its runs.
PairResult runPair(const std::string& operation, const Side& measured, const Side& baseline,
                   int repeats, double leastMs);

// The summary line of a pair: both times, the ratios and, with a goal, the
// verdicts ("WITHIN" or "OVER") of the window thread's CPU time and of the
// process's.  goal <= 0: no goal.
void printPair(const PairResult& result, double goal);

// Whether the operation is asked for by the command line's filter (every one
// without a filter).
bool wanted(const std::string& operation);
void setFilter(const std::string& text);

double median(std::vector<double> values);
