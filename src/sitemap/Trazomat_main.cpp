/*
 * Prepares locale, translations and failure boxes around the application object, then exits with
 * the status Main returns for the joined arguments.
 */
#include "sitemap/mPrincipal.h"

#include "frame/windows/MessageBox.h"
#include "platform/SpanishLanguage.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  prepareSpanishLocale();
  QApplication app(argc, argv);
  installSpanishTranslations();
  installFailureBoxes();
  QApplication::setApplicationName(QStringLiteral("Trazomat"));
  return Main(commandLineText(argc, argv));
}
