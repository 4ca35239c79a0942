#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

// Window geometry and fonts as the editor's windows are drawn: places and
// sizes in twips (15 twips a pixel), the sans font at the given size.
namespace WindowLayout {

constexpr int px(int twips) { return (twips + 7) / 15; }
inline QRect rect(int left, int top, int width, int height) {
  return QRect(px(left), px(top), px(width), px(height));
}
QFont font(double points, bool bold = false);

// Places a control: name, parent geometry in twips.
void place(QWidget* control, const QString& name, int left, int top, int width, int height);

// A fixed-size window without minimise, maximise and close buttons, of the
// given client size in twips, centred on the screen.
void fixedWindow(QWidget* window, int width, int height);

}  // namespace WindowLayout
