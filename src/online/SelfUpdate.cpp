#include "online/SelfUpdate.h"

#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "online/cFTP.h"
#include "platform/AppError.h"
#include "platform/ModuleFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace {

const QString kBackup = QStringLiteral("Backup");
const QString kExtractor = QStringLiteral("mvxdcomp");
// The mark of an installation under way: written once the old program and
// module are kept as their backups, before the first rename, and removed
// once both new files are in place or both old ones back.
const QString kInstalling = QStringLiteral(".instalacion-pendiente");
// The file whose lock an update holds for its whole length: a start of the
// program that finds it held leaves the program folder alone.
const QString kUpdateLock = QStringLiteral(".instalacion-bloqueo");

std::function<void(UpdateStep)>& stepHook() {
  static std::function<void(UpdateStep)> hook;
  return hook;
}

void reached(UpdateStep step) {
  if (stepHook()) stepHook()(step);
}

QString inFolder(const QString& name) { return programFolder() + QLatin1Char('/') + name; }

void removeIfThere(const QString& path) {
  if (QFileInfo::exists(path)) QFile::remove(path);
}

// Runs the extractor of the program folder in the folder `into` with the
// password on its standard input; true when it started, and its exit code.
bool runExtractor(const QString& archive, const QString& password, const QString& into,
                  int& exitCode) {
  const QString program = inFolder(kExtractor);
  const QFileInfo info(program);
  if (!info.isFile() || !info.isExecutable()) return false;
  QProcess extractor;
  extractor.setWorkingDirectory(into);
  extractor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  extractor.setStandardOutputFile(QProcess::nullDevice());
  extractor.start(program, {QStringLiteral("x"), QStringLiteral("-p"), QStringLiteral("-r"),
                            QStringLiteral("-y"), archive});
  if (!extractor.waitForStarted(-1)) return false;
  extractor.write(password.toUtf8() + "\n");
  extractor.closeWriteChannel();
  extractor.waitForBytesWritten(-1);
  reached(UpdateStep::Extracting);
  extractor.waitForFinished(-1);
  exitCode = extractor.exitStatus() == QProcess::NormalExit ? extractor.exitCode() : -1;
  return true;
}

// Fetches the archive's detached signature with a client of its own (the
// window's client has closed its connection after the archive).
bool fetchSignature(const cFTP& owner, const QString& server, const QString& user,
                    const QString& password, const QString& folder, const QString& remote,
                    QByteArray& signature) {
  cFTP client;
  client.setStalledLimit(owner.stalledLimit());
  client.abandonWith(owner);
  if (!client.OpenConnection(server, user, password)) return false;
  if (!client.SetFTPDirectory(folder)) return false;
  const QString local = inFolder(remote);
  removeIfThere(local);
  const bool ok = client.FTPDownloadFile(local, remote);
  if (ok) {
    QFile f(local);
    if (f.open(QIODevice::ReadOnly)) signature = f.read(1024);
  }
  removeIfThere(local);
  return ok && !signature.isEmpty();
}

}  // namespace

bool renameWithoutReplacing(const QString& from, const QString& to) {
  return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                     QFile::encodeName(to).constData(), RENAME_NOREPLACE) == 0;
}

bool FirmaValida(const QString& file, const QByteArray& signature, const QString& publicKeyBase64) {
  const auto decoded = QByteArray::fromBase64Encoding(publicKeyBase64.trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty() || signature.size() != 64) return false;
  // The file is mapped, not read: its pages come from the file as the
  // verification walks over them and the system may drop them again, so the
  // memory the program takes does not grow with the archive.
  const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return false;
  }
  const auto length = static_cast<size_t>(status.st_size);
  void* mapped = nullptr;
  if (length > 0) {
    mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
      ::close(fd);
      return false;
    }
    ::madvise(mapped, length, MADV_SEQUENTIAL);
  }
  ::close(fd);
  static const unsigned char kNothing = 0;
  const unsigned char* content = mapped ? static_cast<const unsigned char*>(mapped) : &kNothing;
  struct Unmap {
    void* at;
    size_t length;
    ~Unmap() {
      if (at) ::munmap(at, length);
    }
  } unmap{mapped, length};

  const auto* der = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
  EVP_PKEY* key = d2i_PUBKEY(nullptr, &der, decoded.decoded.size());
  if (!key) return false;
  bool valid = false;
  if (EVP_PKEY_get_id(key) == EVP_PKEY_ED25519) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1)
      valid =
          EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.constData()),
                           signature.size(), content, length) == 1;
    EVP_MD_CTX_free(context);
  }
  EVP_PKEY_free(key);
  return valid;
}

namespace UpdateFailure {
const QString Connection =
    QStringLiteral("No se ha podido conectar con el servidor de actualizaciones ...");
const QString RemoteFolder =
    QStringLiteral("No se ha encontrado la actualización en el servidor ...");
const QString Download = QStringLiteral("La descarga de la actualización no se ha completado ...");
const QString Signature = QStringLiteral("La firma de la actualización no es válida ...");
const QString DiskFull = QStringLiteral("No queda espacio libre en el disco ...");
const QString Extraction = QStringLiteral("No se ha podido descomprimir la actualización ...");
const QString NoProgram = QStringLiteral("La actualización no contiene el programa ...");
const QString NoModule =
    QStringLiteral("La actualización no contiene el módulo de PDF del programa ...");
const QString OtherModule =
    QStringLiteral("La actualización no contiene el módulo de PDF de su versión del programa ...");
const QString Installation = QStringLiteral("No se ha podido instalar el nuevo programa ...");
const QString SilentAtConnection =
    QStringLiteral("El servidor de actualizaciones no responde al conectar ...");
const QString SilentAtLogin =
    QStringLiteral("El servidor de actualizaciones no responde al iniciar la sesión ...");
const QString SilentAtFolder = QStringLiteral(
    "El servidor de actualizaciones no responde al abrir la carpeta de la actualización ...");
const QString SilentAtSize = QStringLiteral(
    "El servidor de actualizaciones no responde al comprobar el tamaño de la actualización ...");
const QString Abandoned = QStringLiteral("La actualización se ha interrumpido ...");
}  // namespace UpdateFailure

namespace {

[[noreturn]] void fail(const QString& step) {
  throw AppError(ErrorNumber::FileNotFound, step, QStringLiteral("ActualitzarPrograma"));
}

// Below this much free room a failing write is taken for a full disk.
constexpr qint64 kNoRoom = 64 * 1024;

bool noRoomLeft(const QString& folder) {
  QStorageInfo disk(folder);
  disk.refresh();
  return disk.isValid() && disk.bytesAvailable() < kNoRoom;
}

// Writes a file's content, or a folder's entries, through to the disk.
bool syncToDisk(const QString& path, bool folder) {
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Staging folders of an update that was stopped (killed, or the power went)
// are left behind; the next update removes them.
void removeStaleStaging() {
  const QDir folder(programFolder());
  for (const QString& name :
       folder.entryList({QStringLiteral(".actualizacion-*")}, QDir::Dirs | QDir::Hidden))
    QDir(folder.filePath(name)).removeRecursively();
}

// Keeps the program file also under the name `backup` without ever taking it
// from its place: a second name of the same file, or, where the file system
// has none, a whole copy that gets its name only once complete.  False when
// no backup was made (one left by an earlier update is never replaced).
bool keepBackup(const QString& program, const QString& backup) {
  const QByteArray from = QFile::encodeName(program);
  const QByteArray to = QFile::encodeName(backup);
  if (::link(from.constData(), to.constData()) == 0) return true;
  if (errno == EEXIST || !QFileInfo(program).isFile()) return false;
  const QString copy = backup + QStringLiteral(".parcial");
  removeIfThere(copy);
  if (QFile::copy(program, copy) && syncToDisk(copy, false) && renameWithoutReplacing(copy, backup))
    return true;
  removeIfThere(copy);
  return false;
}

bool renamed(const QString& from, const QString& to) {
  return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// What the mark of an installation under way says: the new program's file
// (its name in the program folder, the device and inode it keeps through
// its rename) and whether the folder held a module before.
struct Installing {
  QString program;
  dev_t device = 0;
  ino_t inode = 0;
  bool hadModule = true;
};

// Writes the mark onto the disk; false when it could not.
bool markInstalling(const Installing& what) {
  const QByteArray text = QByteArray::number(static_cast<qulonglong>(what.device)) + ' ' +
                          QByteArray::number(static_cast<qulonglong>(what.inode)) + ' ' +
                          (what.hadModule ? '1' : '0') + ' ' + QFile::encodeName(what.program);
  QFile mark(inFolder(kInstalling));
  if (!mark.open(QIODevice::WriteOnly | QIODevice::Truncate) || mark.write(text) != text.size())
    return false;
  mark.close();
  return syncToDisk(mark.fileName(), false) && syncToDisk(programFolder(), true);
}

// The old module back in its place (or, where there was none, the new one
// gone), and the mark removed.
void putOldModuleBack(bool hadModule) {
  const QString module = inFolder(updatedModuleName());
  const QString moduleBackup = inFolder(updatedModuleBackupName());
  if (hadModule) {
    if (QFileInfo(moduleBackup).isFile()) renamed(moduleBackup, module);
  } else {
    removeIfThere(module);
  }
  syncToDisk(programFolder(), true);
  removeIfThere(inFolder(kInstalling));
  syncToDisk(programFolder(), true);
}

// The update's lock, held while this lives (flock on its file, kept open).
// Not held when an update holds it.  The update makes the file, which stays;
// a start only opens it: where there is none, no update has run.  Where the
// file cannot be opened at all the folder cannot be written either, and
// nothing is kept from running: there is nothing an update and a start could
// both change.
class UpdateLock {
 public:
  enum Making { MakeTheFile, OnlyOpen };
  explicit UpdateLock(Making making) {
    fd_ = ::open(QFile::encodeName(inFolder(kUpdateLock)).constData(),
                 O_RDONLY | O_CLOEXEC | O_NONBLOCK | (making == MakeTheFile ? O_CREAT : 0), 0644);
    held_ = fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~UpdateLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

// The build identity an unpacked file carries in its bytes (as the
// documents read the module's before they load it); empty when it carries
// none, or when it should be a module and is not a whole one.
QByteArray stagedIdentity(const QString& path, bool module) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return QByteArray();
  const uchar* mapped = file.map(0, file.size());
  if (!mapped) return QByteArray();
  const QByteArrayView bytes(mapped, file.size());
  return module && !moduleBytesWhole(bytes) ? QByteArray() : identityInBytes(bytes);
}

// The old module back from its backup when an update stopped between its
// two renames (see mendInterruptedUpdate()); the update's lock is held.
void mendHoldingTheLock() {
  QFile mark(inFolder(kInstalling));
  if (!QFileInfo::exists(mark.fileName())) return;
  // A mark that cannot be read names no program in place: the old module
  // comes back (its backup was made before the mark).
  Installing what;
  if (mark.open(QIODevice::ReadOnly)) {
    const QList<QByteArray> parts = mark.read(4096).split(' ');
    if (parts.size() >= 4) {
      what.device = static_cast<dev_t>(parts[0].toULongLong());
      what.inode = static_cast<ino_t>(parts[1].toULongLong());
      what.hadModule = parts[2] != "0";
      what.program = QFile::decodeName(parts.mid(3).join(' '));
    }
    mark.close();
  }
  struct stat status {};
  const bool newProgramInPlace =
      !what.program.isEmpty() &&
      ::stat(QFile::encodeName(inFolder(what.program)).constData(), &status) == 0 &&
      status.st_dev == what.device && status.st_ino == what.inode;
  if (newProgramInPlace) {
    removeIfThere(mark.fileName());
    syncToDisk(programFolder(), true);
  } else {
    putOldModuleBack(what.hadModule);
  }
}

void update(const QString& Exe, const QString& Archivo, const QString& Clave,
            const QString& CarpetaRemota, cFTP& Ftp) {
  const QString program = inFolder(Exe);
  const QString backup = inFolder(kBackup);
  const QString module = inFolder(updatedModuleName());
  const QString moduleBackup = inFolder(updatedModuleBackupName());
  const QString archive = inFolder(Archivo);
  // One update at a time, and no start's mending while it runs.
  const UpdateLock lock(UpdateLock::MakeTheFile);
  if (!lock.held()) fail(UpdateFailure::Installation);
  mendHoldingTheLock();
  removeStaleStaging();

  // Log in with the primary values, then the fallback ones.
  int used = 0;
  if (!Ftp.OpenConnection(RutaFTP()[0], UsuarioFTP()[0], PasswordFTP()[0])) {
    used = 1;
    if (Ftp.abandoned() || !Ftp.OpenConnection(RutaFTP()[1], UsuarioFTP()[1], PasswordFTP()[1]))
      fail(Ftp.abandoned()                          ? UpdateFailure::Abandoned
           : Ftp.stalled() == cFTP::Stall::Greeting ? UpdateFailure::SilentAtConnection
           : Ftp.stalled() == cFTP::Stall::Login    ? UpdateFailure::SilentAtLogin
                                                    : UpdateFailure::Connection);
  }
  if (!Ftp.SetFTPDirectory(CarpetaRemota))
    fail(Ftp.abandoned()                        ? UpdateFailure::Abandoned
         : Ftp.stalled() == cFTP::Stall::Folder ? UpdateFailure::SilentAtFolder
                                                : UpdateFailure::RemoteFolder);

  removeIfThere(archive);
  // The archive goes at the end, whatever happens: a broken download, or a
  // server that gave a wrong size, leaves a partial archive that is not kept.
  struct RemoveArchive {
    QString path;
    ~RemoveArchive() { removeIfThere(path); }
  } removeArchive{archive};
  if (!Ftp.FTPDownloadFile(archive, Archivo))
    fail(Ftp.abandoned()                                         ? UpdateFailure::Abandoned
         : Ftp.stalled() == cFTP::Stall::Size                    ? UpdateFailure::SilentAtSize
         : Ftp.localWriteFailed() && noRoomLeft(programFolder()) ? UpdateFailure::DiskFull
                                                                 : UpdateFailure::Download);

  // Nothing downloaded replaces anything before its signature is verified.
  QByteArray signature;
  QString signingKey;
  try {
    signingKey = readOnlineSettings().signingKey;
  } catch (const AppError&) {
    // Unreadable settings give no key: the signature fails below and says so.
  }
  if (!fetchSignature(Ftp, RutaFTP()[used], UsuarioFTP()[used], PasswordFTP()[used], CarpetaRemota,
                      Archivo + QStringLiteral(".sig"), signature) ||
      !FirmaValida(archive, signature, signingKey))
    fail(Ftp.abandoned() ? UpdateFailure::Abandoned : UpdateFailure::Signature);
  // A window closed during the session stops the update before it unpacks.
  if (Ftp.abandoned()) fail(UpdateFailure::Abandoned);
  reached(UpdateStep::Verified);

  // The archive is unpacked into a staging folder beside the program, and
  // only the program file and the module are taken from it: the archive's
  // other files never reach the program folder.  The staging folder goes
  // with what is left.
  QTemporaryDir staging(inFolder(QStringLiteral(".actualizacion-XXXXXX")));
  if (!staging.isValid())
    fail(noRoomLeft(programFolder()) ? UpdateFailure::DiskFull : UpdateFailure::Extraction);
  int exitCode = -1;
  if (!runExtractor(archive, Clave, staging.path(), exitCode)) fail(UpdateFailure::Extraction);
  if (exitCode != 0)
    fail(noRoomLeft(staging.path()) ? UpdateFailure::DiskFull : UpdateFailure::Extraction);

  // The new program and module are checked where they were unpacked: plain
  // files, the program made executable whatever mode the archive gave it (or
  // none), the module a whole one of the program's own build (the identity
  // each carries in its bytes), both on the disk.
  const QString staged = staging.path() + QLatin1Char('/') + Exe;
  const QFileInfo stagedInfo(staged);
  if (!stagedInfo.isFile() || stagedInfo.isSymLink()) fail(UpdateFailure::NoProgram);
  const QString stagedModule = staging.path() + QLatin1Char('/') + updatedModuleName();
  const QFileInfo stagedModuleInfo(stagedModule);
  if (!stagedModuleInfo.isFile() || stagedModuleInfo.isSymLink() || stagedModuleInfo.size() == 0)
    fail(UpdateFailure::NoModule);
  if (::chmod(QFile::encodeName(staged).constData(), 0755) != 0 ||
      !QFileInfo(staged).isExecutable() ||
      ::chmod(QFile::encodeName(stagedModule).constData(), 0644) != 0)
    fail(UpdateFailure::Installation);
  const QByteArray moduleIdentity = stagedIdentity(stagedModule, true);
  if (moduleIdentity.isEmpty() || moduleIdentity != stagedIdentity(staged, false))
    fail(UpdateFailure::OtherModule);
  if (!syncToDisk(staged, false) || !syncToDisk(stagedModule, false))
    fail(noRoomLeft(staging.path()) ? UpdateFailure::DiskFull : UpdateFailure::Installation);
  struct stat stagedStatus {};
  if (::stat(QFile::encodeName(staged).constData(), &stagedStatus) != 0)
    fail(UpdateFailure::Installation);
  reached(UpdateStep::Extracted);

  // The old program and module stay in place, and are also kept as their
  // backups (the module's own, made afresh); the mark then says that the
  // renames may begin.
  const bool backupMade = keepBackup(program, backup);
  const bool hadModule = QFileInfo(module).isFile();
  removeIfThere(moduleBackup);
  if (hadModule && !keepBackup(module, moduleBackup)) {
    if (backupMade) removeIfThere(backup);
    fail(noRoomLeft(programFolder()) ? UpdateFailure::DiskFull : UpdateFailure::Installation);
  }
  if (!markInstalling({Exe, stagedStatus.st_dev, stagedStatus.st_ino, hadModule})) {
    removeIfThere(inFolder(kInstalling));
    removeIfThere(moduleBackup);
    if (backupMade) removeIfThere(backup);
    fail(noRoomLeft(programFolder()) ? UpdateFailure::DiskFull : UpdateFailure::Installation);
  }
  reached(UpdateStep::BackupKept);

  // The module first, then the program, each in one step.
  if (!renamed(stagedModule, module)) {
    putOldModuleBack(hadModule);
    if (backupMade) removeIfThere(backup);
    fail(UpdateFailure::Installation);
  }
  syncToDisk(programFolder(), true);
  reached(UpdateStep::ModuleInstalled);
  if (!renamed(staged, program)) {
    putOldModuleBack(hadModule);
    if (backupMade) removeIfThere(backup);
    fail(UpdateFailure::Installation);
  }
  syncToDisk(programFolder(), true);
  reached(UpdateStep::Installed);

  // Success only with the new program in place and executable; otherwise
  // the old program comes back, then the old module, each in one step.
  const QFileInfo installed(program);
  if (!installed.isFile() || installed.isSymLink() || !installed.isExecutable()) {
    if (backupMade && renamed(backup, program)) syncToDisk(programFolder(), true);
    putOldModuleBack(hadModule);
    fail(UpdateFailure::Installation);
  }
  removeIfThere(inFolder(kInstalling));
  syncToDisk(programFolder(), true);
}
}  // namespace

void setUpdateStepHook(std::function<void(UpdateStep)> hook) { stepHook() = std::move(hook); }

QString updatedModuleName() { return QStringLiteral("velmora_pdftools.so"); }

QString updatedModuleBackupName() { return kBackup + QStringLiteral("-velmora_pdftools.so"); }

bool mendInterruptedUpdate(UpdateBackups backups) {
  const UpdateLock lock(UpdateLock::OnlyOpen);
  if (!lock.held()) return false;
  mendHoldingTheLock();
  if (backups == UpdateBackups::Remove)
    for (const QString& name : {kBackup, updatedModuleBackupName()}) {
      const QString backup = inFolder(name);
      if (QFileInfo(backup).isFile()) QFile::remove(backup);
    }
  return true;
}

void ActualitzarPrograma(const QString& Exe, const QString& Archivo, const QString& Clave,
                         const QString& CarpetaRemota, cFTP& Ftp) {
  try {
    update(Exe, Archivo, Clave, CarpetaRemota, Ftp);
  } catch (const AppError&) {
    throw;
  } catch (const std::exception&) {
    throw AppError(ErrorNumber::FileNotFound,
                   QStringLiteral("No se ha podido actualizar el programa"),
                   QStringLiteral("ActualitzarPrograma"));
  }
}
