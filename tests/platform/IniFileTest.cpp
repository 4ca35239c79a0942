/*
 * Checks how LeerIni finds a value and how EscribirIni changes one line of a settings file without
 * disturbing the others. Most tests put raw bytes in a temporary folder, call the two functions,
 * and compare the value read or the bytes of the file. The full-disk test works on a SmallDisk
 * instead: writeFailure turns a thrown AppError into a value, so success and failure can be
 * checked alike, and bytesOf shows whether the old file survived.
 */
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <optional>

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  // Declared before ini, whose initializer needs the folder to exist already.
  TempFolder folder;
  QString ini = folder.file(QStringLiteral("vuv.ini"));
};

TEST_F(IniFileTest, MissingFileSectionKeyOrEmptyValueGiveTheDefault) {
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaVuv"), "");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaVuv", "x"), "x");
  // One key has nothing after the equals sign and the other only blanks. Both count as having no
  // value, so the caller's default is given.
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
  // With 300 characters against a limit of 254, the last 46 are dropped without any failure.
  const QByteArray longValue(300, 'a');
  folder.writeText("vuv.ini", "[S]\nK=" + longValue + "\n");
  EXPECT_EQ(LeerIni(ini, "S", "K"), QString(254, QLatin1Char('a')));
}

TEST_F(IniFileTest, WritingCreatesFileAndSectionAndKeepsOtherLines) {
  EscribirIni(ini, "MYSQL", "Servidor", "uno");
  EscribirIni(ini, "BASE DE DATOS", "RutaVuv", "\\vuv.mdb");
  EXPECT_EQ(LeerIni(ini, "MYSQL", "Servidor"), "uno");
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaVuv"), "\\vuv.mdb");
  // In a file that EscribirIni creates, lines end in \n and a blank line parts a new section from
  // the one before.
  EXPECT_EQ(folder.readText("vuv.ini"),
            "[MYSQL]\nServidor=uno\n\n[BASE DE DATOS]\nRutaVuv=\\vuv.mdb\n");

  folder.writeText("config.ini",
                   "; hand comment\r\n[logos]\r\nLOGO1=otro.jpg\r\nLogo2=mio.jpg\r\n\r\n"
                   "[LINKS]\r\nLink2=www.mio.es\r\n");
  const QString config = folder.file("config.ini");
  // An existing file keeps its \r\n line ends, its comment and its own spelling of [logos]. Logo1
  // replaces the LOGO1 line in place and brings the caller's spelling of the key. Logo3 is new, so
  // it goes after the section's last entry and before the blank line that precedes [LINKS].
  EscribirIni(config, "LOGOS", "Logo1", "Fenwax.jpg");
  EscribirIni(config, "LOGOS", "Logo3", "Morvex.jpg");
  EXPECT_EQ(folder.readText("config.ini"),
            "; hand comment\r\n[logos]\r\nLogo1=Fenwax.jpg\r\nLogo2=mio.jpg\r\nLogo3=Morvex.jpg\r\n"
            "\r\n[LINKS]\r\nLink2=www.mio.es\r\n");
}

TEST_F(IniFileTest, TextIsLatin9) {
  // Bytes A4 and BC tell Latin-9 from Latin-1: here they are € and Œ, while in Latin-1 they would
  // be ¤ and ¼.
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

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  // The marker text differs from any content expected here, so a file that cannot be opened fails
  // the comparison instead of passing for an empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The failure of EscribirIni, or nothing.
std::optional<AppError> writeFailure(const QString& ini, const QString& value) {
  // Only AppError becomes a result; an exception of another type goes on to the test and fails it.
  try {
    EscribirIni(ini, "BASE DE DATOS", "RutaVuv", value);
  } catch (const AppError& e) {
    return e;
  }
  return std::nullopt;
}

TEST_F(IniFileTest, AnUnwritableFileIsLeftAloneAndNamed) {
  const QString inMissingFolder = folder.file("no/such/folder/vuv.ini");
  const auto failure = writeFailure(inMissingFolder, "v");
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->description().contains(QDir::toNativeSeparators(inMissingFolder)));
  EXPECT_TRUE(failure->description().contains("no se puede escribir"));
  // Reading the same path gives the default instead of throwing, and the refused write must not
  // have left a file there.
  EXPECT_EQ(LeerIni(inMissingFolder, "BASE DE DATOS", "RutaVuv"), "");
  EXPECT_FALSE(QFile::exists(inMissingFolder));
}

// A settings file on a full disk, or on one that cannot be written, stays
// byte for byte, keeps its owner-only rights, and the failure names it and
// says why.  A write that changes nothing writes nothing and so cannot fail.
TEST(IniFileOnAFullDisk, TheOldFileStaysAndTheFailureSaysWhy) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
  const QString ini = disk.file("vuv.ini");
  QByteArray text =
      "[BASE DE DATOS]\nRutaVuv=\\vuv.mdb\nRutaPelmorBD=/datos/Quisbel.mdb\n\n[MYSQL]\n";
  // 300 lines of 28 to 30 bytes bring the file to nearly 9,000 bytes. That is far more than the
  // 2048 left free in the second case, so a complete new copy cannot fit beside the old one.
  for (int i = 0; i < 300; ++i)
    text += "Clave" + QByteArray::number(i) + "=" + QByteArray(20, 'a') + "\n";
  {
    // The block closes the file, which writes out QFile's buffer, before its rights are changed
    // and the disk is filled.
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // The rights are narrowed here so that the checks below can tell whether a write, failed or not,
  // has widened them.
  ASSERT_TRUE(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner));

  struct Case {
    const char* name;
    qint64 roomLeft;  // bytes left free on the disk; -1: the disk is read-only
    long number;
    const char* why;
  };
  const Case cases[] = {
      {"nothing left", 0, ErrorNumber::DiskFull, "el disco está lleno"},
      {"less room than the new text", 2048, ErrorNumber::DiskFull, "el disco está lleno"},
      {"read-only disk", -1, ErrorNumber::FileAccess, "no se puede escribir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.roomLeft < 0) {
      ASSERT_TRUE(disk.setReadOnly(true));
    } else {
      disk.fill(c.roomLeft);
    }
    // The same text again is no write at all.
    EXPECT_FALSE(writeFailure(ini, "\\vuv.mdb"));
    const auto failure = writeFailure(ini, "\\otra.mdb");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number(), c.number);
    EXPECT_TRUE(failure->description().contains(QDir::toNativeSeparators(ini)))
        << failure->description().toStdString();
    EXPECT_TRUE(failure->description().contains(QString::fromUtf8(c.why)))
        << failure->description().toStdString();
    EXPECT_EQ(bytesOf(ini), text);
    // In Qt's permission flags 0x0077 covers the group's and the others' bits; the owner's bits
    // lie above and are not looked at.
    EXPECT_EQ(QFile::permissions(ini).toInt() & 0x0077, 0);
    // Each case gives back what it took, because the next case and the write after the loop count
    // on a writable disk with room.
    if (c.roomLeft < 0) {
      ASSERT_TRUE(disk.setReadOnly(false));
    }
    disk.release();
  }
  // Only the file itself is on the disk: no half-written copy was left.
  EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList{"vuv.ini"});

  // With room again the value is written and every other line kept.
  ASSERT_FALSE(writeFailure(ini, "\\otra.mdb"));
  EXPECT_EQ(LeerIni(ini, "BASE DE DATOS", "RutaVuv"), "\\otra.mdb");
  // Clave299 is the last line of the text, so finding it shows that the new file is complete to
  // its end.
  EXPECT_EQ(LeerIni(ini, "MYSQL", "Clave299"), QString(20, QLatin1Char('a')));
  EXPECT_EQ(QFile::permissions(ini).toInt() & 0x0077, 0);
}

}  // namespace
