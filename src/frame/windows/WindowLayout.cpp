#include "frame/windows/WindowLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowLayout {

QFont font(double points, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

void place(QWidget* control, const QString& name, int left, int top, int width, int height) {
  control->setObjectName(name);
  control->setGeometry(rect(left, top, width, height));
}

void fixedWindow(QWidget* window, int width, int height) {
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint);
  window->setFixedSize(px(width), px(height));
  centreOnScreen(window);
}

void centreOnScreen(QWidget* window) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
  }
}

}  // namespace WindowLayout
