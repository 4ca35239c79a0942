/*
 * Times an operation against a baseline and judges the two by the ratio of their times. A Side is
 * a callable that gives its own Timing; timedBetween() makes one around a Stopwatch. runPair()
 * calls both sides once to settle their run counts, then collects one ratio per pair and clock and
 * reduces them to medians, which printPair() holds to a goal. The filter is a string shared by the
 * whole process: setFilter() has to run before wanted() is asked, or the earlier text still
 * decides.
 */
#include "benchmarks/PairedRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

double clockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

double realMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::string& filter() {
  static std::string f;
  return f;
}

std::string ratioText(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fx", ratio);
  return text;
}

Timing sum(const Timing& a, const Timing& b) {
  return {a.threadMs + b.threadMs, a.processMs + b.processMs, a.realMs + b.realMs};
}

// `runs` runs of a side one after another, their mean time.
Timing meanOf(const Side& side, int runs) {
  // runs comes from runsFor(), which gives at least 1, so the divisions below do not meet a zero.
  Timing total;
  for (int r = 0; r < runs; ++r) total = sum(total, side());
  return {total.threadMs / runs, total.processMs / runs, total.realMs / runs};
}

// With leastMs 300, a run of 70 ms gives 300 / 70 = 4.29, rounded up to 5 runs; one of 400 ms
// gives 1. A reading of zero cannot be divided by and also gives 1.
int runsFor(const Timing& once, double leastMs) {
  if (once.threadMs <= 0) return 1;
  return std::max(1, int(std::ceil(leastMs / once.threadMs)));
}

}  // namespace

// The thread clock is read last here and first in stop(), so reading the other two clocks stays
// out of the thread time.
void Stopwatch::start() {
  real_ = realMs();
  process_ = clockMs(CLOCK_PROCESS_CPUTIME_ID);
  thread_ = clockMs(CLOCK_THREAD_CPUTIME_ID);
}

Timing Stopwatch::stop() const {
  const double thread = clockMs(CLOCK_THREAD_CPUTIME_ID);
  const double process = clockMs(CLOCK_PROCESS_CPUTIME_ID);
  const double real = realMs();
  return {thread - thread_, process - process_, real - real_};
}

Side timedBetween(std::function<void()> timed, std::function<void()> before,
                  std::function<void()> after) {
  return [timed, before, after] {
    if (before) before();
    Stopwatch watch;
    watch.start();
    timed();
    const Timing t = watch.stop();
    if (after) after();
    return t;
  };
}

// Takes a copy because sorting would disturb the caller's order: {4, 1, 9, 2} becomes {1, 2, 4, 9}
// and gives (2 + 4) / 2 = 3.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

PairResult runPair(const std::string& operation, const Side& measured, const Side& baseline,
                   int repeats, double leastMs) {
  PairResult result;
  result.operation = operation;
  const int measuredRuns = runsFor(measured(), leastMs);
  const int baselineRuns = runsFor(baseline(), leastMs);
  std::vector<double> thread, process, real;
  std::vector<double> opThread, opProcess, opReal, baseThread, baseProcess, baseReal;
  for (int pair = 0; pair < repeats; ++pair) {
    Timing op, base;
    if (pair % 2 == 0) {
      op = meanOf(measured, measuredRuns);
      base = meanOf(baseline, baselineRuns);
    } else {
      base = meanOf(baseline, baselineRuns);
      op = meanOf(measured, measuredRuns);
    }
    // A zero baseline time has no ratio, so the whole pair is dropped and the vectors keep equal
    // lengths; result.pairs can then be below repeats.
    if (base.threadMs <= 0 || base.processMs <= 0 || base.realMs <= 0) continue;
    thread.push_back(op.threadMs / base.threadMs);
    process.push_back(op.processMs / base.processMs);
    real.push_back(op.realMs / base.realMs);
    opThread.push_back(op.threadMs);
    opProcess.push_back(op.processMs);
    opReal.push_back(op.realMs);
    baseThread.push_back(base.threadMs);
    baseProcess.push_back(base.processMs);
    baseReal.push_back(base.realMs);
    std::printf(
        "  %-40s pair %d (%s first): %9.2f ms / %9.2f ms  thread CPU %s  process CPU %s  "
        "real %s\n",
        operation.c_str(), pair + 1, pair % 2 == 0 ? "operation" : "baseline", op.threadMs,
        base.threadMs, ratioText(thread.back()).c_str(), ratioText(process.back()).c_str(),
        ratioText(real.back()).c_str());
    std::fflush(stdout);
  }
  if (thread.empty()) return result;
  result.ran = true;
  result.pairs = int(thread.size());
  // Each median is taken on its own: ratios 2.0, 2.1 and 5.0 give 2.1, so one disturbed pair
  // hardly moves it, and threadRatio need not equal the quotient of the two median times.
  result.threadRatio = median(thread);
  result.processRatio = median(process);
  result.realRatio = median(real);
  result.lowestThreadRatio = *std::min_element(thread.begin(), thread.end());
  result.highestThreadRatio = *std::max_element(thread.begin(), thread.end());
  result.operationMedian = {median(opThread), median(opProcess), median(opReal)};
  result.baselineMedian = {median(baseThread), median(baseProcess), median(baseReal)};
  return result;
}

// Compares the unrounded ratios: 2.004 against a goal of 2 prints as 2.00x and still counts as
// OVER.
void printPair(const PairResult& r, double goal) {
  if (!r.ran) {
    std::printf("%-40s not run\n", r.operation.c_str());
    return;
  }
  std::printf("%-40s %9.2f ms  bare %8.2f ms  CPU ratio %7s [%s-%s]  (process CPU %s, real %s)",
              r.operation.c_str(), r.operationMedian.threadMs, r.baselineMedian.threadMs,
              ratioText(r.threadRatio).c_str(), ratioText(r.lowestThreadRatio).c_str(),
              ratioText(r.highestThreadRatio).c_str(), ratioText(r.processRatio).c_str(),
              ratioText(r.realRatio).c_str());
  // Both CPU times are held to the goal: the window thread's (what the user
  // waits for) and the process's (Qt and the libraries hand work to threads
  // of their own, which the window thread's time leaves out).
  if (goal > 0)
    std::printf("  goal <= %-6s window thread %s, process %s\n", ratioText(goal).c_str(),
                r.threadRatio <= goal ? "WITHIN" : "OVER",
                r.processRatio <= goal ? "WITHIN" : "OVER");
  else
    std::printf("  (no goal)\n");
}

void setFilter(const std::string& text) { filter() = text; }

bool wanted(const std::string& operation) {
  return filter().empty() || operation.find(filter()) != std::string::npos;
}
