#include "online/RemoteRoutes.h"

#include "frame/AppState.h"
#include "online/Cipher.h"
#include "online/OnlineSettings.h"
#include "platform/IniFile.h"

namespace {

RemotePair& pair(int index) {
  static std::array<RemotePair, 9> pairs;
  return pairs[index];
}

const QString kSource = QStringLiteral("mPrincipal");

// The rows that hold passwords.
bool isKeyRow(int row) {
  return QLatin1String(kOnlineEntries[row].key) == QLatin1String("Password");
}

}  // namespace

RemotePair& RutaMySQL() { return pair(0); }
RemotePair& UsuarioMySQL() { return pair(1); }
RemotePair& PasswordMySQL() { return pair(2); }
RemotePair& BaseDatosMySQL() { return pair(3); }
RemotePair& RutaFTP() { return pair(4); }
RemotePair& RutaClientesFTP() { return pair(5); }
RemotePair& RutaDescargasFTP() { return pair(6); }
RemotePair& UsuarioFTP() { return pair(7); }
RemotePair& PasswordFTP() { return pair(8); }

RemotePair& CadenaConexionRemota() {
  static RemotePair strings;
  return strings;
}

RemoteRoutesRead readRemoteRoutes(const OnlineSettings& settings,
                                  const std::function<QString(int row)>& stored) {
  RemoteRoutesRead read;
  // Every value is tried; a later failure replaces an earlier one.
  auto attempt = [&](auto&& step) {
    try {
      step();
    } catch (const AppError& e) {
      read.failure = e;
    } catch (const std::exception& e) {
      read.failure = AppError::from(e);
    }
  };

  auto handleRow = [&](int row) {
    RemotePair& p = read.pairs[row];
    p = {QString(), QString()};
    const QString section = QString::fromLatin1(kOnlineEntries[row].section);
    const QString key = QString::fromLatin1(kOnlineEntries[row].key);
    attempt([&] {
      const QString text = stored(row);
      // A value that does not read under the file's key names the file and
      // the setting, so that the user knows which one to mend.
      const auto unreadable = [&](long number) {
        return AppError(number,
                        QStringLiteral("No se puede leer el valor %1/%2 del archivo %3: "
                                       "compruebe el valor y la clave ([CIFRADO] Clave).")
                            .arg(section, key, onlineSettingsPath()),
                        kSource);
      };
      QString plain;
      try {
        plain = Desxifrar(HexATexto(text), settings.cipherKey);
      } catch (const AppError& e) {
        throw unreadable(e.number());
      }
      const qsizetype cut = plain.indexOf(QLatin1Char(';'));
      if (cut < 0) throw unreadable(ErrorNumber::InvalidCall);
      // The characters are codes of the 8-bit code page.
      p[0] = fromLatin9(plain.left(cut).toLatin1());
      p[1] = fromLatin9(plain.mid(cut + 1).toLatin1());
    });
  };

  for (int row = 0; row < 4; ++row) handleRow(row);

  // Rows 0 to 3: server, user, password and database.
  auto complete = [&](int element) {
    for (int row = 0; row < 4; ++row)
      if (read.pairs[row][element].isEmpty()) return false;
    return true;
  };
  const bool primary = complete(0);
  const bool fallback = complete(1);
  if (!primary && !fallback)
    read.failure = AppError(69, QStringLiteral("Error al crear rutes online"), kSource);

  for (int element : {0, 1}) {
    if (!(element == 0 ? primary : fallback)) continue;
    read.connectionStrings[element] =
        QStringLiteral("DRIVER={") + kOdbcDriverName + QStringLiteral("};SERVER=") +
        read.pairs[0][element] + QStringLiteral(";DATABASE=") + read.pairs[3][element] +
        QStringLiteral(";PWD=") + read.pairs[2][element] + QStringLiteral(";UID=") +
        read.pairs[1][element] + QStringLiteral(";OPTION=3;");
  }

  for (int row = 4; row < 9; ++row) handleRow(row);
  return read;
}

std::optional<AppError> startFailureOf(const QString& settingsPath, RemoteRoutesRead* routes) {
  try {
    const OnlineSettings settings = readOnlineSettings(settingsPath);
    RemoteRoutesRead read =
        readRemoteRoutes(settings, [&](int row) { return settings.storedValues[row]; });
    if (routes) *routes = read;
    return read.failure;
  } catch (const AppError& e) {
    return e;
  } catch (const std::exception& e) {
    return AppError::from(e);
  }
}

void buildRemoteRoutes() {
  for (int row = 0; row < 9; ++row) pair(row) = {QString(), QString()};
  CadenaConexionRemota() = {QString(), QString()};
  // Without its settings file nothing can be built: that failure is the one
  // the user must see, so nothing else is tried.
  OnlineSettings settings;
  try {
    settings = readOnlineSettings();
  } catch (const AppError&) {
    throw;
  } catch (const std::exception& e) {
    throw AppError::from(e);
  }
  const QString ini = appSettings().RutaIni;

  // Each value goes through vuv.ini and is read back from there, but the
  // passwords, which stay in the settings file alone; one that an earlier
  // start left in vuv.ini is wiped.
  const RemoteRoutesRead read = readRemoteRoutes(settings, [&](int row) {
    const QString section = QString::fromLatin1(kOnlineEntries[row].section);
    const QString key = QString::fromLatin1(kOnlineEntries[row].key);
    if (isKeyRow(row)) {
      if (!LeerIni(ini, section, key).isEmpty()) EscribirIni(ini, section, key, QString());
      return settings.storedValues[row];
    }
    EscribirIni(ini, section, key, settings.storedValues[row]);
    return LeerIni(ini, section, key);
  });
  for (int row = 0; row < 9; ++row) pair(row) = read.pairs[row];
  CadenaConexionRemota() = read.connectionStrings;
  if (read.failure) throw *read.failure;
}
