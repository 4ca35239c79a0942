// A PDF file is put in its place only once it is on the disk: the documents'
// own PDF writer run as a program, with the preloaded library that logs (or
// fails) its flushes to disk and its renamings (tests/platform's flush
// watch).

#include "support/FlushWatch.h"
#include "support/Processes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

namespace {

class PdfFlush : public ::testing::Test {
 protected:
  // Writes Memoria.pdf under the watch.
  ProcessResult write(bool failFlushes) {
    const QProcessEnvironment env = flushWatchEnvironment(QStringLiteral(FLUSH_WATCH), logFile,
                                                          failFlushes ? folder.path() : QString());
    return runProcess(QStringLiteral(PDF_WRITER), {pdf}, ProcessOptions().setEnvironment(env));
  }
  QStringList logLines() const { return flushWatchLog(logFile); }

  TempFolder folder, logFolder;
  const QString logFile = logFolder.file(QStringLiteral("flushes.log"));
  const QString pdf = folder.file(QStringLiteral("Memoria.pdf"));
};

TEST_F(PdfFlush, TheNewFileIsFlushedBeforeItTakesItsPlace) {
  folder.writeText(QStringLiteral("Memoria.pdf"), "earlier");
  const ProcessResult run = write(false);
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(folder.readText(QStringLiteral("Memoria.pdf")).startsWith("%PDF"));

  // The file placed at the document's name was flushed before, from beside it.
  const QStringList lines = logLines();
  const qsizetype placed = lines.indexOf(QStringLiteral("place ") + pdf);
  ASSERT_GE(placed, 0) << lines.join(" | ").toStdString();
  EXPECT_TRUE(
      lines.mid(0, placed).contains(QStringLiteral("flush ") + pdf + QStringLiteral(".part")))
      << lines.join(" | ").toStdString();
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Memoria.pdf"});
}

// A flush that fails (a failing disk) is told, and the earlier document stays
// whole: the file system's own flush at the renaming does not check it.
TEST_F(PdfFlush, AFailedFlushKeepsTheEarlierDocument) {
  folder.writeText(QStringLiteral("Memoria.pdf"), "earlier");
  const ProcessResult run = write(true);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 2);
  const QString told = QString::fromUtf8(run.errors);
  EXPECT_TRUE(told.contains(QStringLiteral("No se ha podido guardar el documento '%1'")
                                .arg(QDir::toNativeSeparators(pdf))))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("Se conserva el documento anterior.")))
      << told.toStdString();
  EXPECT_EQ(folder.readText(QStringLiteral("Memoria.pdf")), "earlier");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Memoria.pdf"});
  EXPECT_FALSE(logLines().filter(QStringLiteral("failed ")).isEmpty())
      << logLines().join(" | ").toStdString();
}

}  // namespace
