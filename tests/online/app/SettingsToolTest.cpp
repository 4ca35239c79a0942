#include "OnlineFixtures.h"
#include "app/MDIfrmMenu.h"
#include "frame/AppState.h"
#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "platform/FormInstance.h"
#include "support/Processes.h"
#include "support/SmallDisk.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace {

// The settings tool run as the user runs it, on the settings file of `env`
// (the test's own unless given).
ProcessResult tool(const QStringList& args, const QByteArray& input = {},
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  return runProcess(builtProgramsFolder() + "/velmora-online-settings", args,
                    ProcessOptions().setInput(input).setEnvironment(env));
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The files of the settings folder: a refused or failed change leaves no
// copy behind.
QStringList settingsFolderFiles(const QString& path) {
  return QDir(QFileInfo(path).absolutePath())
      .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Each change the tool takes is one the program starts with: a value the
// start would refuse, a removal that leaves the remote database without a
// complete set of values, a value the start would read otherwise, and a
// plain value given to the enciphering command are refused with the reason
// and the form the value takes, and the file stays byte for byte; after
// every command, taken or refused, the program starts without a box.
TEST(SettingsToolAndStart, EveryChangeTakenIsOneTheProgramStartsWith) {
  struct Case {
    const char* name;
    QStringList args;
    QByteArray input;
    bool taken;
    QStringList told;  // on standard error when refused
  };
  const Case cases[] = {
      {"a pair without its ';'",
       {"set", "FTP", "Password"},
       "secreto\n",
       false,
       {"No se guarda FTP Password", "5, No se puede leer el valor FTP/Password",
        "'principal;alternativo'", "se conserva como estaba"}},
      {"a database value removed",
       {"unset", "MYSQL", "Password"},
       "",
       false,
       {"No se quita MYSQL Password", "69, Error al crear rutes online", "set MYSQL Password",
        "'principal;alternativo'"}},
      {"a database value given without its fallback",
       {"set", "MYSQL", "Ruta"},
       "servidor\n",
       false,
       {"No se guarda MYSQL Ruta", "'principal;alternativo'"}},
      {"a character the settings cannot hold",
       {"set", "FTP", "Usuario"},
       QStringLiteral("usuario\u4E00;otro\n").toUtf8(),
       false,
       {"No se guarda FTP Usuario", "de otra manera", "ISO-8859-15"}},
      {"the web host given to 'set'",
       {"set", "WEB", "Host"},
       "www.example.net\n",
       false,
       {"'set' no guarda WEB Host", "sin cifrar", "velmora-online-settings plain WEB Host"}},
      {"a pair with an empty fallback", {"set", "FTP", "Password"}, "secreto;\n", true, {}},
      {"a pair of both", {"set", "MYSQL", "Password"}, "Contraseña;otra;con;puntos\n", true, {}},
      {"an FTP value removed", {"unset", "FTP", "Password"}, "", true, {}},
      {"the web host removed", {"unset", "WEB", "Host"}, "", true, {}},
      {"the archive password removed", {"unset", "ACTUALIZACION", "Clave"}, "", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartedProgram program;  // a fresh settings file for this machine
    const QString path = onlineSettingsPath();
    const QByteArray before = bytesOf(path);
    const ProcessResult run = tool(c.args, c.input);
    const QString told = QString::fromUtf8(run.errors);
    EXPECT_EQ(run.exitCode, c.taken ? 0 : 1) << told.toStdString();
    for (const QString& part : c.told) EXPECT_TRUE(told.contains(part)) << told.toStdString();
    if (!c.taken) {
      EXPECT_EQ(bytesOf(path), before);
    } else {
      EXPECT_NE(bytesOf(path), before);
    }
    EXPECT_EQ(settingsFolderFiles(path), QStringList{"online.ini"});
    EXPECT_EQ(QFile::permissions(path).toInt() & 0x0077, 0);

    program.start();
    for (const auto& box : program.boxes.shown)
      ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
    EXPECT_TRUE(FormInstance<MDIfrmMenu>::loaded());
    FormInstance<MDIfrmMenu>::unload();
    resetAppState();
  }
  // What was taken is what the start reads.
  StartedProgram program;
  ASSERT_EQ(tool({"set", "FTP", "Password"}, "secreto;\n").exitCode, 0);
  ASSERT_EQ(tool({"set", "MYSQL", "Password"}, "Contraseña;otra;con;puntos\n").exitCode, 0);
  program.start();
  EXPECT_TRUE(program.boxes.shown.empty());
  EXPECT_EQ(PasswordFTP(), RemotePair({"secreto", ""}));
  EXPECT_EQ(PasswordMySQL(), RemotePair({"Contraseña", "otra;con;puntos"}));
}

// A settings file that others may read or write, or that another user owns,
// is refused before anything is written: no secret lands in it, and no copy
// is left beside it.
TEST(SettingsToolAndStart, AFileOthersMayReadIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    int mode;
    bool otherOwner;
  };
  const Case files[] = {
      {"readable by all", 0644, false},
      {"writable by the group", 0620, false},
      {"another user's", 0600, true},
  };
  struct Command {
    QStringList args;
    QByteArray input;
  };
  const Command commands[] = {
      {{"set", "FTP", "Password"}, "secreto-nuevo;otro-nuevo\n"},
      {{"plain", "WEB", "Host"}, "www.example.net\n"},
      {{"unset", "FTP", "Usuario"}, ""},
  };
  for (const Case& c : files) {
    SCOPED_TRACE(c.name);
    StartedProgram program;
    const QString path = onlineSettingsPath();
    if (c.otherOwner && ::geteuid() != 0) continue;  // only the administrator gives files away
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(c.mode)), 0);
    if (c.otherOwner) {
      ASSERT_EQ(
          ::chown(QFile::encodeName(path).constData(), ::geteuid() + 4321, static_cast<gid_t>(-1)),
          0);
    }
    const QByteArray before = bytesOf(path);
    for (const Command& command : commands) {
      SCOPED_TRACE(command.args.join(' ').toStdString());
      const ProcessResult run = tool(command.args, command.input);
      const QString told = QString::fromUtf8(run.errors);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_TRUE(told.contains("70, Permiso denegado")) << told.toStdString();
      EXPECT_TRUE(told.contains(path)) << told.toStdString();
      EXPECT_EQ(bytesOf(path), before);
      EXPECT_EQ(settingsFolderFiles(path), QStringList{"online.ini"});
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, static_cast<mode_t>(c.mode));  // the owner's to mend
  }
}

// An init that the full disk stops leaves nothing behind: no empty file that
// would later count as the settings; an empty file counts as none, for init
// and for set; with room again init writes the file and set changes it.
TEST(SettingsToolAndStart, AFailedInitLeavesNothingAndAnEmptyFileIsNone) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", disk.path());
  const QString path = disk.file("Velmora/online.ini");
  QDir().mkpath(disk.file("Velmora"));

  disk.fill();
  ProcessResult run = tool({"init"}, {}, env);
  QString told = QString::fromUtf8(run.errors);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(told.contains("el disco está lleno")) << told.toStdString();
  EXPECT_TRUE(told.contains(path)) << told.toStdString();
  EXPECT_FALSE(told.contains(".online.ini")) << told.toStdString();
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(settingsFolderFiles(path).isEmpty())
      << settingsFolderFiles(path).join(' ').toStdString();

  // An empty file, as an older tool left on a full disk.
  disk.release();
  {
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  }
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  run = tool({"set", "FTP", "Password"}, "secreto;otro\n", env);
  told = QString::fromUtf8(run.errors);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(told.contains("No hay archivo de ajustes en línea en " + path)) << told.toStdString();
  EXPECT_TRUE(told.contains("velmora-online-settings init")) << told.toStdString();
  EXPECT_EQ(bytesOf(path), QByteArray());

  run = tool({"init"}, {}, env);
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(QString::fromUtf8(run.output).contains("Archivo de ajustes en línea creado"));
  EXPECT_TRUE(bytesOf(path).contains("[CIFRADO]"));
  EXPECT_EQ(QFile::permissions(path).toInt() & 0x0077, 0);
  const QByteArray written = bytesOf(path);
  EXPECT_EQ(tool({"init"}, {}, env).exitCode, 0);
  EXPECT_EQ(bytesOf(path), written);  // a file that exists is kept
  run = tool({"set", "FTP", "Password"}, "secreto;otro\n", env);
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_NE(bytesOf(path), written);
  EXPECT_EQ(settingsFolderFiles(path), QStringList{"online.ini"});
}

// The tool speaks Spanish, as the program does.
TEST(SettingsToolAndStart, TheToolSpeaksSpanish) {
  StartedProgram program;
  const QString path = onlineSettingsPath();
  struct Case {
    const char* name;
    QStringList args;
    int exitCode;
    QStringList told;
  };
  const Case cases[] = {
      {"no command", {}, 2, {"Uso: velmora-online-settings init", "signing-key"}},
      {"an unknown command", {"borrar", "FTP", "Password"}, 2, {"Uso:"}},
      {"a key file that is not there",
       {"signing-key", "/nonexistent/clave.pem"},
       1,
       {"No se puede leer /nonexistent/clave.pem: no existe."}},
      {"a folder as the key file", {"signing-key", "/tmp"}, 1, {"/tmp: es una carpeta."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult run = tool(c.args);
    const QString told = QString::fromUtf8(run.errors + run.output);
    EXPECT_EQ(run.exitCode, c.exitCode);
    for (const QString& part : c.told) EXPECT_TRUE(told.contains(part)) << told.toStdString();
    for (const char* english : {"usage", "cannot", "no settings file", "written", "run '"})
      EXPECT_FALSE(told.contains(english, Qt::CaseInsensitive)) << told.toStdString();
  }
  QFile::remove(path);
  const ProcessResult run = tool({"set", "FTP", "Password"}, "secreto;otro\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(QString::fromUtf8(run.errors)
                  .contains("No hay archivo de ajustes en línea en " + path +
                            ": ejecute antes "
                            "'velmora-online-settings init'."))
      << run.errors.toStdString();
}

}  // namespace
