// Where the folder picker opens when the caller names no root.

#include "frame/windows/DialogAPI.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <cmath>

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

// Pixels of a picture drawn in a colour other than the icon family's one
// (the theme's text colour), and the pixels drawn at all.
std::pair<int, int> foreignPixels(const QIcon& icon) {
  const QColor text(0x23, 0x26, 0x29);
  const QImage image = icon.pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
  int drawn = 0, foreign = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.alpha() < 160) continue;  // edges blended with what lies under them
      ++drawn;
      if (std::hypot(pixel.red() - text.red(), pixel.green() - text.green(),
                     pixel.blue() - text.blue()) > 24)
        ++foreign;
    }
  return {foreign, drawn};
}

// The picker as the print dialog opens it for a deep folder: its title, its
// labels and the folder's path read whole (the path as far as the screen's
// width allows), and its pictures (tool buttons, folders, places) are of the
// program's icon family.
TEST(FolderPicker, ShowsItsTitleAndPathWholeWithThePicturesOfTheIconFamily) {
  TempProgramFolder folder;
  // Deep enough to need a wider dialog.
  const QString deep = folder.file("Proyectos/Edificio calle Mayor 12");
  ASSERT_TRUE(QDir().mkpath(deep));
  const QString title = QStringLiteral("Seleccione la carpeta donde guardará los documentos ...");
  ScriptedBoxes boxes;
  bool looked = false;
  QTimer::singleShot(0, [&] {
    QFileDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    QCoreApplication::processEvents();
    looked = true;
    EXPECT_EQ(dialog->windowTitle(), title);
    EXPECT_GE(dialog->width(), dialog->fontMetrics().horizontalAdvance(title))
        << "the title bar cuts the title";
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty()) continue;
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                label->contentsRect().width())
          << "cut label: " << label->text().toStdString();
    }
    // The folder field draws its path in its edit room, cut in the middle
    // when it is longer: only a path wider than the screen (one under a long
    // temporary folder) is cut, once the dialog has the screen's whole width.
    auto* field = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(QDir::fromNativeSeparators(field->currentText()), QDir(deep).absolutePath());
    QStyleOptionComboBox option;
    option.initFrom(field);
    const QRect edit = field->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, field);
    const int room = edit.width() - field->iconSize().width() - 4;
    const bool whole = field->fontMetrics().elidedText(field->currentText(), Qt::ElideMiddle,
                                                       room) == field->currentText();
    const int screenWidth = dialog->screen()->availableGeometry().width();
    EXPECT_TRUE(whole || dialog->width() >= screenWidth)
        << "the path is cut to fit " << room << " pixels: needs "
        << field->fontMetrics().horizontalAdvance(field->currentText()) << ", dialog "
        << dialog->width() << " of " << screenWidth;

    std::vector<std::pair<QString, QIcon>> pictures;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
      if (button->isVisible() && !button->icon().isNull())
        pictures.emplace_back(button->objectName() + " " + button->text(), button->icon());
    EXPECT_GE(pictures.size(), 6u);
    // The pictures the folder field and the places list draw.
    for (int i = 0; i < field->count(); ++i)
      pictures.emplace_back("field: " + field->itemText(i), field->itemIcon(i));
    auto* places = dialog->findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
    ASSERT_NE(places, nullptr);
    for (int i = 0; i < places->model()->rowCount(); ++i) {
      const QModelIndex place = places->model()->index(i, 0);
      pictures.emplace_back("place: " + place.data().toString(),
                            place.data(Qt::DecorationRole).value<QIcon>());
    }
    const QAbstractFileIconProvider* provider = dialog->iconProvider();
    ASSERT_NE(provider, nullptr);
    pictures.emplace_back("a folder", provider->icon(QFileInfo(deep)));
    pictures.emplace_back("the home folder", provider->icon(QFileInfo(QDir::homePath())));
    pictures.emplace_back("the root", provider->icon(QFileInfo(QStringLiteral("/"))));
    for (auto type : {QAbstractFileIconProvider::Computer, QAbstractFileIconProvider::Drive,
                      QAbstractFileIconProvider::Folder, QAbstractFileIconProvider::Desktop})
      pictures.emplace_back(QStringLiteral("place %1").arg(int(type)), provider->icon(type));
    for (const auto& [what, icon] : pictures) {
      const auto [foreign, drawn] = foreignPixels(icon);
      EXPECT_GT(drawn, 0) << what.toStdString();
      EXPECT_EQ(foreign, 0) << what.toStdString() << ": " << foreign << " of " << drawn
                            << " pixels in another colour";
    }
    dialog->reject();
  });
  EXPECT_EQ(SeleccionarCarpeta(title, deep), "");
  EXPECT_TRUE(looked);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
