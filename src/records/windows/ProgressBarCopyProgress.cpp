/*
 * Checks a maximum or value before passing it to the bar, so a refused one changes nothing.
 */
#include "records/windows/ProgressBarCopyProgress.h"

#include "platform/AppError.h"

#include <QProgressBar>

namespace {
[[noreturn]] void refuse() { throw AppError(380, QStringLiteral("Valor de propiedad no válido")); }
}  // namespace

void ProgressBarCopyProgress::setMaximum(int maximum) {
  if (maximum <= 0) refuse();
  bar_->setMinimum(0);
  bar_->setMaximum(maximum);
}

void ProgressBarCopyProgress::setValue(int value) {
  // The bar's current maximum is the limit, so setMaximum comes first.
  if (value < 0 || value > bar_->maximum()) refuse();
  bar_->setValue(value);
}
