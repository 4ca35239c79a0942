#include "OnlineFixtures.h"
#include "frame/AppState.h"
#include "frame/ProgramEnd.h"
#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "online/SelfUpdate.h"
#include "online/cFTP.h"
#include "online/windows/OnlineWindows.h"
#include "online/windows/frmActualizar.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/Paths.h"
#include "support/BuiltModule.h"
#include "support/Controls.h"
#include "support/Processes.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

const QString kPassword = QStringLiteral("Xk4m9PqZ");
// The PDF tools module in the program folder, and the one of an update.
const QString kModule = QStringLiteral("velmora_pdftools.so");
const QString kModuleBackup = QStringLiteral("Backup-velmora_pdftools.so");
const char kOldModule[] = "old module";

// The module of an update: the one the build made, of the tests' own build.
const QByteArray& newModule() {
  static const QByteArray module = builtModule();
  return module;
}

// A program of the tests' own build: the text, and the build's identity,
// which a program carries in its bytes.
QByteArray ofThisBuild(const QByteArray& text) {
  return text + "\n# " + builtModuleIdentity() + "\n";
}
QByteArray newProgram() { return ofThisBuild("new program"); }

// Runs a tool in a folder; it must succeed.  What it wrote on its standard output.
// The update of "Velmora" from the server's folder Corvanta: the text of
// its failure, or nothing when it went through.
QString updateFailure(cFTP& ftp) {
  try {
    ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, "Corvanta", ftp);
  } catch (const AppError& e) {
    return e.description();
  }
  return QString();
}

QByteArray run(const QString& program, const QStringList& args, const QString& folder) {
  const ProcessResult p = runProcess(program, args, ProcessOptions().setWorkingDirectory(folder));
  EXPECT_EQ(p.exitCode, 0) << program.toStdString() << " " << args.join(' ').toStdString()
                           << p.errors.toStdString();
  return p.output;
}

class SelfUpdateTest : public ::testing::Test {
 protected:
  SelfUpdateTest() {
    key = work.path() + "/update-key.pem";
    run("openssl", {"genpkey", "-algorithm", "ed25519", "-out", key}, work.path());
    const QByteArray der =
        run("openssl", {"pkey", "-in", key, "-pubout", "-outform", "DER"}, work.path());
    publicKey = QString::fromLatin1(der.toBase64());
    copyBuiltProgram(folder.path(), "mvxdcomp");
    folder.writeText("Velmora", "old program");
    folder.writeText(kModule, kOldModule);
    configure("velmora;velmora");
  }
  ~SelfUpdateTest() override {
    IdiomaFTP().clear();
    setProgramEndHandler(nullptr);
    FormInstance<frmActualizar>::unload();
  }

  void SetUp() override { ASSERT_TRUE(server.running()) << server.error().toStdString(); }

  // The online settings and the routes built from them at start.
  void configure(const QString& ftpUsers, const QString& ftpHost = QString()) {
    const QString host = ftpHost.isEmpty() ? server.host() : ftpHost;
    writeOnlineSettings({{"MYSQL/Ruta", "127.0.0.1;127.0.0.1"},
                         {"MYSQL/Usuario", "u;u"},
                         {"MYSQL/Password", "p;p"},
                         {"MYSQL/BaseDatos", "d;d"},
                         {"FTP/Ruta", host + ";" + host},
                         {"FTP/Usuario", ftpUsers},
                         {"FTP/Password", "Clave-ftp;Clave-ftp"},
                         {"ACTUALIZACION/Clave", kPassword}},
                        web.address());
    storePlainOnlineValue(onlineSettingsPath(), "ACTUALIZACION", "ClavePublica", publicKey);
    appSettings().RutaIni = folder.file("vuv.ini");
    ASSERT_TRUE(AbrirCamino());
  }

  // A 7-Zip archive of the given files, enciphered with the password.
  // With switches of 7-Zip, and the files' mode when one is given.  An
  // archive that holds the program holds the new module too (an update
  // brings both), unless it is made `withoutModule`.
  enum ModuleInArchive { WithModule, WithoutModule };
  QByteArray archive(std::map<QString, QByteArray> files, const QString& password,
                     const QStringList& switches = {}, QFileDevice::Permissions mode = {},
                     ModuleInArchive module = WithModule) {
    if (module == WithModule && files.count("Velmora") && !files.count(kModule))
      files[kModule] = newModule();
    QTemporaryDir source;
    QStringList names;
    for (const auto& [name, content] : files) {
      QDir().mkpath(QFileInfo(source.path() + "/" + name).absolutePath());
      QFile f(source.path() + "/" + name);
      f.open(QIODevice::WriteOnly);
      f.write(content);
      if (mode) f.setPermissions(mode);
      names << name;
    }
    run("7zz",
        QStringList{"a", "-bso0", "-p" + password, "-mhe=on"} + switches +
            QStringList{work.path() + "/a.7z"} + names,
        source.path());
    QFile f(work.path() + "/a.7z");
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.close();
    f.remove();
    return bytes;
  }

  QByteArray sign(const QByteArray& content) {
    QFile f(work.path() + "/to-sign");
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();
    run("openssl",
        {"pkeyutl", "-sign", "-rawin", "-inkey", key, "-in", f.fileName(), "-out",
         work.path() + "/sig"},
        work.path());
    QFile s(work.path() + "/sig");
    s.open(QIODevice::ReadOnly);
    return s.readAll();
  }

  void publish(const QByteArray& content, const std::optional<QByteArray>& signature) {
    QDir(server.root() + "/Corvanta").removeRecursively();
    QDir().mkpath(server.root() + "/Corvanta");
    server.put("Corvanta/actCorvanta.exe", content);
    if (signature) server.put("Corvanta/actCorvanta.exe.sig", *signature);
  }

  QByteArray programFile(const QString& name = "Velmora") const { return folder.readText(name); }
  bool exists(const QString& name) const { return QFile::exists(folder.file(name)); }

  TempProgramFolder folder;
  ScriptedBoxes boxes;
  FtpServer server{"velmora", "Clave-ftp"};
  LocalHost web;
  QTemporaryDir work;
  QString key, publicKey;
};

TEST_F(SelfUpdateTest, EachOutcomeLeavesTheProgramFolderAsItShould) {
  const QByteArray good =
      archive({{"Velmora", newProgram()}, {"lib/extra.txt", "extra"}}, kPassword);
  const QByteArray withoutProgram = archive({{"otro.txt", "other"}}, kPassword);
  const QByteArray withoutModule =
      archive({{"Velmora", newProgram()}}, kPassword, {}, {}, WithoutModule);
  const QByteArray moduleOnly = archive({{kModule, newModule()}}, kPassword);
  const QByteArray otherPassword = archive({{"Velmora", newProgram()}}, "otra-clave");
  const QByteArray damaged = good.left(good.size() - 40);

  enum Program { Old, New };
  struct Case {
    const char* name;
    QByteArray content;
    std::optional<QByteArray> signature;  // nothing: none on the server
    QString remoteFolder;
    bool failed;
    Program program;
    bool backupAfter;
    QStringList otherFiles;  // files of the archive that never reach the program folder
  };
  const Case cases[] = {
      {"success", good, sign(good), "Corvanta", false, New, true, {"lib/extra.txt"}},
      {"missing remote folder", good, sign(good), "NoExiste", true, Old, false, {}},
      {"missing archive", QByteArray(), std::nullopt, "Corvanta", true, Old, false, {}},
      {"empty archive", QByteArray(), QByteArray(64, 'x'), "Corvanta", true, Old, false, {}},
      {"archive without the program file: rollback, the rest never lands",
       withoutProgram,
       sign(withoutProgram),
       "Corvanta",
       true,
       Old,
       false,
       {"otro.txt"}},
      {"archive without the module: nothing changes",
       withoutModule,
       sign(withoutModule),
       "Corvanta",
       true,
       Old,
       false,
       {}},
      {"archive with the module alone: nothing changes",
       moduleOnly,
       sign(moduleOnly),
       "Corvanta",
       true,
       Old,
       false,
       {}},
      {"wrong password: rollback",
       otherPassword,
       sign(otherPassword),
       "Corvanta",
       true,
       Old,
       false,
       {}},
      {"damaged archive: rollback", damaged, sign(damaged), "Corvanta", true, Old, false, {}},
      {"bad signature: nothing renamed",
       good,
       sign(withoutProgram),
       "Corvanta",
       true,
       Old,
       false,
       {}},
      {"missing signature: nothing renamed", good, std::nullopt, "Corvanta", true, Old, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.writeText("Velmora", "old program");
    folder.writeText(kModule, kOldModule);
    for (const QString leftover :
         {"Backup", "Backup-velmora_pdftools.so", "otro.txt", "lib/extra.txt", "actCorvanta.exe"})
      QFile::remove(folder.file(leftover));
    publish(c.content, c.signature);
    if (c.content.isEmpty() && !c.signature)
      QFile::remove(server.root() + "/Corvanta/actCorvanta.exe");

    cFTP ftp;
    if (c.failed)
      EXPECT_THROW(
          ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, c.remoteFolder, ftp),
          AppError);
    else
      EXPECT_NO_THROW(
          ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, c.remoteFolder, ftp));
    // The program and its module go together, with their backups.
    EXPECT_EQ(programFile(), c.program == New ? newProgram() : QByteArray("old program"));
    EXPECT_TRUE(programFile(kModule) == (c.program == New ? newModule() : kOldModule));
    EXPECT_EQ(exists("Backup"), c.backupAfter);
    EXPECT_EQ(exists(kModuleBackup), c.backupAfter);
    if (c.backupAfter) {
      EXPECT_EQ(programFile("Backup"), "old program");
      EXPECT_EQ(programFile(kModuleBackup), kOldModule);
    }
    EXPECT_FALSE(exists(".instalacion-pendiente"));
    for (const QString& other : c.otherFiles) EXPECT_FALSE(exists(other)) << other.toStdString();
    EXPECT_TRUE(QDir(folder.path())
                    .entryList({".actualizacion-*"}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty())
        << "the staging folder is gone";
    if (c.remoteFolder == "Corvanta") {
      EXPECT_FALSE(exists("actCorvanta.exe"));
    }
    EXPECT_FALSE(exists("actCorvanta.exe.sig"));
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// An update from a build whose PDF code differs: the folder's module is of
// another build (the real module with its identity one character off, sealed
// again), which a program of this build refuses by name; the update brings
// the module of this build with its program, and a PDF is written with it.
TEST_F(SelfUpdateTest, AnUpdateBringsTheModuleOfItsOwnBuild) {
  const QByteArray ownModule = newModule();
  const QByteArray otherModule = moduleOfAnotherBuild();
  folder.writeText(kModule, otherModule);

  // Writes a PDF with the program folder's module; what the writer said.
  const QString pdf = work.path() + "/Memoria.pdf";
  auto writePdf = [&] {
    return runProcess(QStringLiteral(PDF_WRITER), {pdf, folder.file(kModule)});
  };
  const ProcessResult before = writePdf();
  EXPECT_EQ(before.exitCode, 2);
  EXPECT_TRUE(QString::fromUtf8(before.errors)
                  .contains(QStringLiteral("No se puede usar el módulo de PDF del programa, '%1': "
                                           "es de otra versión del programa. Actualice el "
                                           "programa o vuelva a instalarlo.")
                                .arg(folder.file(kModule))))
      << before.errors.toStdString();
  EXPECT_FALSE(QFile::exists(pdf));

  const QByteArray update = archive({{"Velmora", newProgram()}, {kModule, ownModule}}, kPassword);
  publish(update, sign(update));
  cFTP ftp;
  EXPECT_NO_THROW(ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, "Corvanta", ftp));
  EXPECT_EQ(programFile(), newProgram());
  EXPECT_TRUE(programFile(kModule) == ownModule);
  EXPECT_TRUE(programFile(kModuleBackup) == otherModule);
  const ProcessResult after = writePdf();
  EXPECT_EQ(after.exitCode, 0) << after.errors.toStdString();
  QFile written(pdf);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.read(5) == "%PDF-");
}

// The new module is in place when the program cannot take its place (here
// a folder holds the program's name): the old module comes back with the
// old program, and no backup or mark is left.
TEST_F(SelfUpdateTest, AProgramThatCannotBeReplacedBringsTheOldModuleBack) {
  QFile::remove(folder.file("Velmora"));
  folder.writeText("Velmora/dentro.txt", "a folder in the program's place");
  const QByteArray good = archive({{"Velmora", newProgram()}}, kPassword);
  publish(good, sign(good));
  cFTP ftp;
  const QString failure = updateFailure(ftp);
  EXPECT_EQ(failure, "No se ha podido instalar el nuevo programa ...");
  EXPECT_EQ(programFile(kModule), kOldModule);
  EXPECT_EQ(programFile("Velmora/dentro.txt"), "a folder in the program's place");
  EXPECT_FALSE(exists(kModuleBackup));
  EXPECT_FALSE(exists("Backup"));
  EXPECT_FALSE(exists(".instalacion-pendiente"));
}

// A start of the program (another instance) while an update is between its
// two renames finds the update's lock held: it neither mends nor removes the
// backups, and the update ends with the new program and the new module.
TEST_F(SelfUpdateTest, AStartDuringTheUpdateLeavesTheProgramFolderAlone) {
  const QByteArray good = archive({{"Velmora", newProgram()}}, kPassword);
  publish(good, sign(good));
  std::optional<bool> mended;
  setUpdateStepHook([&](UpdateStep step) {
    if (step == UpdateStep::ModuleInstalled) mended = mendInterruptedUpdate(UpdateBackups::Remove);
  });
  cFTP ftp;
  const QString failure = updateFailure(ftp);
  setUpdateStepHook(nullptr);
  EXPECT_EQ(failure, QString());
  EXPECT_EQ(mended, false);
  EXPECT_EQ(programFile(), newProgram());
  EXPECT_TRUE(programFile(kModule) == newModule());
  EXPECT_EQ(programFile("Backup"), "old program");
  EXPECT_EQ(programFile(kModuleBackup), kOldModule);
  // Once the update has ended, a start tidies as before.
  EXPECT_TRUE(mendInterruptedUpdate(UpdateBackups::Remove));
  EXPECT_FALSE(exists("Backup"));
  EXPECT_FALSE(exists(kModuleBackup));
}

TEST_F(SelfUpdateTest, ABackupLeftBehindMakesTheRenameFailAndTheUpdateStillSucceeds) {
  const QByteArray good = archive({{"Velmora", newProgram()}}, kPassword);
  publish(good, sign(good));
  folder.writeText("Backup", "older program");
  cFTP ftp;
  EXPECT_NO_THROW(ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, "Corvanta", ftp));
  EXPECT_EQ(programFile(), newProgram());
  EXPECT_EQ(programFile("Backup"), "older program");  // not replaced

  // The same with an archive that fails: the program file stays, the old
  // backup does not take its place.
  const QByteArray without = archive({{"otro.txt", "x"}}, "otra-clave");
  publish(without, sign(without));
  cFTP again;
  EXPECT_THROW(ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, "Corvanta", again),
               AppError);
  EXPECT_EQ(programFile(), newProgram());
  EXPECT_EQ(programFile("Backup"), "older program");
}

// The program file is unpacked first and a later file of the archive is
// damaged: the unpacked program is taken away again and the old one is back.
TEST_F(SelfUpdateTest, AFailureAfterTheProgramFileWasUnpackedPutsTheOldProgramBack) {
  QByteArray noise(64 * 1024, Qt::Uninitialized);
  QRandomGenerator random(2604);
  random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
  QByteArray damaged = archive({{"Velmora", newProgram()}, {"zz-data.bin", noise}}, kPassword);
  for (int i = damaged.size() / 3; i < damaged.size() / 3 + 40; ++i) damaged[i] = ~damaged[i];

  // Unpacked on its own, the archive gives the new program and then fails.
  QTemporaryDir alone;
  {
    QFile f(alone.filePath("a.7z"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
  }
  QProcess unpack;
  unpack.setWorkingDirectory(alone.path());
  unpack.setStandardInputFile(QProcess::nullDevice());
  unpack.start("7zz", {"x", "-y", "-p" + kPassword, "a.7z"});
  ASSERT_TRUE(unpack.waitForFinished(60000));
  ASSERT_NE(unpack.exitCode(), 0);
  {
    QFile unpacked(alone.filePath("Velmora"));
    ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
    ASSERT_EQ(unpacked.readAll(), newProgram());
  }

  publish(damaged, sign(damaged));
  cFTP ftp;
  EXPECT_THROW(ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, "Corvanta", ftp),
               AppError);
  EXPECT_EQ(programFile(), "old program");
  EXPECT_FALSE(exists("Backup"));
  EXPECT_FALSE(exists("actCorvanta.exe"));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SelfUpdateTest, ARefusedPrimaryLoginFallsBackToTheSecondServerValues) {
  configure("nadie;velmora");
  const QByteArray good = archive({{"Velmora", newProgram()}}, kPassword);
  publish(good, sign(good));
  IdiomaFTP() = "esp";
  cFTP ftp;
  QStringList statuses;
  QObject::connect(&ftp, &cFTP::EstatFTP, [&](const QString& s) { statuses << s; });
  EXPECT_NO_THROW(ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, "Corvanta", ftp));
  EXPECT_EQ(programFile(), newProgram());
  EXPECT_EQ(statuses.mid(0, 3),
            QStringList({" Conectando al servidor ...", " Conectando al servidor ...",
                         " Preparando la descarga ..."}));

  // Both refused: nothing touched.
  configure("nadie;tampoco");
  folder.writeText("Velmora", "old program");
  QFile::remove(folder.file("Backup"));
  cFTP refused;
  EXPECT_THROW(ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, "Corvanta", refused),
               AppError);
  EXPECT_EQ(programFile(), "old program");
  EXPECT_FALSE(exists("Backup"));
}

TEST_F(SelfUpdateTest, RenameNeverReplaces) {
  folder.writeText("a", "a");
  folder.writeText("b", "b");
  EXPECT_FALSE(renameWithoutReplacing(folder.file("a"), folder.file("b")));
  EXPECT_EQ(programFile("b"), "b");
  EXPECT_TRUE(renameWithoutReplacing(folder.file("a"), folder.file("c")));
  EXPECT_FALSE(exists("a"));
  EXPECT_FALSE(renameWithoutReplacing(folder.file("a"), folder.file("d")));
}

class UpdateWindowTest : public SelfUpdateTest {
 protected:
  UpdateWindowTest() {
    form = &FormInstance<frmActualizar>::get();
    panel = control<QLineEdit>(form, "txtPanel");
    QObject::connect(panel, &QLineEdit::textChanged, [this](const QString& t) { shown << t; });
    setProgramEndHandler([this] { ++ends; });
  }

  frmActualizar* form = nullptr;
  QLineEdit* panel = nullptr;
  QStringList shown;
  int ends = 0;
};

TEST_F(UpdateWindowTest, StatusAndProgressTextsOfA1000ByteArchive) {
  // The fallback login is used: the primary user is refused.  The panel
  // already shows the connection text when it comes again, so it changes once.
  configure("nadie;velmora");
  QByteArray content(1000, '\0');
  for (int i = 0; i < 1000; ++i) content[i] = static_cast<char>(i % 251);
  publish(content, sign(content));  // signed, but no archive: it cannot be unpacked

  control<QPushButton>(form, "cmdIniciar")->click();

  EXPECT_EQ(shown, QStringList({" Conectando al servidor ...", " Preparando la descarga ...",
                                " Iniciando la descarga ...", " Comprobando tamaño ...",
                                " 255 Bytes / 1.000 Bytes ", " 510 Bytes / 1.000 Bytes ",
                                " 765 Bytes / 1.000 Bytes ", " 1.000 Bytes / 1.000 Bytes ",
                                " Cerrando conexión ...", " ERROR! "}));
  QProgressBar* bar = control<QProgressBar>(form, "pb");
  EXPECT_EQ(bar->maximum(), 1000);
  EXPECT_EQ(bar->value(), 1000);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "Ha habido errores en el proceso ...\n"
            "No se ha podido descomprimir la actualización ...\n"
            "Vuelva a ejecutar la actualización ...");
  EXPECT_EQ(boxes.shown[0].title, "Info");
  EXPECT_EQ(boxes.shown[0].style, Msg::Critical);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(programFile(), "old program");
  EXPECT_FALSE(exists("Backup"));
  EXPECT_EQ(IdiomaFTP(), "esp");
}

TEST_F(UpdateWindowTest, SuccessEndsTheProgram) {
  const QByteArray good = archive({{"Velmora", newProgram()}}, kPassword);
  publish(good, sign(good));
  control<QPushButton>(form, "cmdIniciar")->click();
  EXPECT_EQ(panel->text(), " Actualización finalizada correctamente ... ");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "Actualización finalizada correctamente ...\nEs necesario volver a ejecutar la "
            "aplicación ...");
  EXPECT_EQ(boxes.shown[0].title, "Info");
  EXPECT_EQ(boxes.shown[0].style, Msg::Information);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(programFile(), newProgram());
  EXPECT_EQ(programFile("Backup"), "old program");
  EXPECT_TRUE(programFile(kModule) == newModule());
  EXPECT_EQ(programFile(kModuleBackup), kOldModule);
  EXPECT_EQ(shown.first(), " Conectando al servidor ...");  // never the creation status
}

TEST_F(UpdateWindowTest, WithoutInternetOnlyTheMessage) {
  storePlainOnlineValue(onlineSettingsPath(), "WEB", "Host", closedAddress());
  control<QPushButton>(form, "cmdIniciar")->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "Atención, para poder actualizar es necesario tener conexión a Internet ...");
  EXPECT_EQ(boxes.shown[0].title, "Info");
  EXPECT_EQ(boxes.shown[0].style, Msg::Critical);
  EXPECT_EQ(IdiomaFTP(), "");
  EXPECT_EQ(form->mFTP(), nullptr);
  EXPECT_TRUE(shown.isEmpty());
}

// Each failure names its step between the two lines of the failure box.
TEST_F(UpdateWindowTest, EachFailureSaysWhichStepFailed) {
  const QByteArray good = archive({{"Velmora", newProgram()}}, kPassword);
  const QByteArray withoutProgram = archive({{"otro.txt", "other"}}, kPassword);
  const QByteArray withoutModule =
      archive({{"Velmora", newProgram()}}, kPassword, {}, {}, WithoutModule);
  const QByteArray otherPassword = archive({{"Velmora", newProgram()}}, "otra-clave");
  // Archives whose module is not the program's own build's.
  auto withModule = [&](const QByteArray& module, const QByteArray& program = newProgram()) {
    const QByteArray content = archive({{"Velmora", program}, {kModule, module}}, kPassword);
    return [this, content] { publish(content, sign(content)); };
  };
  const char* otherModule =
      "La actualización no contiene el módulo de PDF de su versión del "
      "programa ...";
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* step;
  };
  const Case cases[] = {
      {"both logins refused", [&] { configure("nadie;tampoco"); },
       "No se ha podido conectar con el servidor de actualizaciones ..."},
      {"no folder of the update on the server",
       [&] { QDir(server.root() + "/Corvanta").removeRecursively(); },
       "No se ha encontrado la actualización en el servidor ..."},
      {"no archive on the server",
       [&] {
         publish(good, sign(good));
         QFile::remove(server.root() + "/Corvanta/actCorvanta.exe");
       },
       "La descarga de la actualización no se ha completado ..."},
      {"signature of another file", [&] { publish(good, sign(withoutProgram)); },
       "La firma de la actualización no es válida ..."},
      {"no signature", [&] { publish(good, std::nullopt); },
       "La firma de la actualización no es válida ..."},
      {"wrong password", [&] { publish(otherPassword, sign(otherPassword)); },
       "No se ha podido descomprimir la actualización ..."},
      {"archive without the program", [&] { publish(withoutProgram, sign(withoutProgram)); },
       "La actualización no contiene el programa ..."},
      {"archive without the module", [&] { publish(withoutModule, sign(withoutModule)); },
       "La actualización no contiene el módulo de PDF del programa ..."},
      {"a module of another build", withModule(moduleOfAnotherBuild()), otherModule},
      {"a file that is no module", withModule("esto no es un módulo\n" + builtModuleIdentity()),
       otherModule},
      {"the module cut to a third", withModule(newModule().left(newModule().size() / 3)),
       otherModule},
      {"a program that carries no build's identity",
       withModule(newModule(), "new program of no build"), otherModule},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    configure("velmora;velmora");
    c.prepare();
    boxes.shown.clear();
    control<QPushButton>(form, "cmdIniciar")->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Ha habido errores en el proceso ...\n") +
                                       QString::fromUtf8(c.step) +
                                       QStringLiteral("\nVuelva a ejecutar la actualización ..."));
    EXPECT_EQ(boxes.shown[0].style, Msg::Critical);
    EXPECT_EQ(panel->text(), " ERROR! ");
    EXPECT_EQ(programFile(), "old program");
    EXPECT_EQ(programFile(kModule), kOldModule);
    EXPECT_FALSE(exists("Backup"));
    EXPECT_FALSE(exists(kModuleBackup));
  }
  EXPECT_EQ(ends, 0);
}

// A server silent at a step of the session: the window thread keeps running
// (a timer of the test ticks while the window waits), the step gives up after
// the client's stall limit (2 s here), and the failure box names it.
TEST_F(UpdateWindowTest, AServerSilentAtAStepIsNamedWhileTheWindowKeepsRunning) {
  const QByteArray good = archive({{"Velmora", newProgram()}}, kPassword);
  struct Case {
    const char* silentAt;
    const char* step;
  };
  const Case cases[] = {
      {"greeting", "El servidor de actualizaciones no responde al conectar ..."},
      {"PASS", "El servidor de actualizaciones no responde al iniciar la sesión ..."},
      {"CWD",
       "El servidor de actualizaciones no responde al abrir la carpeta de la actualización ..."},
      {"SIZE",
       "El servidor de actualizaciones no responde al comprobar el tamaño de la actualización "
       "..."},
  };
  form->setStalledLimit(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silentAt);
    FtpServer silent("velmora", "Clave-ftp", FtpStall{-1, 0, c.silentAt});
    ASSERT_TRUE(silent.running()) << silent.error().toStdString();
    silent.put("Corvanta/actCorvanta.exe", good);
    silent.put("Corvanta/actCorvanta.exe.sig", sign(good));
    configure("velmora;velmora", silent.host());
    boxes.shown.clear();
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    control<QPushButton>(form, "cmdIniciar")->click();
    // Two seconds of silence turn the loop some forty times, however fast
    // the machine; the status texts turn it at most five times.
    EXPECT_GE(ticks, 10) << "the window thread ran while the server was silent";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Ha habido errores en el proceso ...\n") +
                                       QString::fromUtf8(c.step) +
                                       QStringLiteral("\nVuelva a ejecutar la actualización ..."));
    EXPECT_EQ(panel->text(), " ERROR! ");
    EXPECT_EQ(programFile(), "old program");
    EXPECT_FALSE(exists("actCorvanta.exe"));
  }
  EXPECT_EQ(ends, 0);
}

// Asked to close while the server is silent, the window gives the session up
// at once (the stall limit here is ten minutes), shows no failure box and
// closes; nothing in the program folder is touched.
TEST_F(UpdateWindowTest, ACloseRequestDuringASilentStepClosesTheWindow) {
  FtpServer silent("velmora", "Clave-ftp", FtpStall{-1, 0, "CWD"});
  ASSERT_TRUE(silent.running()) << silent.error().toStdString();
  configure("velmora;velmora", silent.host());
  form->setStalledLimit(600);
  form->show();
  bool panelSaysFolder = false;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // Once the window waits at the change of folder, the user closes it.
    if (panel->text() == " Preparando la descarga ..." && !panelSaysFolder) {
      panelSaysFolder = true;
      form->close();
    }
  });
  timer.start();
  QElapsedTimer clock;
  clock.start();
  control<QPushButton>(form, "cmdIniciar")->click();
  EXPECT_TRUE(panelSaysFolder);
  EXPECT_LT(clock.elapsed(), 120000);  // a safety net only
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(programFile(), "old program");
  EXPECT_FALSE(exists("Backup"));
  EXPECT_FALSE(exists("actCorvanta.exe"));
}

// Closed while the archive's signature comes (by a client of its own, since
// the archive's has ended its session) from a server silent at it, the
// window gives that session up at once too.  The stall limit is ten minutes:
// should the signature's client not give up, the test stops the server after
// a while, and fails.
TEST_F(UpdateWindowTest, ACloseRequestDuringTheSignaturesDownloadClosesTheWindow) {
  const QByteArray good = archive({{"Velmora", newProgram()}}, kPassword);
  std::optional<FtpServer> silent;
  silent.emplace("velmora", "Clave-ftp", FtpStall{-1, 0, "SIZE:.sig"});
  ASSERT_TRUE(silent->running()) << silent->error().toStdString();
  silent->put("Corvanta/actCorvanta.exe", good);
  silent->put("Corvanta/actCorvanta.exe.sig", sign(good));
  configure("velmora;velmora", silent->host());
  form->setStalledLimit(600);
  form->show();
  bool closed = false;
  bool serverStopped = false;
  QTimer guard;  // a failure guard only
  guard.setSingleShot(true);
  guard.setInterval(30000);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    serverStopped = true;
    silent.reset();
  });
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // The archive's session has ended: the signature's is under way.
    if (!closed && panel->text() == " Cerrando conexión ...") {
      closed = true;
      form->close();
      guard.start();
    }
  });
  watch.start();
  control<QPushButton>(form, "cmdIniciar")->click();
  watch.stop();
  guard.stop();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(serverStopped) << "the signature's client waited for the silent server";
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(programFile(), "old program");
  EXPECT_EQ(programFile(kModule), kOldModule);
  EXPECT_FALSE(exists("Backup"));
  EXPECT_FALSE(exists("actCorvanta.exe"));
  silent.reset();
}

// The archive may give the program file any mode, or none (an archive made
// without Unix attributes): the installed program runs all the same.
TEST_F(SelfUpdateTest, TheInstalledProgramIsExecutableWhateverTheArchiveHolds) {
  const QByteArray script = ofThisBuild("#!/bin/sh\necho nuevo\n");
  const struct {
    const char* name;
    QStringList switches;
    QFileDevice::Permissions mode;
  } cases[] = {
      {"no Unix mode", {"-mtr-"}, {}},
      {"read and write only", {}, QFileDevice::ReadOwner | QFileDevice::WriteOwner},
      {"owner only, executable",
       {},
       QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.writeText("Velmora", "#!/bin/sh\necho viejo\n");
    QFile::setPermissions(folder.file("Velmora"), QFileDevice::Permissions(0x7755));
    QFile::remove(folder.file("Backup"));
    const QByteArray content = archive({{"Velmora", script}}, kPassword, c.switches, c.mode);
    publish(content, sign(content));
    cFTP ftp;
    EXPECT_NO_THROW(ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, "Corvanta", ftp));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.file("Velmora")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    const ProcessResult started = runProcess(folder.file("Velmora"), {});
    EXPECT_EQ(started.exitCode, 0);
    EXPECT_EQ(started.output, "nuevo\n");
  }
}

}  // namespace

namespace {
// A pyftpdlib server on 127.0.0.1 that lies: "size" gives a size 600 bytes
// larger than the file's, "cut" sends only the first half of each file.
const char kLyingServer[] = R"(
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.ERROR)
root, user, password, mode = sys.argv[1:5]
class Handler(FTPHandler):
    def ftp_SIZE(self, path):
        if mode == "size" and os.path.isfile(path):
            self.respond("213 %d" % (os.path.getsize(path) + 600))
            return
        return super().ftp_SIZE(path)
    def ftp_RETR(self, file):
        if mode == "cut" and not file.endswith(".sig"):
            with open(file, "rb") as f:
                data = f.read()
            with open(file + ".half", "wb") as f:
                f.write(data[: len(data) // 2])
            file = file + ".half"
        return super().ftp_RETR(file)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elr")
Handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
)";

// The data memory of this process now, in bytes (/proc/self/status VmData).
rlim_t dataMemory() {
  QFile status("/proc/self/status");
  status.open(QIODevice::ReadOnly);
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmData:"))
      return static_cast<rlim_t>(line.mid(7).trimmed().split(' ').first().toULongLong()) * 1024;
  return 0;
}
}  // namespace

TEST_F(SelfUpdateTest, APartialArchiveOfAFailedDownloadIsDeleted) {
  const QByteArray good = archive({{"Velmora", newProgram()}}, kPassword);
  for (const QString mode : {"size", "cut"}) {
    SCOPED_TRACE(mode.toStdString());
    QTemporaryDir root;
    QDir().mkpath(root.path() + "/Corvanta");
    for (const auto& [name, content] :
         {std::pair{QString("actCorvanta.exe"), good}, {"actCorvanta.exe.sig", sign(good)}}) {
      QFile f(root.path() + "/Corvanta/" + name);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(content);
    }
    QProcess lying;
    lying.start("/usr/bin/python3", {"-c", QString::fromLatin1(kLyingServer), root.path(),
                                     "velmora", "Clave-ftp", mode});
    ASSERT_TRUE(lying.waitForStarted(10000));
    while (lying.state() == QProcess::Running && !lying.canReadLine())
      lying.waitForReadyRead(10000);
    const QString port = QString::fromLatin1(lying.readLine().trimmed());
    ASSERT_FALSE(port.isEmpty()) << lying.readAllStandardError().toStdString();
    configure("velmora;velmora", "127.0.0.1:" + port);

    folder.writeText("Velmora", "old program");
    cFTP ftp;
    const QString failure = updateFailure(ftp);
    EXPECT_EQ(failure, "La descarga de la actualización no se ha completado ...");
    EXPECT_FALSE(exists("actCorvanta.exe")) << "no partial archive is left";
    EXPECT_EQ(programFile(), "old program");
    EXPECT_FALSE(exists("Backup"));
    lying.terminate();
    lying.waitForFinished(10000);
  }
}

TEST_F(SelfUpdateTest, TheSignatureIsCheckedWithoutReadingTheArchiveIntoMemory) {
  // An archive far larger than the memory the check may take.
  const QString big = work.path() + "/big.bin";
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray block(1 << 20, 'v');
    for (int i = 0; i < 160; ++i) f.write(block);
  }
  run("openssl",
      {"pkeyutl", "-sign", "-rawin", "-inkey", key, "-in", big, "-out", work.path() + "/big.sig"},
      work.path());
  QFile s(work.path() + "/big.sig");
  ASSERT_TRUE(s.open(QIODevice::ReadOnly));
  const QByteArray signature = s.readAll();
  QByteArray wrong = signature;
  wrong[10] = static_cast<char>(wrong[10] ^ 1);

  const struct {
    const char* name;
    QByteArray signature;
    bool valid;
  } cases[] = {{"its signature", signature, true}, {"another signature", wrong, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_DATA, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = dataMemory() + 64 * 1024 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_DATA, &limited), 0);
    bool valid = !c.valid;
    try {
      valid = FirmaValida(big, c.signature, publicKey);
    } catch (...) {
    }
    setrlimit(RLIMIT_DATA, &before);
    EXPECT_EQ(valid, c.valid);
  }
}

// --- An update stopped at each step, and on a full disk ----------------------
//
// The update runs in a process of its own (this program again, running only
// SelfUpdateRun.InItsOwnProcess) on the program folder, the settings and the
// FTP server of the test, and is killed at the step named.

namespace {
const char kRunFolder[] = "VELMORA_UPDATE_RUN_FOLDER";
const char kRunSettings[] = "VELMORA_UPDATE_RUN_SETTINGS";
const char kRunStop[] = "VELMORA_UPDATE_RUN_STOP";

const std::pair<const char*, UpdateStep> kSteps[] = {
    {"verified", UpdateStep::Verified},      {"extracting", UpdateStep::Extracting},
    {"extracted", UpdateStep::Extracted},    {"backup", UpdateStep::BackupKept},
    {"module", UpdateStep::ModuleInstalled}, {"installed", UpdateStep::Installed},
};
}  // namespace

TEST(SelfUpdateRun, InItsOwnProcess) {
  if (!qEnvironmentVariableIsSet(kRunFolder)) GTEST_SKIP() << "runs in its own process";
  const QString programDir = qEnvironmentVariable(kRunFolder);
  setProgramFolder(programDir);
  QDir().mkpath(QFileInfo(onlineSettingsPath()).absolutePath());
  QFile::remove(onlineSettingsPath());
  ASSERT_TRUE(QFile::copy(qEnvironmentVariable(kRunSettings), onlineSettingsPath()));
  QFile::setPermissions(onlineSettingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  appSettings().RutaIni = programDir + "/vuv.ini";
  ASSERT_TRUE(AbrirCamino());
  const QString stop = qEnvironmentVariable(kRunStop);
  setUpdateStepHook([stop](UpdateStep step) {
    for (const auto& [name, named] : kSteps)
      if (named == step && stop == QLatin1String(name)) ::raise(SIGKILL);
  });
  cFTP ftp;
  QString said = "UPDATE OK";
  try {
    ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, "Corvanta", ftp);
  } catch (const AppError& e) {
    said = "UPDATE FAILED: " + e.description();
  }
  QFile program(programDir + "/Velmora");
  program.open(QIODevice::ReadOnly);
  std::printf("%s\nPROGRAM: %s\n", said.toUtf8().constData(), program.readAll().constData());
  std::fflush(stdout);
}

namespace {

class StoppedUpdateTest : public SelfUpdateTest {
 protected:
  StoppedUpdateTest() {
    folder.writeText("Velmora", "#!/bin/sh\necho viejo\n");
    QFile::setPermissions(folder.file("Velmora"), QFileDevice::Permissions(0x7755));
    const QByteArray content =
        archive({{"Velmora", ofThisBuild("#!/bin/sh\necho nuevo\n")}}, kPassword);
    publish(content, sign(content));
  }

  // Runs the update in its own process, stopped at `stop` (none: to its
  // end), behind the command `wrapper` when one is given.
  ProcessResult runUpdate(const QString& programDir, const QString& stop,
                          const QStringList& wrapper = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kRunFolder, programDir);
    env.insert(kRunSettings, onlineSettingsPath());
    env.insert(kRunStop, stop);
    return runOwnTests("SelfUpdateRun.*", ProcessOptions().setEnvironment(env).setTimeout(90000),
                       wrapper);
  }

  // What the program folder's program says when it is started.
  std::string started() {
    const ProcessResult p = runProcess(folder.file("Velmora"), {});
    return p.exitCode == 0 ? p.text().trimmed().toStdString() : "does not start";
  }
};

// The program and its module are one pair: after a stop at any step, and
// the start-up's mending of an update stopped between the two renames, the
// folder holds the old pair or the new one, never a program with the other
// one's module.
TEST_F(StoppedUpdateTest, AtEveryStepTheFolderHoldsAProgramThatStartsWithItsOwnModule) {
  const struct {
    const char* step;
    const char* program;  // what the program folder's program says
    bool newModuleLeft;   // the stop left the new module in place
    bool backup;          // the old program and module are also their backups
  } cases[] = {
      {"verified", "viejo", false, false},
      {"extracting", "viejo", false, false},
      {"extracted", "viejo", false, false},
      {"backup", "viejo", false, true},
      {"module", "viejo", true, true},
      {"installed", "nuevo", true, true},
      {"", "nuevo", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    folder.writeText("Velmora", "#!/bin/sh\necho viejo\n");
    QFile::setPermissions(folder.file("Velmora"), QFileDevice::Permissions(0x7755));
    folder.writeText(kModule, kOldModule);
    QFile::remove(folder.file("Backup"));
    QFile::remove(folder.file(kModuleBackup));
    const ProcessResult run = runUpdate(folder.path(), c.step);
    ASSERT_TRUE(run.finished);
    if (*c.step) {
      EXPECT_EQ(run.exitCode, -1) << "not killed: " << run.text().toStdString();
    } else {
      EXPECT_TRUE(run.text().contains("UPDATE OK")) << run.text().toStdString();
    }
    EXPECT_EQ(started(), c.program);
    EXPECT_TRUE(programFile(kModule) == (c.newModuleLeft ? newModule() : kOldModule));
    EXPECT_EQ(exists("Backup"), c.backup);
    EXPECT_EQ(exists(kModuleBackup), c.backup);
    if (c.backup) {
      EXPECT_EQ(programFile("Backup"), "#!/bin/sh\necho viejo\n");
      EXPECT_EQ(programFile(kModuleBackup), kOldModule);
    }
    // The start-up mends what the stop left: the program's own module.
    mendInterruptedUpdate();
    EXPECT_EQ(started(), c.program);
    EXPECT_TRUE(programFile(kModule) ==
                (QByteArray(c.program) == "nuevo" ? newModule() : kOldModule));
    EXPECT_FALSE(exists(".instalacion-pendiente"));

    // The next update finishes what the stopped one left, staging folder
    // included.
    QFile::remove(folder.file("Backup"));
    cFTP ftp;
    EXPECT_NO_THROW(ActualitzarPrograma("Velmora", "actCorvanta.exe", kPassword, "Corvanta", ftp));
    EXPECT_EQ(started(), "nuevo");
    EXPECT_TRUE(programFile(kModule) == newModule());
    EXPECT_TRUE(QDir(folder.path())
                    .entryList({".actualizacion-*"}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
  }
}

// A small disk of its own (a tmpfs in a private mount namespace) holds the
// program folder: an archive too large for it, or one whose program is too
// large, fails with the full disk named, and the old program stays.
TEST_F(StoppedUpdateTest, AFullDiskIsNamed) {
  if (runProcess("unshare", {"--user", "--map-root-user", "--mount", "true"}).exitCode != 0)
    GTEST_SKIP() << "no private mount namespace here (unshare)";
  QTemporaryDir small;
  qint64 used = 0;
  for (const QFileInfo& f : QDir(folder.path()).entryInfoList(QDir::Files)) used += f.size();
  const QString size = QString::number((used + 512 * 1024) / 1024) + "k";
  const QStringList wrapper = {
      "unshare",
      "--user",
      "--map-root-user",
      "--mount",
      "sh",
      "-c",
      R"(mount -t tmpfs -o size="$1" tmpfs "$2" && cp -a "$3"/. "$2"/ && shift 3 && exec "$@")",
      "sh",
      size,
      small.path(),
      folder.path()};

  QByteArray noise(2 * 1024 * 1024, Qt::Uninitialized);
  QRandomGenerator random(77);
  random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
  const struct {
    const char* name;
    QByteArray archive;
  } cases[] = {
      {"the archive does not fit",
       archive({{"Velmora", noise}, {kModule, "new module"}}, kPassword)},
      {"the program does not fit",
       archive({{"Velmora", QByteArray(8 * 1024 * 1024, 'v')}, {kModule, "new module"}},
               kPassword)},
  };
  // The disk fills before the module is looked at: a small one stands for it.
  ASSERT_LT(cases[1].archive.size(), 256 * 1024) << "the second archive fits the disk";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    publish(c.archive, sign(c.archive));
    const ProcessResult run = runUpdate(small.path(), "", wrapper);
    EXPECT_TRUE(
        run.text().contains("UPDATE FAILED: No queda espacio libre en el disco ...\n"
                            "PROGRAM: #!/bin/sh\necho viejo\n"))
        << run.text().toStdString() << run.errors.toStdString();
  }
}

}  // namespace
