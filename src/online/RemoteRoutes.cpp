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

void buildRemoteRoutes() {
  // Every value is tried, so that each key is written; the last failure is
  // the one thrown at the end.
  std::optional<AppError> failure;
  auto attempt = [&](auto&& step) {
    try {
      step();
    } catch (const AppError& e) {
      failure = e;
    } catch (const std::exception& e) {
      failure = AppError::from(e);
    }
  };

  // Without its settings file nothing can be built: that failure is the one
  // the user must see, so nothing else is tried.
  OnlineSettings settings;
  attempt([&] { settings = readOnlineSettings(); });
  if (failure) {
    for (int row = 0; row < 9; ++row) pair(row) = {QString(), QString()};
    CadenaConexionRemota() = {QString(), QString()};
    throw *failure;
  }
  const QString ini = appSettings().RutaIni;

  auto handleRow = [&](int row) {
    RemotePair& p = pair(row);
    p = {QString(), QString()};
    const QString section = QString::fromLatin1(kOnlineEntries[row].section);
    const QString key = QString::fromLatin1(kOnlineEntries[row].key);
    attempt([&] {
      // Passwords stay in the settings file alone; one that an earlier start
      // left in vuv.ini is wiped.
      QString read;
      if (isKeyRow(row)) {
        if (!LeerIni(ini, section, key).isEmpty()) EscribirIni(ini, section, key, QString());
        read = settings.storedValues[row];
      } else {
        EscribirIni(ini, section, key, settings.storedValues[row]);
        read = LeerIni(ini, section, key);
      }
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
        plain = Desxifrar(HexATexto(read), settings.cipherKey);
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

  auto complete = [](int element) {
    return !RutaMySQL()[element].isEmpty() && !UsuarioMySQL()[element].isEmpty() &&
           !PasswordMySQL()[element].isEmpty() && !BaseDatosMySQL()[element].isEmpty();
  };
  const bool primary = complete(0);
  const bool fallback = complete(1);
  if (!primary && !fallback)
    failure = AppError(69, QStringLiteral("Error al crear rutes online"), kSource);

  CadenaConexionRemota() = {QString(), QString()};
  for (int element : {0, 1}) {
    if (!(element == 0 ? primary : fallback)) continue;
    CadenaConexionRemota()[element] =
        QStringLiteral("DRIVER={") + kOdbcDriverName + QStringLiteral("};SERVER=") +
        RutaMySQL()[element] + QStringLiteral(";DATABASE=") + BaseDatosMySQL()[element] +
        QStringLiteral(";PWD=") + PasswordMySQL()[element] + QStringLiteral(";UID=") +
        UsuarioMySQL()[element] + QStringLiteral(";OPTION=3;");
  }

  for (int row = 4; row < 9; ++row) handleRow(row);
  if (failure) throw *failure;
}
