// After the start, Qt's own texts read in Spanish: the standard context menu
// of a text field and the file dialogs.

#include "app/Startup.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace {

bool spanishQtTextsInstalled() {
  return QFileInfo::exists(
      QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath("qtbase_es.qm"));
}

TEST(QtTextsInSpanish, ATextFieldsContextMenuAndTheFolderPickerReadInSpanish) {
  // Without Qt's Spanish catalogue the texts stay English whatever the start does, so the test is
  // skipped there instead of failing.
  if (!spanishQtTextsInstalled())
    GTEST_SKIP() << "qtbase_es.qm is not installed (Debian package qt6-translations-l10n)";
  StartedProgram program;
  // The start comes before the field and its menu, because the menu's texts are translated once,
  // when the menu is built.
  program.start();

  QLineEdit field;
  field.setText(QStringLiteral("texto"));
  // The caller owns this menu; declared after the field, it is deleted before it.
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList texts;
  // Qt may put the shortcut after a tab in the action's text: "&Undo\tCtrl+Z" is kept as "&Undo".
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  const struct {
    const char* english;
    const char* spanish;
  } cases[] = {{"&Undo", "&Deshacer"}, {"&Paste", "&Pegar"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.spanish))) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains(QString::fromUtf8(c.english)));
  }
  // tr gives back its source text when no translation is found, so any other text means the
  // catalogue is in use.
  EXPECT_NE(QFileDialog::tr("Directory:"), QStringLiteral("Directory:"));
}

}  // namespace
