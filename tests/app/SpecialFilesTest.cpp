// A pipe where the program reads a file (the two databases, the settings
// files, a logo) is refused as the file it replaces would be, and never
// opened: reading a pipe that nobody writes waits for ever.  Each start runs
// in a process of its own (this program again, running only
// SpecialFileStart.InItsOwnProcess), so that a start that opens the pipe is
// stopped as soon as it has and fails the test instead of holding the suite.

#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "editorkit/Logos.h"
#include "frame/AppState.h"
#include "frame/Connections.h"
#include "online/OnlineSettings.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "platform/IniFile.h"
#include "support/Processes.h"
#include "support/StartedProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kPlace[] = "VELMORA_SPECIAL_FILE_PLACE";

QString shownTexts(const ScriptedBoxes& boxes) {
  QStringList texts;
  for (const ShownBox& box : boxes.shown) texts << box.title + QStringLiteral(": ") + box.text;
  return texts.join(QStringLiteral(" | "));
}

// Puts a pipe in place of the file at `path`.
void pipeAt(const QString& path) {
  QFile::remove(path);
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

// Puts at `path` a link to a copy of the file there.
void linkAt(const QString& path) {
  const QString target = path + QStringLiteral(".target");
  ASSERT_TRUE(QFile::rename(path, target)) << path.toStdString();
  ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
}

// A logo picture in the program folder, named by config.ini.
void configureLogo(StartedProgram& program) {
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  ASSERT_TRUE(picture.save(program.folder.file(QStringLiteral("logo.png"))));
  EscribirIni(program.folder.file(QStringLiteral("config.ini")), QStringLiteral("LOGOS"),
              QStringLiteral("Logo2"), QStringLiteral("logo.png"));
}

}  // namespace

TEST(SpecialFileStart, InItsOwnProcess) {
  if (!qEnvironmentVariableIsSet(kPlace)) GTEST_SKIP() << "runs in its own process";
  const QString place = qEnvironmentVariable(kPlace);
  StartedProgram program;
  TempProgramFolder& folder = program.folder;
  configureLogo(program);
  const QString logo = folder.file(QStringLiteral("logo.png"));
  const QString shown = place == QLatin1String("online.ini")    ? onlineSettingsPath()
                        : place == QLatin1String("Quisbel.mdb") ? folder.recordsDatabase()
                                                                : folder.file(place);
  pipeAt(shown);

  const bool started = IniciarAplicacion();
  const QString texts = shownTexts(program.boxes);
  SCOPED_TRACE(texts.toStdString());
  // The one box that the file's refusal shows.
  const auto says = [&](const QString& text) {
    EXPECT_EQ(program.boxes.shown.size(), 1u);
    EXPECT_TRUE(texts.contains(text)) << text.toStdString();
  };
  if (place == QLatin1String("vuv.mdb")) {
    EXPECT_TRUE(started);
    says(QStringLiteral("'%1' es una tubería (FIFO), no un archivo de base de datos. El programa "
                        "no lo ha abierto ni modificado")
             .arg(shown));
    EXPECT_FALSE(ConexionLocal().isOpen());
  } else if (place == QLatin1String("Quisbel.mdb")) {
    EXPECT_TRUE(started);
    says(QStringLiteral("'%1' es una tubería (FIFO), no un archivo de base de datos. El programa "
                        "no lo ha abierto ni modificado")
             .arg(shown));
    EXPECT_TRUE(ConexionLocal().isOpen());
    EXPECT_FALSE(ConexionPelmor().isOpen());
  } else if (place == QLatin1String("vuv.ini")) {
    EXPECT_FALSE(started);
    says(QStringLiteral("No se puede usar el archivo de ajustes '%1': es una tubería (FIFO), no "
                        "un archivo.\nEl programa no lo ha modificado y se cerrará.")
             .arg(shown));
  } else if (place == QLatin1String("online.ini")) {
    EXPECT_FALSE(started);
    says(QStringLiteral("Error AbrirCamino: Error:\r\n75, El archivo de ajustes en línea %1 es una "
                        "tubería (FIFO), no un archivo: no se lee.")
             .arg(shown));
  } else if (place == QLatin1String("config.ini")) {
    // Read as no settings at all, as a folder there is: no logo is named.
    EXPECT_TRUE(started);
    EXPECT_TRUE(program.boxes.shown.empty());
    EXPECT_EQ(appSettings().RutaLogo2, QString());
  } else if (place == QLatin1String("logo.png")) {
    EXPECT_TRUE(started);
    EXPECT_TRUE(program.boxes.shown.empty());
    EXPECT_TRUE(Logos::picture(QStringLiteral("logo.png"), QStringLiteral("VUV")).isNull());
    ASSERT_EQ(program.boxes.shown.size(), 1u);
    EXPECT_EQ(program.boxes.shown[0].text,
              QStringLiteral("El logotipo \"%1\" no es una imagen válida; su recuadro queda "
                             "vacío.")
                  .arg(logo));
  } else {
    ADD_FAILURE() << "no such place: " << place.toStdString();
  }
  // Nothing took the pipe's place.
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(shown).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  Logos::forgetReported();
  FormInstance<MDIfrmMenu>::unload();
}

namespace {

// A pipe under `folder` that a process has opened to read, named; or nothing.
QString pipeOpenedIn(const QString& folder) {
  QDirIterator entries(folder,
                       QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
  while (entries.hasNext()) {
    const QByteArray path = QFile::encodeName(entries.next());
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISFIFO(info.st_mode)) continue;
    // Opening it to write without waiting succeeds only when it has a reader.
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    ::close(fd);
    return QStringLiteral(
               "the start opened the pipe %1, which nobody writes: it waits on it for "
               "ever, and was stopped")
        .arg(QFile::decodeName(path));
  }
  return {};
}

TEST(SpecialFiles, APipeInPlaceOfAFileIsRefusedWithoutWaitingOnIt) {
  for (const char* place :
       {"vuv.mdb", "Quisbel.mdb", "vuv.ini", "config.ini", "online.ini", "logo.png"}) {
    SCOPED_TRACE(place);
    // The start's files, and so its pipe, lie in a temporary folder of this test.
    TempFolder temporary;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPlace), QString::fromUtf8(place));
    env.insert(QStringLiteral("TMPDIR"), temporary.path());
    // A start that opens the pipe is stopped as soon as it has; the bound is
    // no measure, for a start that hangs on something else.
    const ProcessResult run = runOwnTests(
        QStringLiteral("SpecialFileStart.InItsOwnProcess"),
        ProcessOptions().setEnvironment(env).setMergeChannels().setTimeout(60000).setFaultWatch(
            [&] { return pipeOpenedIn(temporary.path()); }));
    EXPECT_TRUE(run.finished)
        << (run.fault.isEmpty() ? "the start did not end" : run.fault).toStdString() << ":\n"
        << run.text().toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.text().toStdString();
  }
}

// A symbolic link to a regular file is that file.
class SymbolicLinksTest : public StartedProgramTest {};

TEST_F(SymbolicLinksTest, ALinkToARegularFileIsReadAsTheFile) {
  configureLogo(*this);
  for (const QString& path :
       {folder.localDatabase(), folder.recordsDatabase(), folder.file(QStringLiteral("vuv.ini")),
        folder.file(QStringLiteral("config.ini")), folder.file(QStringLiteral("logo.png")),
        onlineSettingsPath()})
    linkAt(path);

  start();
  EXPECT_TRUE(boxes.shown.empty()) << shownTexts(boxes).toStdString();
  EXPECT_TRUE(ConexionLocal().isOpen());
  EXPECT_TRUE(ConexionPelmor().isOpen());
  EXPECT_EQ(ConexionLocal().scalar(QStringLiteral("SELECT COUNT(*) FROM NumProyectoVUV")).toInt(),
            1);
  EXPECT_EQ(appSettings().RutaLogo2, QStringLiteral("logo.png"));
  EXPECT_FALSE(Logos::picture(QStringLiteral("logo.png"), QStringLiteral("VUV")).isNull());
  EXPECT_TRUE(boxes.shown.empty()) << shownTexts(boxes).toStdString();
  // The settings outside the program folder back as they were.
  QFile::remove(onlineSettingsPath());
  EXPECT_TRUE(
      QFile::rename(onlineSettingsPath() + QStringLiteral(".target"), onlineSettingsPath()));
}

}  // namespace
