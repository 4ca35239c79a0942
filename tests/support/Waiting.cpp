#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

// One turn of the event loop: what has come is handled, and a turn that
// finds nothing waits a little for the next event instead of spinning.
void turn() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QThread::msleep(5);
}

}  // namespace

::testing::AssertionResult waitUntil(const std::function<bool()>& done, const std::string& what,
                                     int boundMs) {
  const QDeadlineTimer bound(boundMs);
  while (!done()) {
    if (bound.hasExpired())
      return ::testing::AssertionFailure()
             << "waited " << boundMs / 1000 << " s for " << what << ", in vain";
    turn();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult waitUntilSteady(const std::function<QString()>& read,
                                           const std::string& what, int rounds, int boundMs) {
  const QDeadlineTimer bound(boundMs);
  QString last = read();
  for (int same = 0; same < rounds;) {
    if (bound.hasExpired())
      return ::testing::AssertionFailure()
             << "waited " << boundMs / 1000 << " s for " << what
             << " to settle, in vain (last: " << last.toStdString() << ")";
    turn();
    const QString now = read();
    same = now == last ? same + 1 : 0;
    last = now;
  }
  return ::testing::AssertionSuccess();
}
