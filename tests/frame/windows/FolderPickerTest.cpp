// Where the folder picker opens when the caller names no root.

#include "frame/windows/DialogAPI.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

namespace {

// HOME and the XDG user-folder list pointed at a folder of the test, and put
// back afterwards.
class UserFolders {
 public:
  explicit UserFolders(const QString& home)
      : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
  }
  ~UserFolders() {
    qputenv("HOME", oldHome_);
    qputenv("XDG_CONFIG_HOME", oldConfig_);
  }

 private:
  QByteArray oldHome_, oldConfig_;
};

// The folder the picker shows when it opens; the picker is then cancelled.
QString openingFolder(const QString& root = QString()) {
  QString shown;
  QTimer::singleShot(0, [&shown] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        shown = QDir(d->directory()).canonicalPath();
        d->reject();
      }
  });
  EXPECT_EQ(SeleccionarCarpeta("Seleccione la carpeta donde guardará los documentos ...", root),
            "");
  return shown;
}

TEST(FolderPicker, OpensAtTheDesktopWhenThereIsOneElseAtHome) {
  struct Case {
    const char* name;
    const char* makeFolder;  // made under the home folder, or nothing
    const char* userDirs;    // the XDG user-folder list, or nothing
    const char* expected;    // under the home folder
  };
  const Case cases[] = {
      {"the usual desktop folder", "Desktop", nullptr, "Desktop"},
      {"a desktop the user-folder list names", "Escritorio",
       "XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n", "Escritorio"},
      {"no desktop folder", nullptr, nullptr, ""},
      {"a named desktop that does not exist", nullptr, "XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramFolder folder;
    const QString home = folder.file("casa");
    QDir().mkpath(home + "/.config");
    if (c.makeFolder) QDir(home).mkpath(QString::fromUtf8(c.makeFolder));
    if (c.userDirs) {
      QFile list(home + "/.config/user-dirs.dirs");
      ASSERT_TRUE(list.open(QIODevice::WriteOnly));
      list.write(c.userDirs);
    }
    ScriptedBoxes boxes;
    UserFolders user(home);
    const QString expected =
        QDir(home + (*c.expected ? "/" + QString::fromUtf8(c.expected) : QString()))
            .canonicalPath();
    EXPECT_EQ(openingFolder(), expected);
    // A root given by the caller wins.
    EXPECT_EQ(openingFolder(folder.path()), QDir(folder.path()).canonicalPath());
    EXPECT_TRUE(boxes.shown.empty());
  }
}

}  // namespace
