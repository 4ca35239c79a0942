#pragma once

#include <QPushButton>

// A push button that takes its colour from its own palette, as any button,
// but paints more cheaply when many buttons show the same few colours: it
// paints with one palette shared by every button whose palette is equal to
// its own, so the style draws each look of the button once and copies it
// from its pixmap cache afterwards.  It looks exactly as a QPushButton.
class ColouredButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
