#include "sitemap/mPrincipal.h"

#include "frame/windows/MessageBox.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  installFailureBoxes();
  QApplication::setApplicationName(QStringLiteral("Trazomat"));
  return Main(commandLineText(argc, argv));
}
