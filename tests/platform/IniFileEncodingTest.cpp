/*
 * Checks which encoding the settings file has after a write, and that either encoding is read.
 * While all the text fits Latin-9 the file stays in Latin-9; one character outside it turns the
 * whole file into UTF-8, earlier lines included. The raw bytes are compared as well as the value
 * read back, so a write and a read that are wrong in the same way cannot hide each other.
 */
#include "platform/IniFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

class IniFileEncodingTest : public ::testing::Test {
 protected:
  // Must stay above ini: members are initialized in the order of declaration, and ini takes its
  // path from folder.
  TempFolder folder;
  QString ini = folder.file(QStringLiteral("vuv.ini"));
};

TEST_F(IniFileEncodingTest, AValueOutsideLatin9IsWrittenInUtf8AndReadBack) {
  const struct {
    const char* name;
    QByteArray before;  // the file as it stood
    const char* value;  // UTF-8
    QByteArray bytes;   // what the file then holds
  } cases[] = {
      {"Polish path into a new file",
       {},
       "/home/użytkownik/Quisbel/Quisbel.mdb",
       "[BASE DE DATOS]\nRutaPelmorBD=/home/u\xC5\xBCytkownik/Quisbel/Quisbel.mdb\n"},
      {"Polish path beside a Latin-9 value",
       "[BASE DE DATOS]\nRutaVuv=\\vuv.mdb\nPoblaci\xF3n=Le\xF3n \xA4\n",
       "/home/użytkownik/Quisbel/Quisbel.mdb",
       "[BASE DE DATOS]\nRutaVuv=\\vuv.mdb\nPoblaci\xC3\xB3n=Le\xC3\xB3n \xE2\x82\xAC\n"
       "RutaPelmorBD=/home/u\xC5\xBCytkownik/Quisbel/Quisbel.mdb\n"},
      {"Greek and Cyrillic",
       {},
       "/home/Ελένη/Пётр.mdb",
       "[BASE DE DATOS]\nRutaPelmorBD=/home/\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7/"
       "\xD0\x9F\xD1\x91\xD1\x82\xD1\x80.mdb\n"},
      {"Spanish path stays in Latin-9",
       {},
       "/home/josé/Año €/Quisbel.mdb",
       "[BASE DE DATOS]\nRutaPelmorBD=/home/jos\xE9/A\xF1o \xA4/Quisbel.mdb\n"},
  };
  for (const auto& c : cases) {
    // The cases share one path, so the file of the previous case has to go. With an empty before,
    // EscribirIni then starts from no file at all.
    QFile::remove(ini);
    if (!c.before.isEmpty()) folder.writeText(QStringLiteral("vuv.ini"), c.before);
    const QString value = QString::fromUtf8(c.value);
    EscribirIni(ini, QStringLiteral("BASE DE DATOS"), QStringLiteral("RutaPelmorBD"), value);
    EXPECT_EQ(folder.readText(QStringLiteral("vuv.ini")), c.bytes) << c.name;
    EXPECT_EQ(LeerIni(ini, QStringLiteral("BASE DE DATOS"), QStringLiteral("RutaPelmorBD")), value)
        << c.name;
    // The neighbouring line was re-encoded (ó from F3 to C3 B3, € from A4 to E2 82 AC) but must
    // still read as the same text, under a key that is itself not ASCII.
    if (!c.before.isEmpty()) {
      EXPECT_EQ(LeerIni(ini, QStringLiteral("BASE DE DATOS"), QString::fromUtf8("Población")),
                QString::fromUtf8("León €"))
          << c.name;
    }
  }
}

TEST_F(IniFileEncodingTest, BothEncodingsAreRead) {
  // Two literals are split before an "a" because a \x escape takes in every hexadecimal digit that
  // follows it, and "a" is one.
  const struct {
    const char* name;
    QByteArray bytes;
    const char* value;  // UTF-8
  } cases[] = {
      {"Latin-9",
       "[S]\nK=Compa\xF1\xED"
       "a \xA4\n",
       "Compañía €"},
      {"UTF-8",
       "[S]\nK=Compa\xC3\xB1\xC3\xAD"
       "a \xE2\x82\xAC\n",
       "Compañía €"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[S]\nK=u\xC5\xBC\n", "uż"},
      {"plain ASCII", "[S]\nK=/home/ana\n", "/home/ana"},
  };
  for (const auto& c : cases) {
    folder.writeText(QStringLiteral("vuv.ini"), c.bytes);
    EXPECT_EQ(LeerIni(ini, QStringLiteral("S"), QStringLiteral("K")), QString::fromUtf8(c.value))
        << c.name;
  }
}

}  // namespace
