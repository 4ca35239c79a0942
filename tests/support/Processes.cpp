#include "support/Processes.h"

#include <QProcess>

ProcessResult runProcess(const QString& program, const QStringList& arguments,
                         const ProcessOptions& options) {
  QProcess process;
  if (!options.workingDirectory.isEmpty()) process.setWorkingDirectory(options.workingDirectory);
  if (options.environment) process.setProcessEnvironment(*options.environment);
  if (options.mergeChannels) process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!options.input.isEmpty()) process.write(options.input);
  process.closeWriteChannel();

  ProcessResult result;
  result.finished = process.waitForFinished(options.timeoutMs);
  if (!result.finished && process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(5000);
  }
  if (result.finished && process.exitStatus() == QProcess::NormalExit)
    result.exitCode = process.exitCode();
  result.output = process.readAllStandardOutput();
  if (!options.mergeChannels) result.errors = process.readAllStandardError();
  return result;
}

QString outputOf(const QString& program, const QStringList& arguments) {
  return runProcess(program, arguments).text();
}
