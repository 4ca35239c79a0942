#pragma once

#include "store/ProjectCopies.h"

class QProgressBar;

// A copy run's progress shown in a progress bar whose minimum is 0; refuses a
// maximum of 0 or less and a value outside 0 to the maximum (error 380).
class ProgressBarCopyProgress : public CopyProgress {
 public:
  explicit ProgressBarCopyProgress(QProgressBar* bar) : bar_(bar) {}
  void setMaximum(int maximum) override;
  void setValue(int value) override;

 private:
  QProgressBar* bar_;
};
