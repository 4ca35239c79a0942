/*
 * Keeps exceptions derived from std::exception from leaving a window's event handler, and shows
 * them as a standard error box instead.
 */
#include "frame/windows/WindowEvent.h"

#include "frame/windows/MessageBox.h"
#include "platform/AppError.h"

#include <QWidget>
#include <exception>

void runWindowEvent(const QString& title, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    showStandardError(AppError::from(e), title);
  }
}

void runWindowEvent(const QWidget* window, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    // The window is read after the handler has thrown, so it must still exist then.
    showStandardError(AppError::from(e), window->windowTitle());
  }
}
