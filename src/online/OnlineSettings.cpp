/*
 * Reads, writes and checks the online settings file, whose access data are kept enciphered with a
 * key from the same file. Reading goes through ensureOwnerOnly first and leaves the values in
 * their stored form; archivePassword deciphers the one it needs. Writing goes from
 * storeOnlineValue, which enciphers, to storePlainOnlineValue, which writes and reads back. The
 * key must be in the file before a value can be enciphered, so writeDefaultOnlineSettings stores
 * it first. signingKeyFromPem stands apart and only converts a public key into the text the file
 * holds.
 */
#include "online/OnlineSettings.h"

#include "online/Cipher.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTextStream>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSource = QStringLiteral("online.ini");

// Throws unless the path is an ordinary file that belongs to the effective user and gives nobody
// else a right. The order matters: a missing file gets its own message, and a pipe or device is
// turned away before anything opens it.
void ensureOwnerOnly(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0)
    throw AppError(ErrorNumber::FileNotFound,
                   QStringLiteral("No se encuentra el archivo de ajustes en línea %1. "
                                  "Ejecute scripts/run.sh, que crea uno para este equipo.")
                       .arg(path),
                   kSource);
  // A pipe or a device is never read: it may never answer.
  if (const QString kind = specialFileKind(path); !kind.isEmpty())
    throw AppError(ErrorNumber::FileAccess,
                   QStringLiteral("El archivo de ajustes en línea %1 es %2, no un archivo: no "
                                  "se lee. Bórrelo y ejecute scripts/run.sh, que crea uno para "
                                  "este equipo.")
                       .arg(path, kind),
                   kSource);
  // One bit for group or others is enough to refuse: mode 0640 leaves 0040 after the mask and
  // fails, while 0600 leaves 0 and passes.
  if (st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    throw AppError(70,
                   QStringLiteral("Permiso denegado: el archivo de ajustes en línea %1 lo pueden "
                                  "leer o cambiar otros usuarios. Por seguridad no se lee: "
                                  "deje el acceso sólo a su propietario (chmod 600).")
                       .arg(path),
                   kSource);
}

// Accepts "12345678" and refuses "01234567" for its leading zero and "1234567" for its length. The
// signs are tested apart because "+1234567" also has eight characters and converts without error.
QString checkedKey(const QString& text) {
  bool ok = false;
  const qlonglong number = text.toLongLong(&ok);
  if (text.size() != 8 || !ok || text.at(0) == QLatin1Char('0') || number <= 0 ||
      number > 2147483647LL || text.contains(QLatin1Char('+')) || text.contains(QLatin1Char('-')))
    throw AppError(ErrorNumber::InvalidCall,
                   QStringLiteral("La clave de cifrado del archivo de ajustes en línea no es "
                                  "un número de ocho cifras."),
                   kSource);
  return QString::number(number);
}

QString randomKey() {
  // The upper bound is exclusive, so the result runs from 10000000 to 99999999: always eight
  // digits with no leading zero, as checkedKey demands.
  return QString::number(QRandomGenerator::system()->bounded(10000000, 100000000));
}

QString randomPassword() {
  // Leaves out the look-alikes l, o, I, O, 0 and 1. It has no semicolon either, which would be
  // taken for the separator in a "primary;fallback" value.
  static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  QString text;
  for (int i = 0; i < 8; ++i)
    text.append(QLatin1Char(
        alphabet[QRandomGenerator::system()->bounded(static_cast<int>(sizeof(alphabet) - 1))]));
  return text;
}

// Creates (or empties) the file with the owner's rights only, before anything
// is written into it.
void createPrivateFile(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  // The mode given here counts only when the file is created; the fchmod that follows gives the
  // same rights to a file that was already there.
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0)
    throw AppError(75, QStringLiteral("No se puede crear el archivo %1").arg(path), kSource);
  ::fchmod(fd, 0600);
  ::close(fd);
}

}  // namespace

QString onlineSettingsPath() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/Velmora/online.ini");
}

OnlineSettings readOnlineSettings() { return readOnlineSettings(onlineSettingsPath()); }

// Fails before reading any value if the file's rights or its cipher key are not in order. The
// stored values keep the order of kOnlineEntries, so an index means the same entry in both arrays.
OnlineSettings readOnlineSettings(const QString& path) {
  ensureOwnerOnly(path);
  OnlineSettings s;
  s.cipherKey = checkedKey(LeerIni(path, QStringLiteral("CIFRADO"), QStringLiteral("Clave")));
  for (size_t i = 0; i < kOnlineEntries.size(); ++i)
    s.storedValues[i] = LeerIni(path, QString::fromLatin1(kOnlineEntries[i].section),
                                QString::fromLatin1(kOnlineEntries[i].key));
  s.webHost = LeerIni(path, QStringLiteral("WEB"), QStringLiteral("Host"));
  s.archivePasswordStored = LeerIni(path, QStringLiteral("ACTUALIZACION"), QStringLiteral("Clave"));
  s.signingKey = LeerIni(path, QStringLiteral("ACTUALIZACION"), QStringLiteral("ClavePublica"));
  return s;
}

// Undoes storeOnlineValue step by step: digits to characters, deciphering, then the codes taken as
// Latin-9 bytes.
QString archivePassword(const OnlineSettings& settings) {
  return fromLatin9(
      Desxifrar(HexATexto(settings.archivePasswordStored), settings.cipherKey).toLatin1());
}

// Returns false only when the file exists and may not be replaced; other trouble throws. A
// replaced file is emptied first, so none of its old entries or its old key survive.
bool writeDefaultOnlineSettings(const QString& path, bool replace) {
  if (QFileInfo::exists(path) && !replace) return false;
  createPrivateFile(path);
  EscribirIni(path, QStringLiteral("CIFRADO"), QStringLiteral("Clave"), randomKey());
  const QString here = QStringLiteral("127.0.0.1;127.0.0.1");
  // Must follow the order of kOnlineEntries, because the loop below pairs the two by index:
  // plain[2] is the MYSQL password and plain[8] the FTP one.
  const QString plain[9] = {here,
                            QStringLiteral("velmora;velmora"),
                            randomPassword() + QLatin1Char(';') + randomPassword(),
                            QStringLiteral("velmora;velmora"),
                            here,
                            QStringLiteral("clientes;clientes"),
                            QStringLiteral("descargas;descargas"),
                            QStringLiteral("velmora;velmora"),
                            randomPassword() + QLatin1Char(';') + randomPassword()};
  for (size_t i = 0; i < kOnlineEntries.size(); ++i)
    storeOnlineValue(path, QString::fromLatin1(kOnlineEntries[i].section),
                     QString::fromLatin1(kOnlineEntries[i].key), plain[i]);
  EscribirIni(path, QStringLiteral("WEB"), QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
  storeOnlineValue(path, QStringLiteral("ACTUALIZACION"), QStringLiteral("Clave"),
                   randomPassword());
  EscribirIni(path, QStringLiteral("ACTUALIZACION"), QStringLiteral("ClavePublica"), QString());
  return true;
}

void storeOnlineValue(const QString& path, const QString& section, const QString& key,
                      const QString& plainValue) {
  const QString cipherKey =
      checkedKey(LeerIni(path, QStringLiteral("CIFRADO"), QStringLiteral("Clave")));
  // Latin-9 bytes keep each character within the 0 to 255 that the cipher takes: the euro sign,
  // U+20AC, would be refused as it is but travels as 0xA4.
  const QString stored = TextoAHex(Desxifrar(QString::fromLatin1(toLatin9(plainValue)), cipherKey));
  // Each byte becomes two digits, so 127 bytes give 254 and pass, while 128 give 256 and are
  // refused. The separator and both halves count towards the limit.
  if (stored.size() > 254)
    throw AppError(ErrorNumber::InvalidCall,
                   QStringLiteral("El valor de %1/%2 es demasiado largo (127 caracteres como "
                                  "máximo).")
                       .arg(section, key),
                   kSource);
  storePlainOnlineValue(path, section, key, stored);
}

QString signingKeyFromPem(const QByteArray& pem, const QString& fileName) {
  // Throws on every call, so the code after a refused condition can rely on that condition being
  // false.
  auto refuse = [&](const QString& what) {
    throw AppError(ErrorNumber::InvalidCall,
                   QStringLiteral("%1 %2: la clave de firma de las actualizaciones es la clave "
                                  "pública Ed25519 (openssl pkey -in clave.pem -pubout -out "
                                  "publica.pem).")
                       .arg(fileName, what),
                   kSource);
  };
  // Any private key (PKCS#8, RSA, EC, enciphered or not) is refused before
  // anything is read from the file.
  if (pem.contains("PRIVATE KEY-----"))
    refuse(QStringLiteral("contiene una clave privada, que no se guarda"));
  EVP_PKEY* key = nullptr;
  if (BIO* in = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()))) {
    key = PEM_read_bio_PUBKEY(in, nullptr, nullptr, nullptr);
    BIO_free(in);
  }
  if (!key) refuse(QStringLiteral("no contiene una clave pública en formato PEM"));
  const int kind = EVP_PKEY_get_id(key);
  QByteArray der;
  if (kind == EVP_PKEY_ED25519) {
    // With a null pointer passed in, OpenSSL allocates the buffer itself. The bytes are copied
    // into der, and the buffer has to go back through OPENSSL_free.
    unsigned char* bytes = nullptr;
    const int length = i2d_PUBKEY(key, &bytes);
    if (length > 0) der = QByteArray(reinterpret_cast<const char*>(bytes), length);
    OPENSSL_free(bytes);
  }
  // The type name may belong to the key, so it is copied before the key is freed. The refusals
  // wait until after that, so that throwing does not leave the key allocated.
  const char* typeName = EVP_PKEY_get0_type_name(key);
  const QString kindName = QString::fromLatin1(typeName ? typeName : OBJ_nid2sn(kind));
  EVP_PKEY_free(key);
  if (kind != EVP_PKEY_ED25519)
    refuse(
        QStringLiteral("no contiene una clave pública Ed25519 sino una de tipo %1").arg(kindName));
  if (der.isEmpty()) refuse(QStringLiteral("no contiene una clave pública legible"));
  return QString::fromLatin1(der.toBase64());
}

void storePlainOnlineValue(const QString& path, const QString& section, const QString& key,
                           const QString& value) {
  // A missing file is created here with the owner's rights, so that EscribirIni does not create it
  // with wider ones.
  if (!QFileInfo::exists(path)) createPrivateFile(path);
  EscribirIni(path, section, key, value);
  ensureOwnerOnly(path);
  // The value counts as stored only when it reads back unchanged, which also catches text that the
  // INI form would alter.
  if (LeerIni(path, section, key) != value)
    throw AppError(75, QStringLiteral("No se puede escribir en el archivo %1").arg(path), kSource);
}
