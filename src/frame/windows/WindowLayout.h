#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

// Window geometry and fonts as every window is drawn: places and sizes in
// twips (15 twips a pixel, rounded to the nearest pixel), and the program's
// font (a free font with Tahoma's metrics, same size and weight).
namespace WindowLayout {

// The nearest whole pixel to a length in twips (halves never occur).
constexpr int px(int twips) { return twips >= 0 ? (twips + 7) / 15 : -((7 - twips) / 15); }
inline QRect rect(int left, int top, int width, int height) {
  return QRect(px(left), px(top), px(width), px(height));
}
QFont font(double points, bool bold = false);
// The family that font() gives: the free Tahoma-metric font installed in the
// program folder, loaded on first use.
QString fontFamily();

// Places a control: name, parent geometry in twips.
void place(QWidget* control, const QString& name, int left, int top, int width, int height);

// Centres a window on the screen's free area.
void centreOnScreen(QWidget* window);

// The frame of a window whose size does not change: a title bar, no
// minimise or maximise button (the window manager's own frame would offer
// them), and a close button when `closeButton`.  The window keeps its kind
// (window or dialog); its size is fixed by the caller or by the window.
// openbox takes the maximise action away but, whatever hints a window gives,
// still draws the minimise button and beside it a maximise button that does
// nothing on every ordinary window and dialog; only a toolbar or menu window
// loses both, and that one it does not focus when shown beside another
// window of the program.
void fixedFrame(QWidget* window, bool closeButton = false);

// A fixed-size window without minimise, maximise and close buttons, of the
// given client size in twips, centred on the screen.
void fixedWindow(QWidget* window, int width, int height);

}  // namespace WindowLayout
