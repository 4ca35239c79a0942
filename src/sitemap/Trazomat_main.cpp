#include "sitemap/mPrincipal.h"

#include "platform/SpanishLanguage.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  prepareSpanishLocale();
  QApplication app(argc, argv);
  installSpanishTranslations();
  QApplication::setApplicationName(QStringLiteral("Trazomat"));
  return Main(commandLineText(argc, argv));
}
