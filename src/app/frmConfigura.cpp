/*
 * Finds the sibling program's database on the local disks and stores its path, behind a modal
 * window whose one button starts the search and then ends the program. The click runs
 * ConfigurarRutaBD, which hands the drives one by one to BuscarFichero; that walk asks candidate
 * about each parent folder and stops at the first hit. The walk runs in the window's own thread
 * and reaches its progress bar through FormInstance, so it also works with no window loaded. Two
 * function-local statics carry state between calls: the replaced search roots and the mark that
 * the program was ended.
 */
#include "app/frmConfigura.h"

#include "frame/AppState.h"
#include "frame/ProgramEnd.h"
#include "frame/windows/Icons.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowLayout.h"
#include "platform/FormInstance.h"
#include "platform/IniFile.h"

#include <sys/stat.h>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStorageInfo>
#include <deque>

namespace {

// No value means that the mounted volumes are listed; an empty list is still a replacement, and
// the search then finds nothing.
std::optional<QStringList>& rootsOverride() {
  static std::optional<QStringList> roots;
  return roots;
}

bool& ended() {
  static bool value = false;
  return value;
}

const QString kDatabase = QStringLiteral("Quisbel.mdb");
const QString kFolder = QStringLiteral("Quisbel");

// The walk builds paths by plain joining and cuts parents at slashes, so each folder must end in
// one; "/" stays "/".
QString withSlash(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The device a path lives on; a folder on another device is a disk of its own.
bool deviceOf(const QString& path, dev_t& device) {
  struct stat info {};
  // On failure `device` keeps its old value, so callers must test the result first.
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
  device = info.st_dev;
  return true;
}

// Whether a folder holds the folder Quisbel with the database; its path as the
// disk spells it, or an empty text.
QString candidate(const QString& parent, const QString& file) {
  const QDir dir = parent.isEmpty() ? QDir::current() : QDir(parent);
  const QFileInfoList folders =
      dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
  // Folders whose names differ only in case are tried in turn until one has the file. A linked
  // Quisbel folder counts here, although the walk itself does not enter links. With parent
  // "/srv/", folder "QUISBEL" and file "quisbel.mdb" the result is "/srv/QUISBEL/quisbel.mdb".
  for (const QFileInfo& carpeta : folders) {
    if (carpeta.fileName().compare(kFolder, Qt::CaseInsensitive) != 0) continue;
    const QFileInfoList files = QDir(carpeta.filePath()).entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& f : files) {
      if (f.fileName().compare(file, Qt::CaseInsensitive) != 0) continue;
      if (parent.isEmpty())
        return QDir::current().absoluteFilePath(carpeta.fileName() + '/' + f.fileName());
      return parent + carpeta.fileName() + QLatin1Char('/') + f.fileName();
    }
  }
  return QString();
}

// The filesystem types of local disks.
bool discoLocal(const QStorageInfo& volume) {
  static const QSet<QByteArray> kinds = {
      "ext2", "ext3",  "ext4", "xfs",   "btrfs",   "f2fs", "jfs",     "reiserfs",
      "vfat", "exfat", "ntfs", "ntfs3", "fuseblk", "zfs",  "hfsplus", "overlay"};
  // A type that is not listed is refused, which keeps network and memory filesystems out of the
  // walk.
  if (!kinds.contains(volume.fileSystemType())) return false;
  // A disk the system marks removable (a memory stick, a card) is left out.
  const QByteArray device = volume.device();
  if (device.startsWith("/dev/")) {
    // A mapped device such as /dev/mapper/x is a link, and its target (dm-0) is the name used
    // under /sys. A plain /dev/sda1 is no link, gives an empty target and falls back to "sda1".
    QString name = QFileInfo(QFile::symLinkTarget(QString::fromLocal8Bit(device))).fileName();
    if (name.isEmpty()) name = QString::fromLocal8Bit(device.mid(5));
    const QString block = QStringLiteral("/sys/class/block/") + name;
    // A partition has no flag of its own: sda1 sits inside the folder of sda, so the second path
    // reads the whole disk's flag. A flag that cannot be opened counts as not removable.
    for (const QString& flag :
         {block + QStringLiteral("/removable"), block + QStringLiteral("/../removable")}) {
      QFile f(flag);
      if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "1") return false;
    }
  }
  return true;
}

}  // namespace

frmConfigura::frmConfigura() {
  setObjectName(QStringLiteral("frmConfigura"));
  setWindowTitle(QStringLiteral("Inicializar Software"));
  setWindowIcon(QGuiApplication::windowIcon());
  setModal(true);
  resize(WindowLayout::px(5760), WindowLayout::px(2415));

  QFont bold = WindowLayout::font(9.75, true);
  Label1 = new QLabel(QStringLiteral("La aplicación se ejecuta por primera vez"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(bold);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(WindowLayout::rect(915, 240, 3930, 240));
  Label2 = new QLabel(QStringLiteral("Pulse Aceptar para iniciar la configuración"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(bold);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setGeometry(WindowLayout::rect(825, 720, 4110, 240));
  // The labels take the width of their text, around the same centre.
  for (QLabel* label : {Label1, Label2}) {
    // Measured after the bold font is set. A label 200 wide whose text needs 240 moves 20 to the
    // left and grows to 240.
    const int hintWidth = label->sizeHint().width();
    if (hintWidth > label->width())
      label->setGeometry(label->x() + (label->width() - hintWidth) / 2, label->y(), hintWidth,
                         label->height());
  }

  Command1 = new QPushButton(buttonIcon(ButtonPicture::Accept), QStringLiteral("Aceptar"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setFont(WindowLayout::font(12, true));
  Command1->setGeometry(WindowLayout::rect(1880, 1200, 2000, 800));
  connect(Command1, &QPushButton::clicked, this, &frmConfigura::Command1_Click);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setGeometry(WindowLayout::rect(53, 2115, 5655, 255));

  WindowLayout::centreOnScreen(this);
  Form_Load();
}

void frmConfigura::Form_Load() {
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
}

void frmConfigura::Command1_Click() {
  const int result = ConfigurarRutaBD();
  if (result == 1) {
    MsgBox(QStringLiteral("Se han modificado los parámetros de Configuración.\n"
                          "            Necesita reiniciar la aplicación"),
           Msg::OkOnly, kProgramTitle);
  } else {
    MsgBox(QStringLiteral("Atención, se ha producido el siguiente error:\n"
                          "No se ha encontrado la Base de Datos del Pelmor+"),
           Msg::Critical | Msg::OkOnly, kProgramTitle);
  }
  // Set before endProgram, which may not return.
  ended() = true;
  endProgram();
  // Only where the end was intercepted (tests) does the window get here.
  cierrePermitido_ = true;
  accept();
}

void frmConfigura::reject() {
  if (cierrePermitido_) QDialog::reject();
}

// A close event is accepted unless told otherwise, so it must be ignored explicitly to keep the
// window open.
void frmConfigura::closeEvent(QCloseEvent* event) {
  if (cierrePermitido_)
    QDialog::closeEvent(event);
  else
    event->ignore();
}

int ConfigurarRutaBD() {
  QString found;
  for (const QString& drive : fixedDrives()) {
    found = BuscarFichero(withSlash(drive), kDatabase);
    if (!found.isEmpty()) break;
  }
  // Neither the settings in memory nor the ini file has been touched at this point.
  if (found.isEmpty()) return 3;

  AppSettings& s = appSettings();
  s.RutaBaseDatosPelmor = found;
  const QString section = QStringLiteral("BASE DE DATOS");
  // The path goes to memory and to the file alike. For "/srv/QUISBEL/quisbel.mdb" the second entry
  // becomes "/srv/QUISBEL/Quisbel": the folder keeps its spelling on disk, the program name is
  // fixed.
  EscribirIni(s.RutaIni, section, QStringLiteral("RutaPelmorBD"), found);
  // The sibling program is the file Quisbel beside its database.
  EscribirIni(s.RutaIni, section, QStringLiteral("RutaPelmor"),
              QFileInfo(found).path() + QStringLiteral("/Quisbel"));
  return 1;
}

QString BuscarFichero(const QString& Carpeta, const QString& Fichero) {
  frmConfigura* window = FormInstance<frmConfigura>::ifLoaded();
  QProgressBar* barra = window ? window->progressBar() : nullptr;
  QElapsedTimer reloj;
  reloj.start();
  auto mover = [&](int givenValue) {
    if (!barra) return;
    barra->setValue(givenValue);
    // The bar repaints while the walk runs; nothing else is handled.
    if (reloj.elapsed() >= 40) {
      barra->repaint();
      reloj.restart();
    }
  };

  const QString drive = withSlash(Carpeta);
  dev_t disk = 0;
  // When the root's device cannot be read, the walk goes on without the check for other disks.
  const bool diskKnown = deviceOf(drive, disk);
  std::deque<QString> queue{drive};
  int meter = 0;
  QString lastParent;
  bool hasLast = false;

  while (!queue.empty()) {
    const QString carpeta = queue.front();
    queue.pop_front();

    // The parent of the folder: empty for the root, whose test looks in the
    // current folder (the program folder).
    QString parent;
    if (carpeta != drive) {
      // The search starts before the closing slash, which would otherwise match itself:
      // "/srv/data/" has 10 characters, the slash found from index 8 is at 4, and the parent is
      // "/srv/".
      const int corte = carpeta.lastIndexOf(QLatin1Char('/'), carpeta.size() - 2);
      parent = carpeta.left(corte + 1);
    }
    // Brothers come off the queue one after another: their parent is tested once.
    if (!hasLast || parent != lastParent) {
      lastParent = parent;
      hasLast = true;
      const QString result = candidate(parent, Fichero);
      if (!result.isEmpty()) {
        if (barra) {
          barra->setValue(100);
          barra->repaint();
        }
        return result;
      }
    }

    // The folder's visible entries; hidden ones ("." names) and special
    // files are left out, links are not followed, other disks not entered.
    const QFileInfoList entries =
        QDir(carpeta).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
      if (entry.isDir() && !entry.isSymLink()) {
        const QString child = carpeta + entry.fileName() + QLatin1Char('/');
        dev_t its = 0;
        // A child whose device cannot be read is left out, like one on another disk.
        if (!diskKnown || (deviceOf(child, its) && its == disk)) queue.push_back(child);
      }
      mover(meter);
      // The total is unknown, so the bar cycles from 0 to 99 by entries seen, files included; 100
      // is kept for a find.
      if (++meter >= 100) meter = 0;
    }
  }
  if (barra) barra->repaint();
  return QString();
}

QStringList fixedDrives() {
  // Replaced roots skip every check below and may lack the final slash, which ConfigurarRutaBD
  // adds.
  if (rootsOverride()) return *rootsOverride();
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady() || volume.isReadOnly()) continue;
    if (!discoLocal(volume)) continue;
    const QString root = volume.rootPath();
    // A mount point listed twice is walked once; the comparison uses the slashed form because that
    // is what is stored.
    if (!QFileInfo(root).isDir() || roots.contains(withSlash(root))) continue;
    roots.append(withSlash(root));
  }
  return roots;
}

void setSearchRoots(std::optional<QStringList> roots) { rootsOverride() = std::move(roots); }

bool programEnded() { return ended(); }

void forgetProgramEnd() { ended() = false; }
