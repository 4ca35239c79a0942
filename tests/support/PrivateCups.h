#pragma once

// A private CUPS scheduler for one test, started by scripts/private-cupsd.sh:
// its own configuration, spool and logs under a temporary folder, listening
// on a 127.0.0.1 port, with the cups-pdf queue "velmora-pdf" as the default
// destination.  The process's CUPS_SERVER points at it for the test's life,
// and so does the CUPS library of the process, which keeps the server it
// first talked to: each test of a run gets its own scheduler.  The PDF files
// that the queue writes are read back with Poppler.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>

#include <dlfcn.h>

class PrivateCups {
 public:
  PrivateCups() {
    if (!dir_.isValid()) {
      reason_ = QStringLiteral("no temporary folder");
      return;
    }
    QProcess p;
    p.start(script(), {QStringLiteral("start"), dir_.path()});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      reason_ = QString::fromUtf8(p.readAllStandardError()).trimmed();
      if (reason_.isEmpty()) reason_ = QStringLiteral("the private cupsd did not start");
      stop();
      return;
    }
    server_ = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    previousServer_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", server_.toUtf8());
    useServer(server_.toUtf8());
    // No other way to a destination than the scheduler's default.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
  }
  ~PrivateCups() {
    stop();
    if (!server_.isEmpty()) {
      qputenv("CUPS_SERVER", previousServer_);
      useServer(previousServer_);
    }
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  bool running() const { return !server_.isEmpty(); }
  // Why the scheduler could not start.
  QString reason() const { return reason_; }
  QString server() const { return server_; }

  // Removes the queue (the scheduler then has no default destination) or adds it again.
  bool removeQueue() { return action(QStringLiteral("noqueue")); }
  bool addQueue() { return action(QStringLiteral("queue")); }

  // One finished job: the PDF file the queue wrote and what the page log says.
  struct Job {
    int id = 0;
    QString pdf;
    int sheets = 0;  // pages times copies, as the scheduler counted them
  };
  // Waits until `count` jobs have been written (or the time runs out) and
  // gives the jobs found, in the order they were sent.
  QList<Job> jobs(int count, int waitMs = 90000) const {
    QElapsedTimer clock;
    clock.start();
    QList<Job> found;
    while (true) {
      found = current();
      const bool allLogged =
          std::all_of(found.begin(), found.end(), [](const Job& j) { return j.sheets > 0; });
      if ((found.size() >= count && allLogged) || clock.elapsed() > waitMs) break;
      QThread::msleep(100);
    }
    // cups-pdf may still be writing the last file: let it settle.
    QThread::msleep(300);
    return current();
  }

  static QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  static int pages(const QString& pdf) {
    for (const QString& line : run(QStringLiteral("pdfinfo"), {pdf}).split('\n'))
      if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return 0;
  }
  static QString text(const QString& pdf) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  }

 private:
  // Points the process's CUPS library at `server` (empty: its default) and
  // lets go of its connection to the one before.  The library is the one
  // the print support loads; without it nothing has talked to CUPS yet.
  static void useServer(const QByteArray& server) {
    using SetServer = void (*)(const char*);
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups) return;
    if (auto set = reinterpret_cast<SetServer>(dlsym(cups, "cupsSetServer")))
      set(server.isEmpty() ? nullptr : server.constData());
    dlclose(cups);
  }
  static QString script() { return QStringLiteral(VELMORA_SOURCE_DIR "/scripts/private-cupsd.sh"); }
  bool action(const QString& what) const {
    QProcess p;
    p.start(script(), {what, dir_.path()});
    return p.waitForFinished(30000) && p.exitCode() == 0;
  }
  void stop() {
    if (!dir_.isValid()) return;
    QProcess p;
    p.start(script(), {QStringLiteral("stop"), dir_.path()});
    p.waitForFinished(30000);
  }
  QList<Job> current() const {
    QList<Job> result;
    static const QRegularExpression jobNumber(QStringLiteral("job_(\\d+)\\.pdf$"));
    for (const QFileInfo& f :
         QDir(dir_.filePath(QStringLiteral("out"))).entryInfoList({"*.pdf"}, QDir::Files)) {
      const auto m = jobNumber.match(f.fileName());
      if (m.hasMatch()) result.push_back({m.captured(1).toInt(), f.absoluteFilePath(), 0});
    }
    std::sort(result.begin(), result.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    // "velmora-pdf root 3 [date] total 6 - localhost title - -"
    QFile log(dir_.filePath(QStringLiteral("log/page_log")));
    if (log.open(QIODevice::ReadOnly)) {
      static const QRegularExpression line(
          QStringLiteral("^\\S+ \\S+ (\\d+) \\[[^]]*\\] total (\\d+)"));
      for (const QString& l : QString::fromUtf8(log.readAll()).split('\n')) {
        const auto m = line.match(l);
        if (!m.hasMatch()) continue;
        for (Job& j : result)
          if (j.id == m.captured(1).toInt()) j.sheets = m.captured(2).toInt();
      }
    }
    return result;
  }

  QTemporaryDir dir_;
  QString server_;
  QString reason_;
  QByteArray previousServer_;
};
