#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

// A program that has not ended within a minute (a box waiting for an
// answer) ends with exit code 3.
inline void endAfterAMinute() {
  QTimer::singleShot(60000, [] { std::_Exit(3); });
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
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};
