#pragma once

#include <QWidget>

// "Info": the warning that a voltage drop exceeds its limit, with the
// regulatory limits of the voltage drop.  Static text only.
class frmCaidaTension : public QWidget {
  Q_OBJECT

 public:
  frmCaidaTension();

  // Moves the window, when it covers `field` (the field being edited in
  // another window), to a place beside the field inside the screen.
  void keepClearOf(const QWidget* field);
};

// Shows the voltage-drop limits window without waiting; when it is already
// open it comes to the front.  One window only.
void showFrmCaidaTension();

// The alarm of a voltage-drop check that found its limit exceeded: while the
// warning AvisoCaidaTension is armed, shows the limits window and disarms it;
// otherwise shows nothing.
void warnOfVoltageDrop();
