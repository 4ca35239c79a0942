/*
 * Checks what a start does to the program folder and to the shared state: the paths and links in
 * appSettings, the two database connections, the settings files, the leftovers of an update and
 * the main window. Each test first puts the folder into a certain condition, then calls
 * IniciarAplicacion once and compares the results. The boxes recorded in boxes.shown tell a silent
 * start from one that reports an error. A missing local database still lets the start succeed,
 * while a first run whose search finds nothing makes it return false.
 */
#include "FirstRunHelper.h"
#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "frame/AppState.h"
#include "frame/Connections.h"
#include "platform/FormInstance.h"
#include "platform/IniFile.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

class StartupTest : public StartedProgramTest {
 protected:
  QString ini() const { return folder.file("vuv.ini"); }
};

TEST_F(StartupTest, StartsWithTheLocalDatabaseAndShowsTheMainWindow) {
  ASSERT_TRUE(IniciarAplicacion());
  EXPECT_TRUE(boxes.shown.empty());
  const AppSettings& s = appSettings();
  EXPECT_EQ(s.VersionPrograma, "3.24");
  EXPECT_EQ(s.FechaVersion, "15/05/19");
  EXPECT_EQ(s.RutaIni, folder.file("vuv.ini"));
  EXPECT_EQ(s.RutaBaseDatosLocal, folder.localDatabase());
  EXPECT_EQ(s.CadenaConexionLocal,
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.localDatabase());
  EXPECT_TRUE(ConexionLocal().isOpen());
  EXPECT_EQ(s.RutaBaseDatosPelmor, folder.recordsDatabase());
  EXPECT_TRUE(ConexionPelmor().isOpen());

  ASSERT_TRUE(FormInstance<MDIfrmMenu>::loaded());
  MDIfrmMenu& menu = FormInstance<MDIfrmMenu>::get();
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(menu.windowTitle(), "Corvanta   v 3.24");
  // The current directory is compared with the canonical path because a temporary folder may be
  // reached through a symbolic link, and the two spellings would then differ.
  EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());
}

TEST_F(StartupTest, FirstStartWithoutVuvIniCreatesItAndFindsNoSiblingPaths) {
  QFile::remove(ini());
  // Both helpers have to be in place before IniciarAplicacion, since the end that is counted and
  // the button press happen while that call is still running.
  InterceptedEnd end;  // no disk to search: the first-run search finds nothing
  pressAceptarWhenShown();
  EXPECT_FALSE(IniciarAplicacion());
  EXPECT_EQ(end.ends, 1);
  EXPECT_TRUE(QFile::exists(ini()));
  EXPECT_EQ(LeerIni(ini(), "BASE DE DATOS", "RutaVuv"), "\\vuv.mdb");
  EXPECT_EQ(LeerIni(ini(), "BASE DE DATOS", "RutaPelmorBD"), "");
  EXPECT_EQ(appSettings().RutaBaseDatosPelmor, "");
  EXPECT_EQ(appSettings().RutaProgramaPelmor, "");
  // The local connection is open even though the start returned false, so the local database is
  // opened before the run is given up.
  EXPECT_TRUE(ConexionLocal().isOpen());
}

TEST_F(StartupTest, AHandEditedRutaVuvIsSetBack) {
  // The edit uses lower case for the section and the key, while the check below reads them in
  // capitals and mixed case; that reading must give \vuv.mdb, not \otra.mdb.
  EscribirIni(ini(), "base de datos", "rutavuv", "\\otra.mdb");
  ASSERT_TRUE(IniciarAplicacion());
  EXPECT_EQ(LeerIni(ini(), "BASE DE DATOS", "RutaVuv"), "\\vuv.mdb");
  EXPECT_EQ(appSettings().RutaBaseDatosLocal, folder.localDatabase());
  EXPECT_TRUE(ConexionLocal().isOpen());
}

TEST_F(StartupTest, AMissingLocalDatabaseGivesOneErrorBoxAndTheWindowStillOpens) {
  QFile::remove(folder.localDatabase());
  ASSERT_TRUE(IniciarAplicacion());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.startsWith("Se ha producido el siguiente error:\n"));
  EXPECT_TRUE(boxes.shown[0].text.contains("vuv.mdb"));
  EXPECT_FALSE(ConexionLocal().isOpen());
  EXPECT_FALSE(QFile::exists(folder.localDatabase()));  // not created empty
  EXPECT_TRUE(FormInstance<MDIfrmMenu>::get().isVisible());
}

TEST_F(StartupTest, TheUpdatesBackupCopyIsDeleted) {
  folder.writeText("Backup", "old program");
  folder.writeText("Backup-velmora_pdftools.so", "old module");
  ASSERT_TRUE(IniciarAplicacion());
  EXPECT_FALSE(QFile::exists(folder.file("Backup")));
  EXPECT_FALSE(QFile::exists(folder.file("Backup-velmora_pdftools.so")));
  EXPECT_TRUE(boxes.shown.empty());
}

// An update stopped after it put the new module in place and before the new
// program (its mark names a program file that is not in place): the start
// puts the old module back, so that the program starts with its own.
TEST_F(StartupTest, AnUpdateStoppedBetweenModuleAndProgramIsPutRight) {
  // The folder holds the new module beside the old program, with a backup of each. After the start
  // the module must have the backup's content, and the two backups and the mark must be gone.
  folder.writeText("Velmora", "old program");
  folder.writeText("velmora_pdftools.so", "new module");
  folder.writeText("Backup", "old program");
  folder.writeText("Backup-velmora_pdftools.so", "old module");
  folder.writeText(".instalacion-pendiente", "0 0 1 Velmora");
  ASSERT_TRUE(IniciarAplicacion());
  EXPECT_EQ(folder.readText("velmora_pdftools.so"), "old module");
  EXPECT_EQ(folder.readText("Velmora"), "old program");
  for (const char* gone : {"Backup", "Backup-velmora_pdftools.so", ".instalacion-pendiente"})
    EXPECT_FALSE(QFile::exists(folder.file(gone))) << gone;
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartupTest, DisplaySettingsAreRewrittenAndRead) {
  folder.writeText("config.ini",
                   "[LOGOS]\nLogo1=otro.jpg\nLogo2=mio.jpg\n[LINKS]\nLink1=www.otro.es\n"
                   "Link3=http://www.ya.es\n[ATECNICA]\nAssist=1\n");
  ASSERT_TRUE(IniciarAplicacion());
  const QString config = folder.file("config.ini");
  // Logo1 is set back and the absent Logo3 is added, but Logo2 keeps the user's mio.jpg, so the
  // three logos do not follow one rule.
  EXPECT_EQ(LeerIni(config, "LOGOS", "Logo1"), "Fenwax.jpg");
  EXPECT_EQ(LeerIni(config, "LOGOS", "Logo2"), "mio.jpg");
  EXPECT_EQ(LeerIni(config, "LOGOS", "Logo3"), "Morvex.jpg");
  const AppSettings& s = appSettings();
  EXPECT_EQ(s.RutaLogo1, "Fenwax.jpg");
  EXPECT_EQ(s.RutaLogo2, "mio.jpg");
  EXPECT_EQ(s.RutaLogo3, "Morvex.jpg");
  EXPECT_EQ(s.EnlaceLogo1, QStringLiteral("http://") + kEnlaceSocio);
  EXPECT_EQ(s.EnlaceLogo2, "http://");  // missing key
  EXPECT_EQ(s.EnlaceLogo3, QStringLiteral("http://") + kEnlaceFabricante);
  EXPECT_EQ(LeerIni(config, "ATECNICA", "Assist"), "1");
}

}  // namespace
