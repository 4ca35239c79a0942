#pragma once

#include <functional>

class QPushButton;
class QWidget;

// Enter and Esc of a window with an "Aceptar" and a "Cancelar" button:
// Enter presses "Aceptar" (the default button, drawn as such) and Esc
// presses "Cancelar", from any control of the window.  Enter on another
// button that has the focus presses that button; a multi-line text field
// keeps its Enter as a new line.  The button takes the focus first, as a
// click would, so the field left behind ends its edit before the button
// acts.  A window with two "Cancelar" buttons, each shown at its own time,
// gives both: Esc presses the one shown.
//
// While a popup is open (a list's drop-down, a completer's list, a menu),
// the keys are the popup's: Esc closes it and Enter picks its item, and
// neither reaches the window's buttons.
void setAcceptCancelKeys(QWidget* window, QPushButton* accept, QPushButton* cancel,
                         QPushButton* otherCancel = nullptr);

// Esc asks `mayCancel` before it presses "Cancelar" of a window given its
// keys above: false leaves the window as it was.  A click on the button
// does not ask.
void setEscapeCheck(QWidget* window, std::function<bool()> mayCancel);
