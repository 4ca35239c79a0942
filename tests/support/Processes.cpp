/*
 * Runs outside programs to their end and gathers what they did. runProcess does the work: it feeds
 * the input, waits in one of two ways, kills a program that is still running and only then reads
 * the output. outputOf and runOwnTests both go through it, the latter to start this test program
 * again with a cleaned environment.
 */
#include "support/Processes.h"

#include "support/Waiting.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

ProcessResult runProcess(const QString& program, const QStringList& arguments,
                         const ProcessOptions& options) {
  QProcess process;
  if (!options.workingDirectory.isEmpty()) process.setWorkingDirectory(options.workingDirectory);
  if (options.environment) process.setProcessEnvironment(*options.environment);
  if (options.mergeChannels) process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!options.input.isEmpty()) process.write(options.input);
  // A program that reads its standard input to the end would otherwise wait for more.
  process.closeWriteChannel();

  ProcessResult result;
  if (options.faultWatch) {
    const auto endedOrFaulty = [&] {
      // The end is looked at before the watch, so a program that has ended gets no fault.
      if (process.state() == QProcess::NotRunning) return true;
      result.fault = options.faultWatch();
      return !result.fault.isEmpty();
    };
    result.finished =
        process.waitForStarted(options.timeoutMs) &&
        waitUntil(endedOrFaulty, "the end of " + program.toStdString(), options.timeoutMs) &&
        result.fault.isEmpty();
  } else {
    result.finished = process.waitForFinished(options.timeoutMs);
  }
  if (!result.finished && process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(5000);
  }
  // A crash within the time counts as finished, yet its exit code stays -1.
  if (result.finished && process.exitStatus() == QProcess::NormalExit)
    result.exitCode = process.exitCode();
  result.output = process.readAllStandardOutput();
  if (!options.mergeChannels) result.errors = process.readAllStandardError();
  return result;
}

QString outputOf(const QString& program, const QStringList& arguments) {
  return runProcess(program, arguments).text();
}

ProcessResult runOwnTests(const QString& filter, ProcessOptions options,
                          const QStringList& wrapper) {
  QProcessEnvironment env = options.environment.value_or(QProcessEnvironment::systemEnvironment());
  // GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX would give the child a share of
  // its one test (often none), GTEST_FILTER would override its filter, and
  // GTEST_OUTPUT would write over the parent's report.
  for (const QString& name : env.keys())
    if (name.startsWith(QLatin1String("GTEST_"))) env.remove(name);
  options.environment = env;
  // With a wrapper of {a, b} the command is a and its arguments are b, this program's path and the
  // filter; with none, this program comes first.
  const QStringList command = wrapper + QStringList{QCoreApplication::applicationFilePath(),
                                                    QStringLiteral("--gtest_filter=") + filter};
  const ProcessResult result = runProcess(command.first(), command.mid(1), options);
  // gtest announces what it runs before the first test starts.
  static const QRegularExpression running(QStringLiteral("Running (\\d+) tests? from"));
  // A filter that matches nothing makes gtest announce "Running 0 tests from", so a match alone is
  // not enough.
  const QRegularExpressionMatch m = running.match(result.text());
  if (!m.hasMatch() || m.captured(1).toInt() == 0)
    ADD_FAILURE() << "the child run of " << filter.toStdString() << " ran no test:\n"
                  << result.text().toStdString();
  return result;
}
