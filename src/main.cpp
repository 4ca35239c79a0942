/*
 * Sets up the program and runs its event loop: the locale comes before QApplication, the
 * translations and failure boxes after it, and a refused start exits with 0.
 */
#include "app/LineaComandos.h"
#include "app/Startup.h"
#include "platform/SpanishLanguage.h"

#include "frame/windows/MessageBox.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  prepareSpanishLocale();
  QApplication app(argc, argv);
  installSpanishTranslations();
  installFailureBoxes();
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  setProgramCommandLine(QApplication::arguments().mid(1));
  if (!IniciarAplicacion()) return 0;
  return QApplication::exec();
}
