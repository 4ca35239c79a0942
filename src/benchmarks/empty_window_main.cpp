// velmora-empty-window: an empty Qt Widgets program showing one window and
// ending once it is drawn, the start-up benchmark's baseline.
#include "benchmarks/FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  endAfterAMinute();
  QWidget window;
  window.resize(640, 480);
  window.show();
  FirstPaint painted(window);
  return QApplication::exec();
}
