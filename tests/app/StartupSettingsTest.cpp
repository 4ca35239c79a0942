/*
 * Runs IniciarAplicacion against settings files in different states and checks what it writes,
 * what it tells the user and whether the main window opens. The tests prepare vuv.ini or
 * config.ini in the fixture's folder, start the program, then read the files and the message boxes
 * recorded in boxes.shown. The first test starts the program repeatedly in one folder, so each
 * start works on the files that the previous one left.
 */
#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "frame/AppState.h"
#include "platform/FormInstance.h"
#include "platform/IniFile.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace {

class StartupSettingsTest : public StartedProgramTest {
 protected:
  QString ini() const { return folder.file(QStringLiteral("vuv.ini")); }
};

// A start that finds every stored value as it would write it writes no
// settings file at all; a value changed by hand is written back once.
TEST_F(StartupSettingsTest, AStartWritesOnlyTheValuesThatChanged) {
  // Gives the number of settings writes of one start as a difference of two counter readings, so
  // edits made before the call do not count. The window is unloaded and the state reset so that
  // the next call starts anew in the same process; RutaIni is set after the reset so that it
  // stands.
  const auto startOnce = [this] {
    const int before = escriturasIni();
    EXPECT_TRUE(IniciarAplicacion());
    QApplication::processEvents();
    FormInstance<MDIfrmMenu>::unload();
    resetAppState();
    appSettings().RutaIni = ini();
    return escriturasIni() - before;
  };
  startOnce();  // the first start writes what the folder lacks
  const QString stored = LeerIni(ini(), "MYSQL", "Ruta");
  const QString storedFtp = LeerIni(ini(), "FTP", "Usuario");
  ASSERT_FALSE(stored.isEmpty());
  struct Case {
    const char* name;
    std::map<QString, QString> handEdited;  // "SECTION/Key" -> value
    int writes;
  };
  // The order matters: each case edits the files left by the case before, so a start must restore
  // the values for the next one to begin level.
  const Case cases[] = {
      {"nothing changed", {}, 0},
      {"nothing changed, again", {}, 0},
      {"one value changed", {{"MYSQL/Ruta", "00"}}, 1},
      {"two values changed", {{"MYSQL/Ruta", "00"}, {"FTP/Usuario", "11"}}, 2},
      {"logo of config.ini changed", {{"config:LOGOS/Logo1", "otro.jpg"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [where, value] : c.handEdited) {
      const bool config = where.startsWith("config:");
      // "config:LOGOS/Logo1" loses its prefix and splits into LOGOS and Logo1 for config.ini;
      // "MYSQL/Ruta" has no prefix and goes to vuv.ini.
      const QStringList parts = QString(where).remove("config:").split('/');
      EscribirIni(config ? folder.file("config.ini") : ini(), parts[0], parts[1], value);
    }
    const QDateTime before = QFileInfo(ini()).lastModified();
    EXPECT_EQ(startOnce(), c.writes);
    if (c.writes == 0) {
      EXPECT_EQ(QFileInfo(ini()).lastModified(), before);
    }
    EXPECT_EQ(LeerIni(ini(), "MYSQL", "Ruta"), stored);
    EXPECT_EQ(LeerIni(ini(), "FTP", "Usuario"), storedFtp);
  }
}

TEST_F(StartupSettingsTest, ASettingsFileThatCannotBeUsedIsNamedAndLeftAsItIs) {
  const struct {
    const char* name;
    bool folderInstead;
    // The binary case gives its length, 14, because its first byte is zero and a plain C string
    // would end there.
    QByteArray content;
    const char* says;
  } cases[] = {
      {"a folder", true, {}, "es una carpeta"},
      {"binary garbage", false, QByteArray("\x00\x01PK\x03\x04garbage\xFF", 14), "no es texto"},
      {"text without sections", false, "lorem ipsum dolor\nsit amet\n",
       "no contiene ninguna secci"},
  };
  for (const auto& c : cases) {
    boxes.shown.clear();
    // After the first case the path is a folder, which QFile::remove does not delete, so both
    // kinds of removal run.
    QFile::remove(ini());
    QDir(ini()).removeRecursively();
    if (c.folderInstead)
      QDir().mkpath(ini());
    else
      folder.writeText(QStringLiteral("vuv.ini"), c.content);
    EXPECT_FALSE(IniciarAplicacion()) << c.name;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    const QString text = boxes.shown[0].text;
    EXPECT_TRUE(text.contains(ini())) << c.name << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.name << ": " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Llamada a procedimiento"))) << c.name;
    if (c.folderInstead)
      EXPECT_TRUE(QFileInfo(ini()).isDir()) << c.name;
    else
      EXPECT_EQ(folder.readText(QStringLiteral("vuv.ini")), c.content) << c.name;
    EXPECT_FALSE(FormInstance<MDIfrmMenu>::loaded()) << c.name;
  }
}

TEST_F(StartupSettingsTest, ARecordsDatabasePathThatLeadsNowhereIsToldOnce) {
  const QString nowhere = folder.file(QStringLiteral("movido/Quisbel.mdb"));
  EscribirIni(ini(), QStringLiteral("BASE DE DATOS"), QStringLiteral("RutaPelmorBD"), nowhere);
  ASSERT_TRUE(IniciarAplicacion());
  ASSERT_EQ(boxes.shown.size(), 1u);
  const QString text = boxes.shown[0].text;
  EXPECT_TRUE(text.contains(QStringLiteral("RutaPelmorBD"))) << text.toStdString();
  EXPECT_TRUE(text.contains(ini())) << text.toStdString();
  EXPECT_TRUE(text.contains(nowhere)) << text.toStdString();
  EXPECT_TRUE(FormInstance<MDIfrmMenu>::get().isVisible());
  // The warning leaves the setting alone: the path that leads nowhere is still in the file after
  // the start.
  EXPECT_EQ(LeerIni(ini(), QStringLiteral("BASE DE DATOS"), QStringLiteral("RutaPelmorBD")),
            nowhere);
}

}  // namespace
