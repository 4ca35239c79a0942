#include "platform/SpanishLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's Spanish catalogue, with the file type names ("Folder", "File"...) that
// newer Qt asks for under the icon provider and the catalogue still holds
// under the file dialog.
class QtSpanish : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    QString text = QTranslator::translate(context, sourceText, disambiguation, n);
    if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
      text = QTranslator::translate("QFileDialog", sourceText, disambiguation, n);
    return text;
  }
};

}  // namespace

void prepareSpanishLocale() {
  // LC_ALL would win over LC_TIME: its value goes to LANG, which every other
  // category falls back to, so they keep what they had.
  const QByteArray all = qgetenv("LC_ALL");
  if (!all.isEmpty()) {
    qputenv("LANG", all);
    qunsetenv("LC_ALL");
  }
  qputenv("LC_TIME", "es_ES.UTF-8");
}

void installSpanishTranslations() {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  static QtSpanish qtEs;
  if (qtEs.isEmpty() &&
      qtEs.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtEs);
}
