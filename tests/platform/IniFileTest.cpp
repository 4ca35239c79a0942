#include "platform/IniFile.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  TempProgramFolder folder;
  QString ini = folder.file(QStringLiteral("vuv.ini"));
};

TEST_F(IniFileTest, MissingFileSectionKeyOrEmptyValueGiveTheDefault) {
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaVuv"), "");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaVuv", "x"), "x");
  folder.writeText("vuv.ini", "[BASE DE DATOS]\r\nRutaPelmorBD=\r\nRutaVuv=   \r\n");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaPelmorBD"), "");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaPelmorBD", "d"), "d");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaVuv", "d"), "d");
  EXPECT_EQ(LeerIni(ini, "OTRA", "RutaVuv", "d"), "d");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "Otra", "d"), "d");
}

TEST_F(IniFileTest, NamesMatchWithoutCaseAndBlanksAroundValuesAreDropped) {
  folder.writeText("vuv.ini",
                   "[base de datos]\nrutapelmorbd =  /home/a b/Quisbel.mdb  \n[LOGOS]\nLogo1=x\n");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaPelmorBD"), "/home/a b/Quisbel.mdb");
  EXPECT_EQ(LeerIni(ini, "logos", "LOGO1"), "x");
  // A key of another section is not found.
  EXPECT_EQ(LeerIni(ini, "LOGOS", "RutaPelmorBD"), "");
}

TEST_F(IniFileTest, ValuesAreCutAt254Characters) {
  const QByteArray longValue(300, 'a');
  folder.writeText("vuv.ini", "[S]\nK=" + longValue + "\n");
  EXPECT_EQ(LeerIni(ini, "S", "K"), QString(254, QLatin1Char('a')));
}

TEST_F(IniFileTest, WritingCreatesFileAndSectionAndKeepsOtherLines) {
  EscribirIni(ini, "MYSQL", "Servidor", "uno");
  EscribirIni(ini, "BASE DE DATOS", "RutaVuv", "\\vuv.mdb");
  EXPECT_EQ(LeerIni(ini, "MYSQL", "Servidor"), "uno");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaVuv"), "\\vuv.mdb");
  EXPECT_EQ(folder.readText("vuv.ini"),
            "[MYSQL]\nServidor=uno\n\n[BASE DE DATOS]\nRutaVuv=\\vuv.mdb\n");

  folder.writeText("config.ini",
                   "; hand comment\r\n[logos]\r\nLOGO1=otro.jpg\r\nLogo2=mio.jpg\r\n\r\n"
                   "[LINKS]\r\nLink2=www.mio.es\r\n");
  const QString config = folder.file("config.ini");
  EscribirIni(config, "LOGOS", "Logo1", "Fenwax.jpg");
  EscribirIni(config, "LOGOS", "Logo3", "Morvex.jpg");
  EXPECT_EQ(folder.readText("config.ini"),
            "; hand comment\r\n[logos]\r\nLogo1=Fenwax.jpg\r\nLogo2=mio.jpg\r\nLogo3=Morvex.jpg\r\n"
            "\r\n[LINKS]\r\nLink2=www.mio.es\r\n");
}

TEST_F(IniFileTest, TextIsLatin9) {
  folder.writeText("vuv.ini",
                   "[S]\nK=Compa\xF1\xED"
                   "a \xA4\n");
  EXPECT_EQ(LeerIni(ini, "S", "K"), QString::fromUtf8("Compañía €"));
  EscribirIni(ini, "S", "L", QString::fromUtf8("Plaça Œ"));
  EXPECT_TRUE(
      folder.readText("vuv.ini").contains("L=Pla\xE7"
                                          "a \xBC"));
  EXPECT_EQ(LeerIni(ini, "S", "L"), QString::fromUtf8("Plaça Œ"));
}

TEST_F(IniFileTest, AnUnwritableFileIsSilentlyLeftAlone) {
  const QString inMissingFolder = folder.file("no/such/folder/vuv.ini");
  EXPECT_NO_THROW(EscribirIni(inMissingFolder, "S", "K", "v"));
  EXPECT_EQ(LeerIni(inMissingFolder, "S", "K"), "");
}

}  // namespace
