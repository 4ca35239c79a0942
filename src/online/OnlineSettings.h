#pragma once

#include <QString>
#include <array>

// The access data of the online services live outside the program folder in
// one settings file that only its owner may read:
// $XDG_CONFIG_HOME/Velmora/online.ini (~/.config/Velmora/online.ini).
//
//   [CIFRADO]      Clave          the cipher key: eight digits, no leading zero
//   [MYSQL]        Ruta, Usuario, Password, BaseDatos        stored (enciphered) forms
//   [FTP]          Ruta, RutaClientes, RutaDescargas, Usuario, Password   stored forms
//   [WEB]          Host           the maker's web host (plain)
//   [ACTUALIZACION] Clave         the update archive's password, stored form
//                  ClavePublica   the update signing key (Ed25519, base64 of its DER form)
//
// A stored form is the enciphered value "primary;fallback" as hexadecimal digits.

struct OnlineEntry {
  const char* section;
  const char* key;
};

// The nine stored values, in the order the remote configuration handles them.
inline constexpr std::array<OnlineEntry, 9> kOnlineEntries{{
    {"MYSQL", "Ruta"},
    {"MYSQL", "Usuario"},
    {"MYSQL", "Password"},
    {"MYSQL", "BaseDatos"},
    {"FTP", "Ruta"},
    {"FTP", "RutaClientes"},
    {"FTP", "RutaDescargas"},
    {"FTP", "Usuario"},
    {"FTP", "Password"},
}};

struct OnlineSettings {
  QString cipherKey;                    // the key text (the number's digits)
  std::array<QString, 9> storedValues;  // as the file holds them
  QString webHost;
  QString archivePasswordStored;  // stored form of the archive password
  QString signingKey;             // base64 DER public key
};

// The settings file's path.
QString onlineSettingsPath();

// Reads the file.  A missing file (53), one that another user may read or
// write (70) and a malformed cipher key (5) are failures with a message that
// names the file and what to do.
OnlineSettings readOnlineSettings();
// The same for a settings file at another path (the settings tool reads a
// changed copy before it takes the file's place).
OnlineSettings readOnlineSettings(const QString& path);

// The archive password, deciphered (its stored form has no fallback half:
// the whole deciphered text is the password).
QString archivePassword(const OnlineSettings& settings);

// Writes a file for a machine without remote services: a fresh random key,
// every endpoint on this machine (127.0.0.1).  The file is made readable by
// its owner only.  Replaces an existing file only when asked to.
bool writeDefaultOnlineSettings(const QString& path, bool replace);

// Enciphers a plain value with the file's key and stores it under the
// section and key.  Throws on a file that cannot be read or written.
void storeOnlineValue(const QString& path, const QString& section, const QString& key,
                      const QString& plainValue);
// The update signing key of a PEM file, as the settings file holds it (base64
// of the public key's DER form).  Anything but an Ed25519 public key (a
// private key, a key of another kind, a file that holds no key) is refused
// with a message that says what the file holds.
QString signingKeyFromPem(const QByteArray& pem, const QString& fileName);

// Stores a value as it is (the web host, the signing key).
void storePlainOnlineValue(const QString& path, const QString& section, const QString& key,
                           const QString& value);
