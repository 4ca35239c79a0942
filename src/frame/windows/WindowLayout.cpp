/*
 * Sets the fonts, frames, sizes and positions of windows and controls, converting twips to pixels
 * through px() and rect(). The font family is settled on first use and kept for the run.
 */
#include "frame/windows/WindowLayout.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace WindowLayout {

namespace {
// The family of the windows' font: the free Tahoma-metric fonts installed
// beside the executable (regular and bold), loaded once; DejaVu Sans when
// they cannot be loaded.
QString windowFamily() {
  // The first call needs the application object, for its folder and the font database; a fallback
  // result is kept as well.
  static const QString family = [] {
    QString loaded;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
      const int id = QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() +
                                                       QLatin1Char('/') + QLatin1String(file));
      // No early exit once a family is known: the bold file must still be registered.
      if (id < 0 || !loaded.isEmpty()) continue;
      const QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (!families.isEmpty()) loaded = families.first();
    }
    return loaded.isEmpty() ? QStringLiteral("DejaVu Sans") : loaded;
  }();
  return family;
}
}  // namespace

QString fontFamily() { return windowFamily(); }

QFont font(double points, bool bold) {
  QFont f(windowFamily());
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

void place(QWidget* control, const QString& name, int left, int top, int width, int height) {
  control->setObjectName(name);
  // Each value is rounded on its own: left 100 and width 100 both become 7 pixels, so the right
  // edge falls at 14, though 200 twips alone give 13.
  control->setGeometry(rect(left, top, width, height));
}

void fixedFrame(QWidget* window, bool closeButton) {
  // setWindowFlags() replaces all flags, so the window's type is carried over. It also hides a
  // visible window: call this before showing.
  Qt::WindowFlags flags = window->windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint;
  if (closeButton) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  window->setWindowFlags(flags);
}

void fixedWindow(QWidget* window, int width, int height) {
  window->setWindowFlags(Qt::Window);
  fixedFrame(window);
  window->setFixedSize(px(width), px(height));
  // Comes after the size is fixed, because centring reads the window's width and height.
  centreOnScreen(window);
}

void centreOnScreen(QWidget* window) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // On a free area of 1920 by 1080 at the origin the centre is (959, 539), so a 400 by 300
    // window goes to (759, 389).
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
  }
}

}  // namespace WindowLayout
