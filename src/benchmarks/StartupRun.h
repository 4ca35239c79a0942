#pragma once

#include "benchmarks/PairedRun.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away program folder for the start-up probe: the probe and the
// driver installer beside it, the driver in its System folder, the fonts and
// pictures of the build's program folder, the given local database and new
// ones for the rest; the user's data and settings folders of its own, so the
// driver is registered there, with the online settings the run script
// writes on a first run.
class ProbeFolder {
 public:
  // `database` writes the local database to the path it is given.
  explicit ProbeFolder(const std::function<bool(const QString&)>& database);
  bool ok() const { return failure_.isEmpty(); }
  const QString& failure() const { return failure_; }

  // One start of the probe (with `arguments`) or of the empty program: its
  // CPU time (user and system, its own and that of the programs it waited
  // for) as both CPU times, its real time, and its own peak memory in KiB
  // (as the program itself read it).
  struct Run {
    bool ok = false;
    Timing timing;
    long peakKb = 0;
  };
  Run probe(const QStringList& arguments = {}) const;
  Run emptyProgram() const;

 private:
  QProcessEnvironment environment() const;
  Run run(const QString& program, const QStringList& arguments) const;

  QTemporaryDir dir_;
  QString failure_;
};
