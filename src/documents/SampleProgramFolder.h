#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdint>

// A throw-away program folder with fresh databases, opened as the local
// connection, holding the sample building saved under one project number.
// Used by the sample document set and the benchmark.
class SampleProgramFolder {
 public:
  explicit SampleProgramFolder(int16_t project);
  ~SampleProgramFolder();
  bool ok() const { return ok_; }
  const QString& failure() const { return failure_; }

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
  QString failure_;
};
