#include "sitemap/mPrincipal.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Trazomat"));
  return Main(commandLineText(argc, argv));
}
