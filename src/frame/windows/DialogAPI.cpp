/*
 * Asks the user for a file or a folder with Qt's own dialogs and returns the path with native
 * separators, or an empty text on cancel. The file choice turns its filter list into Qt's form and
 * repeats until the name exists or its creation is confirmed. The folder choice swaps in the
 * program's icons, picks a starting folder and attaches a helper that widens the dialog when it
 * opens and when a folder is entered.
 */
#include "frame/windows/DialogAPI.h"

#include "frame/windows/MessageBox.h"

#include "frame/windows/Icons.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <algorithm>
#include <utility>

QStringList fileDialogFilters(const QString& Filtro) {
  const QStringList items = Filtro.split(QChar(0));
  QStringList filters;
  // Takes two items at a time, so a last description without a pattern is dropped. A pair of empty
  // items ends the list early.
  for (int i = 0; i + 1 < items.size(); i += 2) {
    const QString description = items.at(i);
    QString patterns = items.at(i + 1);
    if (description.isEmpty() && patterns.isEmpty()) break;
    // Qt separates the patterns of one filter with spaces.
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString tail = QStringLiteral("(") + patterns + QStringLiteral(")");
    // "Images" with "*.bmp;*.jpg" becomes "Images (*.bmp *.jpg)", while "Adobe PDF (*.pdf)" with
    // "*.pdf" already has its tail and stays as it is.
    filters << (description.endsWith(tail) ? description : description + QLatin1Char(' ') + tail);
  }
  return filters;
}

QString SeleccionarArchivo(const QString& Titulo, const QString& Filtro,
                           const QString& NombreInicial) {
  QFileDialog dialog(nullptr, Titulo, QDir::currentPath());
  dialog.setObjectName(QStringLiteral("SeleccionarArchivo"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::DontResolveSymlinks, true);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Lets a name that does not exist be accepted; ExistingFile would refuse it inside the dialog
  // and the question below would never be reached.
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = fileDialogFilters(Filtro);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
  }
  if (!NombreInicial.isEmpty()) dialog.selectFile(NombreInicial);

  // Any answer but Yes to the question opens the same dialog again; cancelling the dialog ends the
  // loop.
  while (dialog.exec() == QDialog::Accepted) {
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return QString();
    const QString path = QDir::toNativeSeparators(chosen.first());
    if (QFileInfo::exists(path)) return path;
    // A name of a file that does not exist: ask before handing it on.
    const QString question = path + QStringLiteral("\nEl archivo no existe.\n¿Desea crearlo?");
    if (MsgBox(question, Msg::YesNo | Msg::Exclamation, Titulo) == Msg::Yes) return path;
  }
  return QString();
}

namespace {

// The pictures of the choice's places, of the program's icon family.
class ThemeFileIcons : public QAbstractFileIconProvider {
 public:
  QIcon icon(IconType type) const override {
    switch (type) {
      case Computer: return fileIcon(FilePicture::Computer);
      case Desktop: return fileIcon(FilePicture::Desktop);
      case Trashcan: return fileIcon(FilePicture::Trash);
      case Network: return fileIcon(FilePicture::Network);
      case Drive: return fileIcon(FilePicture::Drive);
      case Folder: return fileIcon(FilePicture::Folder);
      case File: return fileIcon(FilePicture::File);
    }
    return fileIcon(FilePicture::File);
  }
  QIcon icon(const QFileInfo& info) const override {
    // A root is also a directory, so it has to be tested before the folder cases.
    if (info.isRoot()) return fileIcon(FilePicture::Drive);
    if (!info.isDir()) return fileIcon(FilePicture::File);
    const QString path = info.absoluteFilePath();
    // Tested before the desktop, so the home picture wins where both are the same folder.
    if (path == QDir::homePath()) return fileIcon(FilePicture::Home);
    if (path == QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
      return fileIcon(FilePicture::Desktop);
    return fileIcon(FilePicture::Folder);
  }
};

// Qt's own dialog in the program's icon family: its places and its tool
// buttons.
void useThemePictures(QFileDialog& dialog) {
  // The dialog does not take ownership of its icon provider, so the provider must outlive every
  // dialog that uses it.
  static ThemeFileIcons pictures;
  dialog.setIconProvider(&pictures);
  const std::pair<const char*, FilePicture> buttons[] = {
      {"backButton", FilePicture::Back},
      {"forwardButton", FilePicture::Forward},
      {"toParentButton", FilePicture::Up},
      {"newFolderButton", FilePicture::NewFolder},
      {"detailModeButton", FilePicture::DetailView},
      {"listModeButton", FilePicture::ListView}};
  // These are the object names of the widgets inside Qt's own dialog. A name that is not found is
  // skipped and that button keeps its picture.
  for (const auto& [name, picture] : buttons)
    if (auto* button = dialog.findChild<QToolButton*>(QLatin1String(name)))
      button->setIcon(fileIcon(picture));
  if (auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
    for (QAbstractButton* button : box->buttons())
      button->setIcon(buttonIcon(box->buttonRole(button) == QDialogButtonBox::RejectRole
                                     ? ButtonPicture::Cancel
                                     : ButtonPicture::Accept));
}

// The room the folder field draws its path in (the field cuts a longer one
// in its middle).
int pathRoom(QComboBox* field) {
  QStyleOptionComboBox option;
  option.initFrom(field);
  option.editable = field->isEditable();
  const QRect edit = field->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, field);
  // The folder's icon and 4 pixels come off the edit field: a field of 200 with an icon of 16
  // leaves 180 for the path.
  return edit.width() - field->iconSize().width() - 4;
}

// Widens the dialog, up to the screen's width, so that its title and the
// folder it shows are read whole.
void showWhole(QFileDialog* dialog) {
  int wanted = dialog->width();
  const QFontMetrics title(QApplication::font());
  // The window manager draws the title bar, so its width is only estimated, with a quarter more
  // for the font and 160 pixels besides: a title of 200 asks for 410.
  wanted = std::max(wanted, title.horizontalAdvance(dialog->windowTitle()) * 5 / 4 + 160);
  if (auto* field = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"))) {
    const int needed = field->fontMetrics().horizontalAdvance(field->currentText());
    const int room = pathRoom(field);
    // Adds just what is lacking: a dialog of 600 whose path needs 420 in a room of 300 asks for
    // 728.
    if (needed > room) wanted = std::max(wanted, dialog->width() + needed - room + 8);
  }
  if (const QScreen* screen = dialog->screen())
    wanted = std::min(wanted, screen->availableGeometry().width());
  // Only ever widens, so going back to a short path does not shrink the dialog.
  if (wanted > dialog->width()) dialog->resize(wanted, dialog->height());
}

// Keeps the dialog wide enough at its opening and at each folder entered.
class WholePathKeeper : public QObject {
 public:
  explicit WholePathKeeper(QFileDialog* dialog) : QObject(dialog), dialog_(dialog) {
    dialog->installEventFilter(this);
    connect(dialog, &QFileDialog::directoryEntered, this, [this] {
      // Queued, so the folder field is measured from the event loop, after the work around the
      // signal is finished. With the keeper as context, the call is dropped if the dialog is
      // destroyed first.
      QMetaObject::invokeMethod(
          this, [this] { showWhole(dialog_); }, Qt::QueuedConnection);
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == dialog_ && event->type() == QEvent::Show) showWhole(dialog_);
    return QObject::eventFilter(watched, event);
  }

 private:
  QFileDialog* dialog_;
};

// The user's desktop folder (the XDG desktop directory), or the home folder
// where there is none.
QString desktopFolder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // The desktop location may name a folder that is not there, so it is checked on disk.
  if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return desktop;
  return QDir::homePath();
}

}  // namespace

QString SeleccionarCarpeta(const QString& Titulo, const QString& Raiz) {
  QFileDialog dialog(nullptr, Titulo);
  dialog.setObjectName(QStringLiteral("SeleccionarCarpeta"));
  // Must come before useThemePictures and WholePathKeeper: both look for child widgets that only
  // Qt's own dialog has.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setFileMode(QFileDialog::Directory);
  useThemePictures(dialog);
  dialog.setDirectory(Raiz.isEmpty() ? desktopFolder() : Raiz);
  // The dialog is its parent and deletes it. It has to be in place before exec(), or the Show
  // event would pass unseen.
  new WholePathKeeper(&dialog);
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen.first());
}
