#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Where a small window goes beside the window that shows it, so that it hides
// none of the buttons the user needs next.  Rectangles in screen coordinates,
// windows with their frames.
struct SpotRequest {
  QRect screen;                      // the available area of the caller's screen
  QSize size;                        // the window to place, frame included
  QRect caller;                      // the calling window, frame included
  std::vector<QRect> callerClosing;  // the caller's buttons that close it (Aceptar, Cancelar)
  QRect field;                       // the field being edited (empty when none)
  std::vector<QRect> finish;         // the buttons that end the work under the caller
  std::vector<QRect> callerButtons;  // the caller's other buttons
  std::vector<QRect> others;         // the other buttons of the windows under the caller
};

// The frame's top-left corner, on the screen, chosen in this order:
// 1. beside the caller (right, left, below, above), covering no button at all
//    nor the field being edited;
// 2. anywhere on the screen, covering none of the caller's buttons, nor that
//    field, nor a finishing button, and as little of the caller as can be;
// 3. the spot that covers the fewest: the field being edited counts first
//    (the user is typing in it), then the caller's closing buttons, the
//    finishing buttons, the caller's other buttons, the caller itself and
//    the rest.
// Between equal spots: beside the caller before elsewhere, nearer its right
// side.
QPoint spotBeside(const SpotRequest& request);
