#pragma once

class QWidget;

// Windows that other windows open and wait for.  A window that opens
// another disables itself while the other is open (the main window under
// the editor's and the records' windows, the board under its dialogs); the
// window it opened is kept above it by the window manager: transient for
// it, one entry in the task list, never hidden by a click on its opener.
//
// Every owner is disabled through setEnabled() below.  The window whose load
// disabled an owner is the next window shown without a parent widget, and
// as it is shown it becomes transient for that owner (its window handle's
// transient parent, as a dialog of it).  A window shown again without
// disabling anyone keeps the owner it had while that owner is visible.
// Windows with a parent widget (the certificate choice) and modal windows
// (message boxes, which take their opener below) are left to Qt.
namespace WindowOwner {

// Enables or disables an owner window.
void setEnabled(QWidget* owner, bool enabled);

// The window a window opened now belongs to: the active window, else the
// main window when it is shown; nullptr when there is none.
QWidget* opener();

// Makes `window`, before it is shown, transient for `owner` (nothing when
// either is missing).
void setTransientFor(QWidget* window, QWidget* owner);

}  // namespace WindowOwner
