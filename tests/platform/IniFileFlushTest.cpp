// The settings file is replaced only by a new file that is on the disk: the
// program's own settings writer run as a program, with a preloaded library
// that logs (or fails) its flushes to disk and its renamings.

#include "support/FlushWatch.h"
#include "support/Processes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcessEnvironment>

namespace {

class IniFileFlush : public ::testing::Test {
 protected:
  void SetUp() override {
    ini = folder.file(QStringLiteral("vuv.ini"));
    folder.writeText(QStringLiteral("vuv.ini"), earlier);
  }

  // Writes "Ruta=<value>" in [BASE DE DATOS] under the watch; the log's lines.
  ProcessResult write(const QString& value, bool failFlushes) {
    const QProcessEnvironment env = flushWatchEnvironment(QStringLiteral(FLUSH_WATCH), logFile,
                                                          failFlushes ? folder.path() : QString());
    return runProcess(QStringLiteral(INI_WRITER),
                      {ini, QStringLiteral("BASE DE DATOS"), QStringLiteral("Ruta"), value},
                      ProcessOptions().setEnvironment(env));
  }
  QStringList logLines() const { return flushWatchLog(logFile); }

  TempFolder folder, logFolder;
  const QString logFile = logFolder.file(QStringLiteral("flushes.log"));
  const QByteArray earlier = "[BASE DE DATOS]\nRuta=/datos/antes\n";
  QString ini;
};

TEST_F(IniFileFlush, TheNewFileIsFlushedBeforeItTakesTheOldOnesPlace) {
  const ProcessResult run = write(QStringLiteral("/datos/despues"), false);
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(folder.readText(QStringLiteral("vuv.ini")), "[BASE DE DATOS]\nRuta=/datos/despues\n");

  // The file placed at the settings' name was flushed before, from beside it.
  const QStringList lines = logLines();
  const qsizetype placed = lines.indexOf(QStringLiteral("place ") + ini);
  ASSERT_GE(placed, 0) << lines.join(" | ").toStdString();
  bool flushedBefore = false;
  for (qsizetype i = 0; i < placed; ++i)
    if (lines[i].startsWith(QStringLiteral("flush ") + folder.path() + QLatin1Char('/')) &&
        lines[i] != QStringLiteral("flush ") + ini)
      flushedBefore = true;
  EXPECT_TRUE(flushedBefore) << lines.join(" | ").toStdString();
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"vuv.ini"});
}

// A flush that fails (a failing disk) is told, and the earlier settings stay
// whole: the file system's own flush at the renaming does not check it.
TEST_F(IniFileFlush, AFailedFlushKeepsTheEarlierSettings) {
  const ProcessResult run = write(QStringLiteral("/datos/despues"), true);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 2);
  const QString told = QString::fromUtf8(run.errors);
  EXPECT_TRUE(told.contains(QStringLiteral("No se ha podido guardar el archivo de ajustes '%1'")
                                .arg(QDir::toNativeSeparators(ini))))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("El archivo se conserva como estaba.")))
      << told.toStdString();
  EXPECT_EQ(folder.readText(QStringLiteral("vuv.ini")), earlier);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"vuv.ini"});
  EXPECT_FALSE(logLines().filter(QStringLiteral("failed ")).isEmpty())
      << logLines().join(" | ").toStdString();
}

}  // namespace
