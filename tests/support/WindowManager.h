#pragma once

// Waiting for the window manager of a real display (the suite's display tests
// run under openbox): it frames, places and restacks a window a moment after
// the program shows or moves it, one round trip at a time.

#include "support/Waiting.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

// Whether the windows are on a real display rather than Qt's offscreen one.
inline bool onRealDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Waits until the window manager is done with the windows shown: on a real
// display, every visible window with a frame has had it put round it (its
// frame known to Qt); and every window's place has stayed the same over
// several rounds of events (offscreen too: what the program itself posts
// for a window shown or moved has been handled).
inline ::testing::AssertionResult waitForWindowManager() {
  const bool real = onRealDisplay();
  const auto framed = [real] {
    if (!real) return true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      const Qt::WindowType type = w->windowType();
      if (!w->isVisible() || (type != Qt::Window && type != Qt::Dialog) ||
          w->windowFlags().testFlag(Qt::FramelessWindowHint))
        continue;
      if (w->frameGeometry() == w->geometry()) return false;
    }
    return true;
  };
  const auto places = [] {
    QString all;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      const QRect f = w->frameGeometry();
      all += QStringLiteral("%1 %2,%3 %4x%5; ")
                 .arg(w->objectName())
                 .arg(f.x())
                 .arg(f.y())
                 .arg(f.width())
                 .arg(f.height());
    }
    return all;
  };
  ::testing::AssertionResult done = waitUntil(framed, "the window manager to frame the windows");
  if (!done) return done;
  return waitUntilSteady(places, "the windows' places");
}
