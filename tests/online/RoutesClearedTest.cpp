/*
 * Builds the remote routes from a good settings file, spoils that file and builds them again in
 * the same process, to check that the second, failed AbrirCamino empties what the first one
 * filled.
 */
#include "OnlineFixtures.h"
#include "frame/AppState.h"
#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "online/windows/OnlineWindows.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

// Functions and not values, so that each call looks at the route as it stands then, before and
// after the file is spoiled.
RemotePair& (*const kRoutes[])() = {RutaMySQL,        UsuarioMySQL, PasswordMySQL,
                                    BaseDatosMySQL,   RutaFTP,      RutaClientesFTP,
                                    RutaDescargasFTP, UsuarioFTP,   PasswordFTP};

// Routes built once are not kept when the settings can no longer be read:
// nothing of the earlier values is left for the program to use.
TEST(RoutesCleared, ASettingsFileThatCannotBeReadLeavesEveryRouteEmpty) {
  const struct {
    const char* what;
    void (*spoil)(const QString& path);
    // Only the start of the box's text is compared; the comma after the number keeps 53 from
    // matching a longer number.
    const char* start;
  } cases[] = {
      {"removed", [](const QString& path) { QFile::remove(path); }, "Error:\r\n53, "},
      {"readable by the group",
       [](const QString& path) {
         // The owner can still read the file, so the refusal comes from the group's permission and
         // not from a failed open.
         QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
       },
       "Error:\r\n70, "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempProgramFolder folder;
    // New for each case, so the single box expected below is this case's own.
    ScriptedBoxes boxes;
    appSettings().RutaIni = folder.file("vuv.ini");
    writeOnlineSettings({{"MYSQL/Ruta", "db1;db2"},
                         {"MYSQL/Usuario", "u1;u2"},
                         {"MYSQL/Password", "p1;p2"},
                         {"MYSQL/BaseDatos", "b1;b2"},
                         {"FTP/Ruta", "ftp1;ftp2"},
                         {"FTP/RutaClientes", "c1;c2"},
                         {"FTP/RutaDescargas", "d1;d2"},
                         {"FTP/Usuario", "fu1;fu2"},
                         {"FTP/Password", "fp1;fp2"}});
    ASSERT_TRUE(AbrirCamino());
    // Both halves must be filled first, or the check for empty routes would pass without proving
    // anything.
    for (auto* route : kRoutes) {
      ASSERT_FALSE(route()[0].isEmpty());
      ASSERT_FALSE(route()[1].isEmpty());
    }

    c.spoil(onlineSettingsPath());
    EXPECT_FALSE(AbrirCamino());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(c.start)) << boxes.shown[0].text.toStdString();
    // The limit is the length of kRoutes and must grow with it, or an added route would go
    // unchecked here.
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(kRoutes[k](), (RemotePair{})) << "route " << k;
    }
    // The connection strings are built from the routes, so they must be emptied as well.
    EXPECT_EQ(CadenaConexionRemota(), (RemotePair{}));
  }
}

}  // namespace
