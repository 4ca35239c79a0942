#include "OnlineFixtures.h"
#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "frame/AppState.h"
#include "frame/Connections.h"
#include "frame/NewDatabases.h"
#include "frame/windows/MessageBox.h"
#include "online/Cipher.h"
#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "online/windows/OnlineWindows.h"
#include "platform/FormInstance.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "support/ScriptedBoxes.h"
#include "support/SmallDisk.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kBoth = QStringLiteral("primary;fallback");

std::map<QString, QString> completeValues() {
  return {{"MYSQL/Ruta", "db1.example.net;db2.example.net"},
          {"MYSQL/Usuario", "u1;u2"},
          {"MYSQL/Password", "p1;p2"},
          {"MYSQL/BaseDatos", "avisos;avisos2"},
          {"FTP/Ruta", "ftp1.example.net;ftp2.example.net"},
          {"FTP/RutaClientes", "c1;c2"},
          {"FTP/RutaDescargas", "d1;d2"},
          {"FTP/Usuario", "fu1;fu2"},
          {"FTP/Password", "fp1;fp2"}};
}

class AbrirCaminoTest : public ::testing::Test {
 protected:
  AbrirCaminoTest() { appSettings().RutaIni = folder.file("vuv.ini"); }

  QString ini() const { return appSettings().RutaIni; }

  void expectEnded(const QString& expectedText) {
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, expectedText);
    EXPECT_EQ(boxes.shown[0].title, "Error AbrirCamino");
    EXPECT_EQ(boxes.shown[0].style, Msg::Exclamation);
  }

  // Every stored value is in vuv.ini but the passwords, which never are.
  void expectAllButThePasswordsWritten() {
    for (const OnlineEntry& e : kOnlineEntries)
      EXPECT_EQ(LeerIni(ini(), e.section, e.key).isEmpty(), QLatin1String(e.key) == "Password")
          << e.section << "/" << e.key;
  }

  TempProgramFolder folder;
  ScriptedBoxes boxes;
};

TEST_F(AbrirCaminoTest, BothSetsCompleteBuildBothStringsAndTheIniHoldsNoPassword) {
  writeOnlineSettings(completeValues());
  ASSERT_TRUE(AbrirCamino());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(CadenaConexionRemota()[0],
            "DRIVER={MVXSQL ODBC 5.1 Driver};SERVER=db1.example.net;DATABASE=avisos;PWD=p1;"
            "UID=u1;OPTION=3;");
  EXPECT_EQ(CadenaConexionRemota()[1],
            "DRIVER={MVXSQL ODBC 5.1 Driver};SERVER=db2.example.net;DATABASE=avisos2;PWD=p2;"
            "UID=u2;OPTION=3;");
  const RemotePair expected[] = {{"ftp1.example.net", "ftp2.example.net"},
                                 {"c1", "c2"},
                                 {"d1", "d2"},
                                 {"fu1", "fu2"},
                                 {"fp1", "fp2"}};
  const RemotePair* actual[] = {&RutaFTP(), &RutaClientesFTP(), &RutaDescargasFTP(), &UsuarioFTP(),
                                &PasswordFTP()};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(*actual[i], expected[i]) << i;

  const QByteArray text = folder.readText("vuv.ini");
  for (const char* plain : {"p1", "db1", "fp1", "ftp1", "avisos"})
    EXPECT_FALSE(text.contains(plain)) << plain;
  const OnlineSettings settings = readOnlineSettings();
  EXPECT_EQ(LeerIni(ini(), "MYSQL", "Ruta"), settings.storedValues[0]);
  expectAllButThePasswordsWritten();
  for (const int row : {2, 8}) EXPECT_FALSE(text.contains(settings.storedValues[row].toLatin1()));
}

TEST_F(AbrirCaminoTest, CompletenessOfTheDatabaseSets) {
  struct Case {
    const char* name;
    QString server, user, password, database;
    bool primaryBuilt, fallbackBuilt;
  };
  const Case cases[] = {
      {"fallback user empty", "s1;s2", "u1;", "p1;p2", "d1;d2", true, false},
      {"primary server empty", ";s2", "u1;u2", "p1;p2", "d1;d2", false, true},
      {"primary database empty", "s1;s2", "u1;u2", "p1;p2", ";d2", false, true},
      {"a blank counts as present", "s1;s2", "u1;u2", " ; ", "d1;d2", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    auto values = completeValues();
    values["MYSQL/Ruta"] = c.server;
    values["MYSQL/Usuario"] = c.user;
    values["MYSQL/Password"] = c.password;
    values["MYSQL/BaseDatos"] = c.database;
    writeOnlineSettings(values);
    ASSERT_TRUE(AbrirCamino());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(!CadenaConexionRemota()[0].isEmpty(), c.primaryBuilt);
    EXPECT_EQ(!CadenaConexionRemota()[1].isEmpty(), c.fallbackBuilt);
  }
  // The blank password goes in as it is.
  EXPECT_TRUE(CadenaConexionRemota()[0].contains(";PWD= ;UID=u1;"));
}

TEST_F(AbrirCaminoTest, BothSetsIncompleteEndsWithFailure69AfterWritingTheFtpKeys) {
  auto values = completeValues();
  values["MYSQL/Usuario"] = ";";
  writeOnlineSettings(values);
  EXPECT_FALSE(AbrirCamino());
  expectEnded("Error:\r\n69, Error al crear rutes online");
  expectAllButThePasswordsWritten();
  EXPECT_EQ(RutaFTP()[1], "ftp2.example.net");
  EXPECT_EQ(CadenaConexionRemota()[0], "");
  EXPECT_EQ(CadenaConexionRemota()[1], "");
}

TEST_F(AbrirCaminoTest, SplittingAtTheFirstSemicolon) {
  struct Case {
    QString plain, primary, fallback;
  };
  const Case cases[] = {
      {";rest", "", "rest"},
      {"only;", "only", ""},
      {"a;b;c", "a", "b;c"},
      {";", "", ""},
      {"Peña;Camí d'Ànec", "Peña", "Camí d'Ànec"},
  };
  for (const Case& c : cases) {
    auto values = completeValues();
    values["FTP/Usuario"] = c.plain;
    writeOnlineSettings(values);
    ASSERT_TRUE(AbrirCamino()) << c.plain.toStdString();
    EXPECT_EQ(UsuarioFTP()[0], c.primary);
    EXPECT_EQ(UsuarioFTP()[1], c.fallback);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AbrirCaminoTest, BrokenStoredValuesEndTheProgramAfterEveryKeyIsWritten) {
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    QString stored;  // raw, as online.ini holds it; empty: "no ';'" enciphered
    long number;
  };
  const Case cases[] = {
      {"value without ;", "FTP", "Password", QString(), ErrorNumber::InvalidCall},
      {"first value without ; (then neither set complete)", "MYSQL", "Ruta", QString(), 69},
      {"not hexadecimal", "FTP", "Ruta", QStringLiteral("4G41"), ErrorNumber::TypeMismatch},
      {"missing", "FTP", "RutaClientes", QStringLiteral(" "), ErrorNumber::InvalidCall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    QFile::remove(ini());
    writeOnlineSettings(completeValues());
    if (c.stored.isEmpty())
      storeOnlineValue(onlineSettingsPath(), c.section, c.key, QStringLiteral("no-separator"));
    else
      storePlainOnlineValue(onlineSettingsPath(), c.section, c.key, c.stored.trimmed());
    EXPECT_FALSE(AbrirCamino());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Error:\r\n%1, ").arg(c.number)))
        << boxes.shown[0].text.toStdString();
    EXPECT_EQ(boxes.shown[0].title, "Error AbrirCamino");
    // The rows after the broken one were still handled.
    EXPECT_EQ(PasswordFTP()[0], QString(c.key == QStringLiteral("Password") ? "" : "fp1"));
    if (c.stored != QStringLiteral(" ")) expectAllButThePasswordsWritten();
  }
}

// Values stored under another key do not read: the box names the settings
// file and the setting, never only "Llamada a procedimiento".  The box tells
// the last setting that did not read, and a value read with a wrong key may
// by chance hold the ";" that parts it (the key is drawn anew with each
// file): the FTP password, or by chance a setting of the FTP before it.
TEST_F(AbrirCaminoTest, AWrongKeyNamesTheFileAndTheSetting) {
  writeOnlineSettings(completeValues());
  const QString rightKey = readOnlineSettings().cipherKey;
  storePlainOnlineValue(onlineSettingsPath(), "CIFRADO", "Clave",
                        rightKey == QStringLiteral("12345678") ? QStringLiteral("87654321")
                                                               : QStringLiteral("12345678"));
  EXPECT_FALSE(AbrirCamino());
  ASSERT_EQ(boxes.shown.size(), 1u);
  const QString text = boxes.shown[0].text;
  EXPECT_TRUE(text.contains(onlineSettingsPath())) << text.toStdString();
  const QRegularExpressionMatch setting =
      QRegularExpression(QStringLiteral("el valor (\\w+/\\w+) del archivo")).match(text);
  ASSERT_TRUE(setting.hasMatch()) << text.toStdString();
  EXPECT_TRUE(setting.captured(1).startsWith(QStringLiteral("FTP/"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Llamada a procedimiento"))) << text.toStdString();
  EXPECT_EQ(boxes.shown[0].title, "Error AbrirCamino");
}

TEST_F(AbrirCaminoTest, ReadOnlyVuvIni) {
  if (::geteuid() == 0) GTEST_SKIP() << "the administrator writes read-only files";
  writeOnlineSettings(completeValues());
  ASSERT_TRUE(AbrirCamino());
  QFile::setPermissions(ini(), QFile::ReadOwner);
  // Holding the nine values: everything as usual.
  ASSERT_TRUE(AbrirCamino());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(PasswordFTP()[1], "fp2");

  // Lacking a key: it reads as empty, which has no ";".
  QFile::setPermissions(ini(), QFile::ReadOwner | QFile::WriteOwner);
  folder.writeText("vuv.ini", "[MYSQL]\n");
  QFile::setPermissions(ini(), QFile::ReadOwner);
  EXPECT_FALSE(AbrirCamino());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Error AbrirCamino");
  QFile::setPermissions(ini(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(AbrirCaminoTest, TheSettingsFileMustBeTheOwnersAlone) {
  writeOnlineSettings(completeValues());
  const QString path = onlineSettingsPath();
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  EXPECT_FALSE(AbrirCamino());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.startsWith("Error:\r\n70, Permiso denegado"));
  EXPECT_TRUE(boxes.shown[0].text.contains(path));
  EXPECT_TRUE(boxes.shown[0].text.contains("chmod 600"));

  boxes.shown.clear();
  QFile::remove(path);
  EXPECT_FALSE(AbrirCamino());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.startsWith("Error:\r\n53, "));
  EXPECT_TRUE(boxes.shown[0].text.contains(path));
}

TEST_F(AbrirCaminoTest, TheDefaultSettingsNameOnlyThisMachine) {
  const QString path = onlineSettingsPath();
  QFile::remove(path);
  ASSERT_TRUE(writeDefaultOnlineSettings(path, false));
  EXPECT_FALSE(writeDefaultOnlineSettings(path, false));    // an existing file is kept
  EXPECT_EQ(QFile::permissions(path).toInt() & 0x0077, 0);  // no group or other rights
  ASSERT_TRUE(AbrirCamino());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(RutaMySQL()[0], "127.0.0.1");
  EXPECT_EQ(RutaFTP()[1], "127.0.0.1");
  const OnlineSettings s = readOnlineSettings();
  EXPECT_EQ(s.webHost, "127.0.0.1");
  EXPECT_EQ(s.cipherKey.size(), 8);
  EXPECT_EQ(archivePassword(s).size(), 8);
}

}  // namespace

namespace {

using StartUpWithBrokenRoutes = StartedProgramTest;

TEST_F(StartUpWithBrokenRoutes, ShowsTheBoxAndGoesNoFurther) {
  auto values = completeValues();
  values["MYSQL/Ruta"] = ";";
  values["MYSQL/BaseDatos"] = "avisos;";
  writeOnlineSettings(values);
  EXPECT_FALSE(IniciarAplicacion());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Error:\r\n69, Error al crear rutes online");
  EXPECT_EQ(boxes.shown[0].title, "Error AbrirCamino");
  EXPECT_FALSE(ConexionLocal().isOpen());
  EXPECT_FALSE(FormInstance<MDIfrmMenu>::loaded());
  // The routes were still written before the end.
  EXPECT_FALSE(LeerIni(folder.file("vuv.ini"), "FTP", "Ruta").isEmpty());
  EXPECT_TRUE(LeerIni(folder.file("vuv.ini"), "FTP", "Password").isEmpty());
}

}  // namespace

namespace {

// Every word an ini file's values hold: each value whole, each of its parts
// between ";" and what follows the "=" of a part ("PWD=p2" gives "p2").
QStringList iniValueWords(const QByteArray& text) {
  QStringList words;
  for (const QString& line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (line.startsWith(QLatin1Char('[')) || equals < 0) continue;
    const QString value = line.mid(equals + 1).trimmed();
    words << value;
    for (const QString& part : value.split(QLatin1Char(';'))) {
      words << part.trimmed();
      words << part.section(QLatin1Char('='), 1).trimmed();
    }
  }
  return words;
}

// After a start vuv.ini is its owner's alone and holds no password, neither
// plain nor in its stored form, whatever an earlier start left in it.
TEST(StartUpIni, OwnerOnlyAndWithoutPasswords) {
  struct Case {
    const char* name;
    bool leftover;  // passwords of an earlier start in vuv.ini
    QFile::Permissions mode;
  };
  const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
  const Case cases[] = {
      {"readable by all, with the passwords of an earlier start", true,
       ownerOnly | QFile::ReadGroup | QFile::ReadOther},
      {"writable by the group", false, ownerOnly | QFile::WriteGroup},
      {"already the owner's alone", true, ownerOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramFolder folder{TempProgramFolder::WithDatabases};
    ScriptedBoxes boxes;
    writeOnlineSettings(completeValues());
    const OnlineSettings settings = readOnlineSettings();
    const QString ini = folder.file("vuv.ini");
    if (c.leftover) {
      EscribirIni(ini, "MYSQL", "Password", settings.storedValues[2]);
      EscribirIni(ini, "FTP", "Password", settings.storedValues[8]);
    }
    ASSERT_TRUE(QFile::setPermissions(ini, c.mode));
    ASSERT_TRUE(IniciarAplicacion());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(PasswordMySQL()[0], "p1");  // the routes still have them
    EXPECT_EQ(PasswordFTP()[1], "fp2");
    EXPECT_TRUE(CadenaConexionRemota()[1].contains("PWD=p2;"));

    EXPECT_EQ(QFileInfo(ini).permissions().toInt() & 0x0077, 0);  // no group or other rights
    const QByteArray text = folder.readText("vuv.ini");
    EXPECT_TRUE(text.contains("RutaVuv"));
    // The values, not the whole text: the folder's own path is in it.
    const QStringList words = iniValueWords(text);
    for (const int row : {2, 8}) EXPECT_FALSE(words.contains(settings.storedValues[row]));
    for (const char* plain : {"p1", "p2", "fp1", "fp2"})
      EXPECT_FALSE(words.contains(QLatin1String(plain))) << plain;
    EXPECT_TRUE(LeerIni(ini, "MYSQL", "Password").isEmpty());
    EXPECT_TRUE(LeerIni(ini, "FTP", "Password").isEmpty());
    FormInstance<MDIfrmMenu>::unload();
    resetAppState();
  }
}

// A program folder that cannot be written starts without a word about the
// rights of a vuv.ini that is already its owner's alone; a vuv.ini open to
// others there is told, naming it, as its rights cannot be mended.
TEST(StartUpIni, AReadOnlyFolderWarnsOnlyWhenTheRightsAreWrong) {
  TempProgramFolder home;  // the test's own state and online settings
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
  prepareProgramFolder(disk.path());
  setProgramFolder(disk.path());
  writeOnlineSettings(completeValues());
  const QString ini = disk.file("vuv.ini");
  ScriptedBoxes boxes;
  // A first start on the writable disk puts the routes into vuv.ini.
  ASSERT_TRUE(IniciarAplicacion());
  FormInstance<MDIfrmMenu>::unload();
  ASSERT_TRUE(boxes.shown.empty());

  struct Case {
    const char* name;
    QFile::Permissions mode;
    bool warned;
  };
  const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
  const Case cases[] = {
      {"already the owner's alone", ownerOnly, false},
      {"readable by all", ownerOnly | QFile::ReadGroup | QFile::ReadOther, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(QFile::setPermissions(ini, c.mode));
    resetAppState();  // closes the databases, so the disk can be made read-only
    setProgramFolder(disk.path());
    ASSERT_TRUE(disk.setReadOnly(true));
    boxes.shown.clear();
    EXPECT_TRUE(IniciarAplicacion());
    FormInstance<MDIfrmMenu>::unload();
    resetAppState();
    setProgramFolder(disk.path());
    ASSERT_TRUE(disk.setReadOnly(false));
    if (!c.warned) {
      EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
      continue;
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown.front().text.contains("permisos"));
    EXPECT_TRUE(boxes.shown.front().text.contains(ini));
  }
  resetAppState();
}

}  // namespace
