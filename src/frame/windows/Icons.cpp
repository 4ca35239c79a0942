#include "frame/windows/Icons.h"

#include <QApplication>
#include <QHash>
#include <QString>

// Every picture is an SVG of Debian's breeze icon theme, built into the
// program as the resource :/icons/<name>.svg (src/frame/windows/CMakeLists.txt),
// all of one family: the theme's actions and places drawn for 22 pixels, in the one
// colour of the theme's text, so no window mixes them with coloured ones.
// Each is made once and shared: an icon keeps the pictures it has drawn at
// each size, so a window built again shows its buttons without drawing the
// SVG anew.
namespace {
QHash<QString, QIcon>* themeIcons = nullptr;

void forgetThemeIcons() {
  delete themeIcons;
  themeIcons = nullptr;
}

QIcon delTema(const char* name) {
  if (themeIcons == nullptr) {
    themeIcons = new QHash<QString, QIcon>;
    qAddPostRoutine(forgetThemeIcons);  // let go with the application
  }
  const QString key = QLatin1String(name);
  auto found = themeIcons->constFind(key);
  if (found == themeIcons->constEnd())
    found = themeIcons->insert(key, QIcon(QStringLiteral(":/icons/%1.svg").arg(key)));
  return *found;
}
}  // namespace

QIcon toolbarIcon(int number) {
  switch (number) {
    case 1: return delTema("system-users");
    case 2: return delTema("document-new");
    case 3: return delTema("document-preview");
    case 4: return delTema("document-print");
    case 5: return delTema("help-contents");
    case 6: return delTema("system-upgrade");
    case 7: return delTema("system-log-out");
    case 39: return delTema("help-about");
    default: return QIcon();
  }
}

QIcon buttonIcon(ButtonPicture image) {
  switch (image) {
    case ButtonPicture::Add: return delTema("list-add");
    case ButtonPicture::Modify: return delTema("document-edit");
    case ButtonPicture::Delete: return delTema("trash-empty");
    case ButtonPicture::Copy: return delTema("edit-copy");
    case ButtonPicture::Accept: return delTema("dialog-ok");
    case ButtonPicture::Cancel: return delTema("dialog-cancel");
    case ButtonPicture::Sign: return delTema("view-certificate");
    case ButtonPicture::Printer: return delTema("document-print");
    case ButtonPicture::Pdf: return delTema("document-export");
    case ButtonPicture::Previous: return delTema("go-previous");
    case ButtonPicture::Next: return delTema("go-next");
    case ButtonPicture::ZoomIn: return delTema("zoom-in");
    case ButtonPicture::ZoomOut: return delTema("zoom-out");
    case ButtonPicture::FitPage: return delTema("zoom-fit-page");
    case ButtonPicture::FitWidth: return delTema("zoom-fit-width");
  }
  return QIcon();
}

QIcon fileIcon(FilePicture image) {
  switch (image) {
    case FilePicture::Computer: return delTema("computer");
    case FilePicture::Drive: return delTema("drive-harddisk");
    case FilePicture::Folder: return delTema("folder");
    case FilePicture::Home: return delTema("user-home");
    case FilePicture::Desktop: return delTema("desktop");
    case FilePicture::Trash: return delTema("user-trash");
    case FilePicture::Network: return delTema("network-workgroup");
    case FilePicture::File: return delTema("document-new");
    case FilePicture::Back: return delTema("go-previous");
    case FilePicture::Forward: return delTema("go-next");
    case FilePicture::Up: return delTema("go-up");
    case FilePicture::NewFolder: return delTema("folder-new");
    case FilePicture::DetailView: return delTema("view-list-details");
    case FilePicture::ListView: return delTema("view-list-icons");
  }
  return QIcon();
}

namespace {
QHash<int, QIcon>* styleIcons = nullptr;

void forgetStyleIcons() {
  delete styleIcons;
  styleIcons = nullptr;
}
}  // namespace

QIcon styleIcon(QStyle::StandardPixmap which) {
  if (styleIcons == nullptr) {
    styleIcons = new QHash<int, QIcon>;
    qAddPostRoutine(forgetStyleIcons);  // let go with the application
  }
  auto found = styleIcons->constFind(which);
  if (found == styleIcons->constEnd())
    found = styleIcons->insert(which, QApplication::style()->standardIcon(which));
  return *found;
}
