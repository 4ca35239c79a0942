#pragma once

#include <QString>

class QWidget;

// The main window as the windows under it see it: the main window registers
// itself when it is loaded, and the windows it opens reach it through here
// without knowing its class.
namespace MainWindow {

// Registers the loaded main window (a destroyed one unregisters itself).
void set(QWidget* window);

// The main window when it is loaded, else nullptr.
QWidget* get();

// Enables or disables the main window, when it is loaded (an owner of the
// windows that its disabling waits for: frame/windows/WindowOwner.h).
void enable(bool enabled);

// Closes the main window, when it is loaded.
void close();

// True while the main window, as it closes, closes the windows still open:
// their close is then part of the main window's, not a request of the user.
bool unloading();
void setUnloading(bool unloading);

// The main window's caption, or `fallback` when it is not loaded.
QString caption(const QString& fallback);

}  // namespace MainWindow
