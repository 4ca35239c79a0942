#pragma once

#include "online/OnlineSettings.h"
#include "platform/AppError.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

// The access data of the remote services, each a pair: element 0 the
// primary, element 1 the fallback value.  Filled by AbrirCamino and kept for
// the whole run.
using RemotePair = std::array<QString, 2>;

RemotePair& RutaMySQL();
RemotePair& UsuarioMySQL();
RemotePair& PasswordMySQL();
RemotePair& BaseDatosMySQL();
RemotePair& RutaFTP();
RemotePair& RutaClientesFTP();
RemotePair& RutaDescargasFTP();
RemotePair& UsuarioFTP();
RemotePair& PasswordFTP();

// The remote database's connection strings: element 0 the primary, element 1
// the fallback; an empty text when its set of values is incomplete.
RemotePair& CadenaConexionRemota();

// The ODBC driver name the connection strings and the driver registration share.
inline const QString kOdbcDriverName = QStringLiteral("MVXSQL ODBC 5.1 Driver");

// Builds the online routes: writes the stored values other than the
// passwords into vuv.ini (RutaIni) and reads them back; the passwords are
// read from the settings file alone and never written to vuv.ini.  Each
// value is deciphered and split.  Every value is tried; the last failure is
// thrown at the end as an AppError, and the start-up shows it (AbrirCamino,
// online/windows/OnlineWindows.h).
void buildRemoteRoutes();

// The routes as the start reads them from the settings: the nine pairs, the
// two connection strings, and the last failure of the reading (what the
// start shows), if any.  `stored` gives the stored form of each row of
// kOnlineEntries, in their order (the start takes it back from vuv.ini); a
// failure it throws is recorded as one of the reading.
struct RemoteRoutesRead {
  std::array<RemotePair, 9> pairs;
  RemotePair connectionStrings;
  std::optional<AppError> failure;
};
RemoteRoutesRead readRemoteRoutes(const OnlineSettings& settings,
                                  const std::function<QString(int row)>& stored);

// A settings file read as the start reads it, without vuv.ini: the failure
// the start would show with it, or nothing; the routes read go to `routes`.
std::optional<AppError> startFailureOf(const QString& settingsPath,
                                       RemoteRoutesRead* routes = nullptr);
