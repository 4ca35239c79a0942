#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// How an outside program is run by a test; the setters chain, as in
// runProcess(program, arguments, ProcessOptions().setWorkingDirectory(folder)).
struct ProcessOptions {
  QByteArray input;                                // its standard input, closed after it
  QString workingDirectory;                        // empty: the test's current folder
  std::optional<QProcessEnvironment> environment;  // unset: the test's own
  bool mergeChannels = false;                      // standard error into the output
  int timeoutMs = 60000;                           // then it is stopped
  // Looked at while the program runs, the event loop turning (Waiting): a
  // fault it names (a text) stops the program at once.
  std::function<QString()> faultWatch;

  ProcessOptions& setInput(const QByteArray& bytes) {
    input = bytes;
    return *this;
  }
  ProcessOptions& setWorkingDirectory(const QString& folder) {
    workingDirectory = folder;
    return *this;
  }
  ProcessOptions& setEnvironment(const QProcessEnvironment& variables) {
    environment = variables;
    return *this;
  }
  ProcessOptions& setMergeChannels() {
    mergeChannels = true;
    return *this;
  }
  ProcessOptions& setTimeout(int ms) {
    timeoutMs = ms;
    return *this;
  }
  ProcessOptions& setFaultWatch(std::function<QString()> watch) {
    faultWatch = std::move(watch);
    return *this;
  }
};

// What an outside program did.
struct ProcessResult {
  bool finished = false;  // it started and ended within the time
  int exitCode = -1;      // -1 when it did not start, crashed or was stopped
  QByteArray output;      // standard output (with standard error when merged)
  QByteArray errors;      // standard error, when not merged
  QString fault;          // what the fault watch saw, when it stopped the program

  QString text() const { return QString::fromUtf8(output); }
};

// Runs a program with its arguments as a list (no shell) and waits for it.
ProcessResult runProcess(const QString& program, const QStringList& arguments,
                         const ProcessOptions& options = {});

// What a program wrote on its standard output, as text.
QString outputOf(const QString& program, const QStringList& arguments);

// Runs this test program again, in a process of its own, on the tests that
// `filter` names (--gtest_filter), behind the command `wrapper` when one is
// given (the wrapper's arguments end where the program comes).  The child
// starts from a clean gtest environment: no sharding, filter, repeat or
// output file of the run that starts it reaches it (the other variables of
// `options`' environment, or of the test's own, do).  A child that runs no
// test at all fails the calling test.
ProcessResult runOwnTests(const QString& filter, ProcessOptions options = {},
                          const QStringList& wrapper = {});
