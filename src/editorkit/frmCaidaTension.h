#pragma once

#include <QElapsedTimer>
#include <QPointer>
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

  // Places the window for `caller`, the window that shows it, on the caller's
  // screen (spotBeside): beside the caller where it hides no button of the
  // caller nor of the meter board, nor `field` (the field being edited), else
  // where it hides none of the caller's buttons, nor `field`, nor the board's
  // "Finalizar", else where it hides the fewest, `field` first, then the
  // caller's Aceptar and Cancelar.  When the caller closes and the window is
  // still where it was put, it moves off the board's buttons, "Finalizar"
  // first.  A caller not yet shown (a window showing it from its load) has
  // it placed when it appears.  The caller itself is not moved.
  void placeFor(QWidget* caller, const QWidget* field);

  // The window it was last placed for, while that one is open.
  const QWidget* placedFor() const { return placedFor_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place(const QWidget* caller, const QWidget* field);
  // The frame drawn around the window (estimated before its first showing).
  QMargins frameMargins() const;

  QPointer<QWidget> placedFor_;
  QRect placedAt_;                 // the inner area as last placed
  bool waitingForCaller_ = false;  // to be placed when the caller appears
  QElapsedTimer callerShown_;      // since the caller appeared
};

// Shows the voltage-drop limits window without waiting; when it is already
// open it comes to the front.  One window only.  `caller` is the window that
// shows it (without one: the window holding the keyboard, else the active
// one); the limits window is placed for it (frmCaidaTension::placeFor) when it
// comes up, and again when it is open already for another window.
void showFrmCaidaTension(QWidget* caller = nullptr);

// The alarm of a voltage-drop check that found its limit exceeded: while the
// warning AvisoCaidaTension is armed, shows the limits window for `caller`
// and disarms it; otherwise shows nothing.
void warnOfVoltageDrop(QWidget* caller = nullptr);
