#pragma once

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
void setAcceptCancelKeys(QWidget* window, QPushButton* accept, QPushButton* cancel,
                         QPushButton* otherCancel = nullptr);
