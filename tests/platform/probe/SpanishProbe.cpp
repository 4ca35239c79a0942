// Starts as the programs start, then prints what the file dialog and the
// locales show, one "key=value" per line, for SpanishLanguageTest.

#include "platform/SpanishLanguage.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
  prepareSpanishLocale();
  QApplication app(argc, argv);
  // Translators are installed on an application object, so this call follows the QApplication,
  // whereas the locale is prepared ahead of it.
  installSpanishTranslations();

  QTemporaryDir folder;
  QDir(folder.path()).mkdir(QStringLiteral("sub"));
  QFileDialog dialog(nullptr, QStringLiteral("probe"), folder.path());
  // Qt's own dialog is needed because the QFileSystemModel searched for below is one of its
  // children.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setViewMode(QFileDialog::Detail);
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (!model) return 2;
  QEventLoop loop;
  QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
  // The model reads the folder in the background and signals when done; the timer ends the wait
  // after 5 seconds should the signal not come.
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  dialog.show();
  loop.exec();

  const QModelIndex sub = model->index(folder.path() + QStringLiteral("/sub"));
  const auto line = [](const char* key, const QString& value) {
    std::printf("%s=%s\n", key, value.toUtf8().constData());
  };
  for (int column = 0; column < model->columnCount(); ++column)
    line("header", model->headerData(column, Qt::Horizontal).toString());
  // Column 2 of QFileSystemModel holds the type, which for the folder "sub" is the word for a
  // folder in the language in use.
  line("type", model->index(sub.row(), 2, sub.parent()).data().toString());
  line("systemDate", QLocale::system().toString(QDate(2024, 3, 5), QLocale::LongFormat));
  line("date", QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat));
  line("number", QLocale().toString(12345.5, 'f', 2));
  return 0;
}
