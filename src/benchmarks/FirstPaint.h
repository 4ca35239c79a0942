#pragma once

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

// A program that has not ended within a minute (a box waiting for an
// answer) ends with exit code 3.
inline void endAfterAMinute() {
  QTimer::singleShot(60000, [] { std::_Exit(3); });
}

// Writes the program's own peak memory ("VmHWM" of /proc/self/status, in
// KiB) to the file that VELMORA_BENCH_PEAK_FILE names.  The parent cannot read
// it: the peak that wait4() gives a spawned child starts from the parent's
// own, taken over when the child was spawned.
inline void reportOwnPeak() {
  const QString target = qEnvironmentVariable("VELMORA_BENCH_PEAK_FILE");
  if (target.isEmpty()) return;
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("VmHWM:")) continue;
    QFile out(target);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
      out.write(line.mid(6).trimmed().split(' ').value(0));
  }
}

// Ends the program's event loop once the given window has been drawn: what
// a start is timed to.  It leaves the loop without closing the windows (as
// quit() would), which the board would answer with its question.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget& window) {
    window.installEventFilter(this);
    if (window.isVisible()) window.update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, qApp, [] {
        reportOwnPeak();
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};
