/*
 * Runs the built command line programs as separate processes and checks their exit codes, their
 * messages and the files they leave. The extractor test packs one file and unpacks it in a new
 * folder per case. The settings tests run init first, then change values, and look at the result
 * as raw bytes and, in two of them, through the program's own readers. That works only while the
 * tool and this process take the same settings folder from the environment; the full disk test
 * redirects the tool alone and reads the file by its path.
 */
#include "OnlineFixtures.h"
#include "frame/AppState.h"
#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "online/windows/OnlineWindows.h"
#include "support/Processes.h"
#include "support/ScriptedBoxes.h"
#include "support/SmallDisk.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// Runs a built program in a folder; its exit code, -1 when it did not end by itself.
int runCommand(const QString& program, const QStringList& args, const QByteArray& input,
               const QString& folder,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  // Programs are taken from the build folder by full path, so an installed one of the same name is
  // not picked up.
  return runProcess(
             builtProgramsFolder() + "/" + program, args,
             ProcessOptions().setInput(input).setWorkingDirectory(folder).setEnvironment(env))
      .exitCode;
}

TEST(Extractor, SwitchesPasswordChannelsAndExitCodes) {
  QTemporaryDir source;
  QFile f(source.path() + "/Velmora");
  f.open(QIODevice::WriteOnly);
  f.write("new");
  f.close();
  // The header switch encrypts the list of names as well, so without the password not even the
  // contents can be listed. The cases below need this archive, hence the ASSERTs after it.
  const ProcessResult zip =
      runProcess("7zz", {"a", "-bso0", "-pS3cr3t-x", "-mhe=on", source.path() + "/u.7z", "Velmora"},
                 ProcessOptions().setWorkingDirectory(source.path()).setTimeout(30000));
  ASSERT_TRUE(zip.finished);
  ASSERT_EQ(zip.exitCode, 0);

  struct Case {
    const char* name;
    QStringList args;
    QByteArray input;
    int exitCode;
    bool unpacked;
  };
  // The codes separate two kinds of failure: 2 when the archive is missing or the password does
  // not open it, 7 when the command line lacks the command or the archive. A password behind the
  // switch must be enough with nothing on standard input.
  const Case cases[] = {
      {"password on standard input", {"x", "-p", "-r", "-y", "u.7z"}, "S3cr3t-x\n", 0, true},
      {"password behind the switch", {"x", "-pS3cr3t-x", "-r", "-y", "u.7z"}, "", 0, true},
      {"wrong password", {"x", "-p", "-r", "-y", "u.7z"}, "wrong\n", 2, false},
      {"missing archive", {"x", "-p", "-r", "-y", "none.7z"}, "S3cr3t-x\n", 2, false},
      {"no command", {"-p", "u.7z"}, "", 7, false},
      {"no archive", {"x", "-p", "-y"}, "", 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir target;
    QFile::copy(source.path() + "/u.7z", target.path() + "/u.7z");
    // An older file under the same name makes both outcomes visible: a successful run turns "old"
    // into "new", and a failed one must leave "old" untouched.
    QFile old(target.path() + "/Velmora");
    old.open(QIODevice::WriteOnly);
    old.write("old");
    old.close();
    EXPECT_EQ(runCommand("mvxdcomp", c.args, c.input, target.path()), c.exitCode);
    QFile result(target.path() + "/Velmora");
    result.open(QIODevice::ReadOnly);
    EXPECT_EQ(result.readAll(), c.unpacked ? "new" : "old");  // replaced without a question
  }
}

TEST(OnlineSettingsTool, WritesAFileTheProgramReads) {
  TempProgramFolder folder;
  ScriptedBoxes boxes;
  const QString path = onlineSettingsPath();
  // Init keeps a file that exists, so one left by an earlier test would hide whether init can
  // create it.
  QFile::remove(path);
  const auto env = QProcessEnvironment::systemEnvironment();  // the test's own settings folder
  ASSERT_EQ(runCommand("velmora-online-settings", {"init"}, "", folder.path(), env), 0);
  // The mask is hexadecimal because Qt lays out its permission flags that way: 0x0070 is the
  // group, 0x0007 everybody else. Zero means only the owner has access.
  EXPECT_EQ(QFile::permissions(path).toInt() & 0x0077, 0);
  const QByteArray before = [&] {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  // A second init keeps the file.
  ASSERT_EQ(runCommand("velmora-online-settings", {"init"}, "", folder.path(), env), 0);
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  EXPECT_EQ(f.readAll(), before);

  struct Step {
    QStringList args;
    QByteArray input;
  };
  // The value comes on standard input, and its first semicolon parts the main value from the spare
  // one. Later semicolons belong to the second, so the password line gives "Contraseña" and
  // "otra;con;puntos".
  const Step steps[] = {
      {{"set", "MYSQL", "Ruta"}, "db1.example.net;db2.example.net\n"},
      {{"set", "MYSQL", "Password"}, "Contraseña;otra;con;puntos\n"},
      {{"set", "FTP", "Usuario"}, "actualiza;respaldo\n"},
      {{"plain", "WEB", "Host"}, "www.example.net\n"},
  };
  for (const Step& s : steps)
    ASSERT_EQ(runCommand("velmora-online-settings", s.args, s.input, folder.path(), env), 0);
  // A section without a key is an incomplete command and ends with 2.
  EXPECT_EQ(runCommand("velmora-online-settings", {"set", "MYSQL"}, "", folder.path(), env), 2);
  f.seek(0);
  const QByteArray text = f.readAll();
  EXPECT_FALSE(text.contains("example"));  // only the web host is plain
  EXPECT_FALSE(text.contains("Contrase"));

  appSettings().RutaIni = folder.file("vuv.ini");
  ASSERT_TRUE(AbrirCamino());
  EXPECT_EQ(RutaMySQL(), RemotePair({"db1.example.net", "db2.example.net"}));
  EXPECT_EQ(PasswordMySQL(), RemotePair({"Contraseña", "otra;con;puntos"}));
  EXPECT_EQ(UsuarioFTP(), RemotePair({"actualiza", "respaldo"}));
  EXPECT_EQ(readOnlineSettings().webHost, "www.example.net");
}

// A value set while the disk is full leaves the settings file byte for byte:
// every password, server and key stays, and the tool fails naming the file
// and saying the disk is full.
TEST(OnlineSettingsTool, AFullDiskLeavesTheSettingsFileAsItWas) {
  TempProgramFolder folder;
  SmallDisk disk;
  // Not every machine lets a test mount a small disk; there the test is skipped with the reason
  // instead of failing.
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
  auto env = QProcessEnvironment::systemEnvironment();
  // Only the child process gets this folder, so its settings file lands on the small disk and the
  // one of this process is not touched.
  env.insert("XDG_CONFIG_HOME", disk.path());
  ASSERT_EQ(runCommand("velmora-online-settings", {"init"}, "", folder.path(), env), 0);
  const QString path = disk.file("Velmora/online.ini");
  // Opens the file anew at each call, so it also sees a file that was replaced by another of the
  // same name.
  auto bytes = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray before = bytes();
  // An unreadable file would give empty bytes before and after and pass the comparison below; this
  // rules that out.
  ASSERT_TRUE(before.contains("[MYSQL]"));

  // Filled only now, because init needs room to write the file.
  disk.fill();
  const ProcessResult run =
      runProcess(builtProgramsFolder() + "/velmora-online-settings", {"set", "MYSQL", "Ruta"},
                 ProcessOptions()
                     .setInput("db1.example.net;db2.example.net\n")
                     .setWorkingDirectory(folder.path())
                     .setEnvironment(env));
  EXPECT_NE(run.exitCode, 0);
  const QString told = QString::fromUtf8(run.errors);
  EXPECT_TRUE(told.contains(path)) << told.toStdString();
  EXPECT_TRUE(told.contains("el disco está lleno")) << told.toStdString();
  // Emptying the file before the new content is fully written would fail here.
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(QFile::permissions(path).toInt() & 0x0077, 0);
}

// Wrong input is refused with a message that says what was wrong and a
// non-zero exit status, and the settings file stays byte for byte.
TEST(OnlineSettingsTool, WrongInputIsRefusedAndTheFileStaysAsItWas) {
  TempProgramFolder folder;
  QTemporaryDir keys;
  // An ASSERT may only stand in a function that returns nothing, and it leaves just this lambda.
  // File names are relative to the keys folder, where openssl runs.
  auto openssl = [&](const QStringList& args) {
    const ProcessResult p =
        runProcess("openssl", args, ProcessOptions().setWorkingDirectory(keys.path()));
    ASSERT_EQ(p.exitCode, 0) << args.join(' ').toStdString() << p.errors.toStdString();
  };
  // The keys are made anew at each run, each public one from its private one, so a private and a
  // public key of both types are at hand.
  openssl({"genpkey", "-algorithm", "ed25519", "-out", "ed.pem"});
  openssl({"pkey", "-in", "ed.pem", "-pubout", "-out", "ed-public.pem"});
  openssl({"genpkey", "-algorithm", "rsa", "-pkeyopt", "rsa_keygen_bits:1024", "-out", "rsa.pem"});
  openssl({"pkey", "-in", "rsa.pem", "-pubout", "-out", "rsa-public.pem"});
  {
    QFile text(keys.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // It has the outline of a PEM file but neither a known label nor key data, so looking for the
    // dashes alone would not be enough to refuse it.
    text.write("-----BEGIN NOTHING-----\nnot a key at all\n-----END NOTHING-----\n");
  }
  const QString path = onlineSettingsPath();
  QFile::remove(path);
  const auto env = QProcessEnvironment::systemEnvironment();
  ASSERT_EQ(runCommand("velmora-online-settings", {"init"}, "", folder.path(), env), 0);
  auto bytes = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray before = bytes();

  struct Case {
    const char* name;
    QStringList args;
    QByteArray input;
    QStringList told;  // what the message says
  };
  // Each listed part must appear in the message. An unknown key is repeated as it was typed, and
  // the misspelt one also brings names that do exist. Input of nothing but spaces counts as empty,
  // and the message then points to unset, the command for emptying a value.
  const Case cases[] = {
      {"an Ed25519 private key",
       {"signing-key", keys.filePath("ed.pem")},
       "",
       {"ed.pem", "contiene una clave privada", "clave pública Ed25519"}},
      {"an RSA private key",
       {"signing-key", keys.filePath("rsa.pem")},
       "",
       {"rsa.pem", "contiene una clave privada"}},
      {"an RSA public key",
       {"signing-key", keys.filePath("rsa-public.pem")},
       "",
       {"rsa-public.pem", "no contiene una clave pública Ed25519 sino una de tipo RSA"}},
      {"a file that holds no key",
       {"signing-key", keys.filePath("notes.txt")},
       "",
       {"notes.txt", "no contiene una clave pública en formato PEM"}},
      {"a misspelt key",
       {"set", "FTP", "Pasword"},
       "secreto;otro\n",
       {"Sección o clave desconocida: FTP Pasword", "FTP Password", "MYSQL Ruta",
        "ACTUALIZACION Clave"}},
      {"an unknown section", {"set", "CORREO", "Ruta"}, "x;y\n", {"desconocida: CORREO Ruta"}},
      {"the cipher key is not a value to set",
       {"set", "CIFRADO", "Clave"},
       "12345678\n",
       {"desconocida: CIFRADO Clave"}},
      {"a key that is not plain",
       {"plain", "FTP", "Password"},
       "secreto\n",
       {"'plain' no guarda FTP Password", "velmora-online-settings set FTP Password",
        "'plain' acepta: WEB Host."}},
      {"an empty value",
       {"set", "FTP", "Password"},
       "",
       {"FTP Password está vacío", "unset FTP Password"}},
      {"a blank value",
       {"plain", "WEB", "Host"},
       "   \n",
       {"WEB Host está vacío", "unset WEB Host"}},
      {"an unknown key to remove", {"unset", "FTP", "Pasword"}, "", {"desconocida: FTP Pasword"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult run =
        runProcess(builtProgramsFolder() + "/velmora-online-settings", c.args,
                   ProcessOptions().setInput(c.input).setWorkingDirectory(folder.path()));
    EXPECT_NE(run.exitCode, 0);
    const QString told = QString::fromUtf8(run.errors);
    for (const QString& part : c.told) EXPECT_TRUE(told.contains(part)) << told.toStdString();
    // This text would mean that the tool had got as far as writing; a refusal has to come from
    // checking the input.
    EXPECT_FALSE(told.contains("No se puede escribir")) << told.toStdString();
    // Compared after each case, so the trace names the one that changed the file.
    EXPECT_EQ(bytes(), before);
  }
  // The file equalled these bytes after each refused key, so this also shows that no private key
  // was stored in it.
  EXPECT_FALSE(before.contains("PRIVATE"));

  // The Ed25519 public key is taken, as its DER form; a value set under
  // another letter case lands under the known name; unset empties a pair.
  ASSERT_EQ(runCommand("velmora-online-settings", {"signing-key", keys.filePath("ed-public.pem")},
                       "", folder.path(), env),
            0);
  QByteArray der;
  {
    // openssl gives the expected value independently of the tool. The DER form of an Ed25519
    // public key is 44 bytes, 12 of header and 32 of key, which makes 60 characters of Base64.
    const ProcessResult p = runProcess(
        "openssl", {"pkey", "-pubin", "-in", keys.filePath("ed-public.pem"), "-outform", "DER"});
    der = p.output;
  }
  EXPECT_EQ(readOnlineSettings().signingKey, QString::fromLatin1(der.toBase64()));
  ASSERT_EQ(runCommand("velmora-online-settings", {"set", "ftp", "usuario"}, "uno;dos\n",
                       folder.path(), env),
            0);
  ASSERT_EQ(
      runCommand("velmora-online-settings", {"unset", "FTP", "Password"}, "", folder.path(), env),
      0);
  appSettings().RutaIni = folder.file("vuv.ini");
  ASSERT_TRUE(AbrirCamino());
  EXPECT_EQ(UsuarioFTP(), RemotePair({"uno", "dos"}));
  // An emptied pair still reads as a pair, with both halves empty.
  EXPECT_EQ(PasswordFTP(), RemotePair({"", ""}));
  EXPECT_TRUE(bytes().contains("Usuario="));
  // Unset also works on the plain value, which is a single text and not a pair.
  ASSERT_EQ(runCommand("velmora-online-settings", {"unset", "WEB", "Host"}, "", folder.path(), env),
            0);
  EXPECT_EQ(readOnlineSettings().webHost, "");
}

}  // namespace
