#include "online/SelfUpdate.h"

#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "online/cFTP.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

namespace {

const QString kBackup = QStringLiteral("Backup");
const QString kExtractor = QStringLiteral("mvxdcomp");

QString inFolder(const QString& name) { return programFolder() + QLatin1Char('/') + name; }

void removeIfThere(const QString& path) {
  if (QFileInfo::exists(path)) QFile::remove(path);
}

// Runs the extractor in the program folder with the password on its
// standard input; true when it started, and its exit code.
bool runExtractor(const QString& archive, const QString& password, int& exitCode) {
  const QString program = inFolder(kExtractor);
  const QFileInfo info(program);
  if (!info.isFile() || !info.isExecutable()) return false;
  QProcess extractor;
  extractor.setWorkingDirectory(programFolder());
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
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray content = f.readAll();

  const auto* der = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
  EVP_PKEY* key = d2i_PUBKEY(nullptr, &der, decoded.decoded.size());
  if (!key) return false;
  bool valid = false;
  if (EVP_PKEY_get_id(key) == EVP_PKEY_ED25519) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1)
      valid = EVP_DigestVerify(
                  context, reinterpret_cast<const unsigned char*>(signature.constData()),
                  signature.size(), reinterpret_cast<const unsigned char*>(content.constData()),
                  content.size()) == 1;
    EVP_MD_CTX_free(context);
  }
  EVP_PKEY_free(key);
  return valid;
}

bool ActualitzarPrograma(const QString& Exe, const QString& Archivo, const QString& Clave,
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
    if (!Ftp.FTPDownloadFile(archive, Archivo)) return true;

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

    const bool moved = RenombrarSinReemplazar(program, backup);

    int exitCode = -1;
    const bool started = runExtractor(Archivo, Clave, exitCode);

    removeIfThere(archive);
    if (!QFileInfo::exists(program) || !started || exitCode != 0) {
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
