#include "online/SelfUpdate.h"

#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "online/cFTP.h"
#include "platform/AppError.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

namespace {

const QString kBackup = QStringLiteral("Backup");
const QString kExtractor = QStringLiteral("mvxdcomp");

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
  extractor.waitForFinished(-1);
  exitCode = extractor.exitStatus() == QProcess::NormalExit ? extractor.exitCode() : -1;
  return true;
}

// Fetches the archive's detached signature with a client of its own (the
// window's client has closed its connection after the archive).
bool fetchSignature(const QString& server, const QString& user, const QString& password,
                    const QString& folder, const QString& remote, QByteArray& signature) {
  cFTP client;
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

bool RenombrarSinReemplazar(const QString& from, const QString& to) {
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

namespace {
// The update's steps; true when one of them failed (everything it did is
// then undone).
bool updateFailed(const QString& Exe, const QString& Archivo, const QString& Clave,
                  const QString& CarpetaRemota, cFTP& Ftp) {
  bool failed = false;
  try {
    const QString program = inFolder(Exe);
    const QString backup = inFolder(kBackup);
    const QString archive = inFolder(Archivo);

    // Log in with the primary values, then the fallback ones.
    int used = 0;
    if (!Ftp.OpenConnection(RutaFTP()[0], UsuarioFTP()[0], PasswordFTP()[0])) {
      used = 1;
      if (!Ftp.OpenConnection(RutaFTP()[1], UsuarioFTP()[1], PasswordFTP()[1])) return true;
    }
    if (!Ftp.SetFTPDirectory(CarpetaRemota)) return true;

    removeIfThere(archive);
    if (!Ftp.FTPDownloadFile(archive, Archivo)) {
      // A broken download, or a server that gave a wrong size, leaves a
      // partial archive: it is not kept.
      removeIfThere(archive);
      return true;
    }

    // Nothing downloaded replaces anything before its signature is verified.
    QByteArray signature;
    QString signingKey;
    try {
      signingKey = readOnlineSettings().signingKey;
    } catch (...) {
    }
    if (!fetchSignature(RutaFTP()[used], UsuarioFTP()[used], PasswordFTP()[used], CarpetaRemota,
                        Archivo + QStringLiteral(".sig"), signature) ||
        !FirmaValida(archive, signature, signingKey)) {
      removeIfThere(archive);
      return true;
    }

    // The archive is unpacked into a staging folder beside the program, and
    // only the program file is taken from it: the archive's other files never
    // reach the program folder.  The staging folder goes with what is left.
    QTemporaryDir staging(inFolder(QStringLiteral(".actualizacion-XXXXXX")));
    if (!staging.isValid()) {
      removeIfThere(archive);
      return true;
    }

    const bool moved = RenombrarSinReemplazar(program, backup);

    int exitCode = -1;
    const bool started = runExtractor(archive, Clave, staging.path(), exitCode);
    const QString staged = staging.path() + QLatin1Char('/') + Exe;
    const QFileInfo stagedInfo(staged);
    // The new program takes the old one's place in one step (a program file
    // still there, when the backup could not be made, is replaced).
    const bool taken = started && exitCode == 0 && stagedInfo.isFile() && !stagedInfo.isSymLink() &&
                       ::rename(QFile::encodeName(staged).constData(),
                                QFile::encodeName(program).constData()) == 0;
    staging.remove();

    removeIfThere(archive);
    if (!taken || !QFileInfo::exists(program)) {
      // Undo what this update did.  A backup this update did not make (one
      // left behind earlier) never replaces a program file that is there.
      if (moved) {
        removeIfThere(program);
        RenombrarSinReemplazar(backup, program);
      } else if (!QFileInfo::exists(program) && QFileInfo::exists(backup)) {
        RenombrarSinReemplazar(backup, program);
      }
      failed = true;
    }
  } catch (...) {
    failed = true;
  }
  return failed;
}
}  // namespace

void ActualitzarPrograma(const QString& Exe, const QString& Archivo, const QString& Clave,
                         const QString& CarpetaRemota, cFTP& Ftp) {
  if (updateFailed(Exe, Archivo, Clave, CarpetaRemota, Ftp))
    throw AppError(ErrorNumber::FileNotFound,
                   QStringLiteral("No se ha podido actualizar el programa"),
                   QStringLiteral("ActualitzarPrograma"));
}
