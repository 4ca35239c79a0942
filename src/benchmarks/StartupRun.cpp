/*
 * Sets up a temporary program folder and measures programs started in it as child processes. The
 * constructor fills the folder step by step and leaves the reason of a failed step in failure_, so
 * ok() has to be asked before a start is measured. probe() and emptyProgram() both go through
 * run(), which spawns the program, waits for it and joins the kernel's CPU figures, the real time
 * and the peak memory the program wrote to a file. The settings tool and the measured programs
 * share environment(), so they meet the same data and settings folders.
 */
#include "benchmarks/StartupRun.h"

#include "frame/NewDatabases.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

QString builtFolder() { return QCoreApplication::applicationDirPath(); }

bool copyInto(const QString& from, const QString& to) {
  // QFile::copy() does not overwrite, so an earlier file has to go first.
  QFile::remove(to);
  return QFile::copy(from, to);
}

}  // namespace

ProbeFolder::ProbeFolder(const std::function<bool(const QString&)>& database) {
  const QString program = dir_.filePath(QStringLiteral("program"));
  QDir().mkpath(program + QStringLiteral("/System"));
  QDir().mkpath(dir_.filePath(QStringLiteral("data")));
  QDir().mkpath(dir_.filePath(QStringLiteral("config")));
  for (const char* name : {"velmora-startup-probe", "velmora-empty-window", "mvxinstaller"}) {
    if (!copyInto(builtFolder() + QLatin1Char('/') + QLatin1String(name),
                  program + QLatin1Char('/') + QLatin1String(name))) {
      failure_ = QStringLiteral("%1 is not built").arg(QLatin1String(name));
      return;
    }
  }
  const QFileInfo driver(builtFolder() + QStringLiteral("/System/mvxodbc5.so"));
  if (!driver.exists() ||
      !QFile::link(driver.canonicalFilePath(), program + QStringLiteral("/System/mvxodbc5.so"))) {
    failure_ = QStringLiteral("no ODBC driver in the build's System folder");
    return;
  }
  for (const QFileInfo& file : QDir(builtFolder()).entryInfoList({"*.ttf", "*.jpg"}, QDir::Files))
    copyInto(file.absoluteFilePath(), program + QLatin1Char('/') + file.fileName());
  // Runs before prepareProgramFolder() so that the callback finds no file at this path: a VACUUM
  // INTO, for one, fails on a file that is not empty.
  if (!database(program + QStringLiteral("/vuv.mdb"))) {
    failure_ = QStringLiteral("the local database was not written");
    return;
  }
  try {
    prepareProgramFolder(program);
  } catch (const std::exception& e) {
    failure_ = QString::fromUtf8(e.what());
    return;
  }
  // The online services' settings as the run script writes them on a first
  // run.
  QProcess settings;
  settings.setProcessEnvironment(environment());
  settings.start(builtFolder() + QStringLiteral("/velmora-online-settings"), {"init"});
  // Covers a tool that cannot start, runs past 60 s or crashes; the exit code means something only
  // after a normal exit.
  if (!settings.waitForFinished(60000) || settings.exitStatus() != QProcess::NormalExit ||
      settings.exitCode() != 0)
    failure_ = QStringLiteral("velmora-online-settings init failed");
}

QProcessEnvironment ProbeFolder::environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
  // An inherited ODBCSYSINI would send unixODBC to another folder for its system files.
  env.remove(QStringLiteral("ODBCSYSINI"));
  return env;
}

ProbeFolder::Run ProbeFolder::probe(const QStringList& arguments) const {
  return run(dir_.filePath(QStringLiteral("program/velmora-startup-probe")), arguments);
}

ProbeFolder::Run ProbeFolder::emptyProgram() const {
  return run(dir_.filePath(QStringLiteral("program/velmora-empty-window")), {});
}

ProbeFolder::Run ProbeFolder::run(const QString& program, const QStringList& arguments) const {
  QProcessEnvironment env = environment();
  // The program writes its own peak memory there (FirstPaint.h).
  const QString peakFile = dir_.filePath(QStringLiteral("peak"));
  // Without this, a program that writes no peak would be credited with the previous start's; now
  // it reads as 0 and the run is not ok.
  QFile::remove(peakFile);
  env.insert(QStringLiteral("VELMORA_BENCH_PEAK_FILE"), peakFile);
  // texts and words own the bytes that envp and argv point into, so they must outlive the
  // posix_spawn() call.
  std::vector<QByteArray> texts;
  for (const QString& entry : env.toStringList()) texts.push_back(entry.toLocal8Bit());
  std::vector<char*> envp;
  for (QByteArray& t : texts) envp.push_back(t.data());
  envp.push_back(nullptr);
  std::vector<QByteArray> words{QFile::encodeName(program)};
  for (const QString& a : arguments) words.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  Run result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  rusage usage{};
  // wait4() gives the usage of this one child, where RUSAGE_CHILDREN would add up the starts made
  // so far.
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  const double real =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Seconds and microseconds both become milliseconds: 1.25 s user and 0.05 s system give 1 * 1000
  // + 300000 / 1000 = 1300.
  const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // The child's usage is not split by thread, so the same figure fills threadMs and processMs.
  result.timing = {cpu, cpu, real};
  QFile peak(peakFile);
  result.peakKb = peak.open(QIODevice::ReadOnly) ? peak.readAll().trimmed().toLong() : 0;
  result.ok = result.ok && result.peakKb > 0;
  return result;
}
