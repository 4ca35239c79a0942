// The settings tool puts a changed online settings file in place only once
// it is on the disk: the tool run under the flush watch (tests/platform),
// which logs its flushes to disk and its renamings.

#include "OnlineFixtures.h"
#include "support/FlushWatch.h"
#include "support/Processes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcessEnvironment>

namespace {

TEST(OnlineSettingsFlush, TheChangedCopyIsFlushedBeforeItTakesTheFilesPlace) {
  struct Case {
    const char* name;
    QStringList args;
    QByteArray input;
  };
  const Case cases[] = {
      {"a new file", {"init"}, ""},
      {"a value changed", {"set", "MYSQL", "Ruta"}, "db1.example.net;db2.example.net\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder config, logFolder;
    const QString folder = config.file(QStringLiteral("Velmora"));
    const QString ini = folder + QStringLiteral("/online.ini");
    const QString logFile = logFolder.file(QStringLiteral("flushes.log"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const QString tool = builtProgramsFolder() + QStringLiteral("/velmora-online-settings");
    if (c.args.first() != QLatin1String("init")) {
      ASSERT_EQ(runProcess(tool, {"init"}, ProcessOptions().setEnvironment(env)).exitCode, 0);
    }

    QProcessEnvironment watched = flushWatchEnvironment(QStringLiteral(FLUSH_WATCH), logFile);
    watched.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const ProcessResult run =
        runProcess(tool, c.args, ProcessOptions().setInput(c.input).setEnvironment(watched));
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    // The private copy, last written beside the file, is flushed after that
    // and before it takes the file's name; then the folder, for the renaming.
    const QStringList lines = flushWatchLog(logFile);
    const std::string log = lines.join(" | ").toStdString();
    const qsizetype placed = lines.indexOf(QStringLiteral("place ") + ini);
    ASSERT_GE(placed, 0) << log;
    qsizetype written = placed - 1;
    const QString copyPlaced = QStringLiteral("place ") + folder + QStringLiteral("/.online.ini.");
    while (written >= 0 && !lines[written].startsWith(copyPlaced)) --written;
    ASSERT_GE(written, 0) << "no copy written beside the file: " << log;
    const QString copy = lines[written].mid(QStringLiteral("place ").size());
    EXPECT_TRUE(lines.mid(written + 1, placed - written - 1).contains("flush " + copy))
        << "the copy takes the file's name unflushed: " << log;
    EXPECT_TRUE(lines.mid(placed + 1).contains("flush " + folder))
        << "the folder is not flushed after the renaming: " << log;
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"online.ini"});
  }
}

}  // namespace
