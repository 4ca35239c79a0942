#pragma once

#include "benchmarks/PairedRun.h"

#include <QString>

// The signed document set of a saved 54-meter project (the routine behind
// "Firmar") paired with its bare baseline, and the size of the signed files.
struct SignedSetResult {
  PairResult pair;
  QString failure;  // empty when every run made and signed its files
  int files = 0;
  double largestKB = 0, totalKB = 0;
};
SignedSetResult runSignedSetPair(int repeats);
