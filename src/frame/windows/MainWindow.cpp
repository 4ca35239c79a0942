/*
 * Holds one process-wide pointer to the main window and one unloading flag. The pointer is a
 * QPointer, so it turns null when the window is destroyed, and enable(), close() and caption()
 * test it at each call.
 */
#include "frame/windows/MainWindow.h"

#include "frame/windows/WindowOwner.h"

#include <QPointer>
#include <QWidget>

namespace MainWindow {

namespace {
QPointer<QWidget>& slot() {
  static QPointer<QWidget> window;
  return window;
}
}  // namespace

void set(QWidget* window) { slot() = window; }

QWidget* get() { return slot().data(); }

void enable(bool enabled) {
  // Disabling through WindowOwner also records the claim that the next window shown takes up.
  if (QWidget* window = get()) WindowOwner::setEnabled(window, enabled);
}

void close() {
  if (QWidget* window = get()) window->close();
}

namespace {
bool& unloadingFlag() {
  static bool flag = false;
  return flag;
}
}  // namespace

bool unloading() { return unloadingFlag(); }

void setUnloading(bool unloading) { unloadingFlag() = unloading; }

QString caption(const QString& fallback) {
  const QWidget* window = get();
  return window ? window->windowTitle() : fallback;
}

}  // namespace MainWindow
