#pragma once

#include "online/RemoteNotice.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

// Writes the online settings file afresh: the cipher key, and for each
// "SECTION/Key" the plain value "primary;fallback" (enciphered on the way).
// Without a web host, the host is a closed port (see closedAddress()).
void writeOnlineSettings(const std::map<QString, QString>& plainValues,
                         const QString& webHost = QString());

// The remote read's times for one test (see RemoteNoticeTimes); the
// program's own again when it ends.
class ScopedNoticeTimes {
 public:
  explicit ScopedNoticeTimes(const RemoteNoticeTimes& times) : previous_(remoteNoticeTimes()) {
    setRemoteNoticeTimes(times);
  }
  ~ScopedNoticeTimes() { setRemoteNoticeTimes(previous_); }
  ScopedNoticeTimes(const ScopedNoticeTimes&) = delete;
  ScopedNoticeTimes& operator=(const ScopedNoticeTimes&) = delete;

 private:
  RemoteNoticeTimes previous_;
};

// The folder where the built programs lie (mvxinstaller, mvxdcomp).
QString builtProgramsFolder();

// Copies a built program into the program folder.
void copyBuiltProgram(const QString& programFolder, const QString& name);

// The MariaDB ODBC driver library of the system's package.
QString systemOdbcDriver();

// A free TCP port on 127.0.0.1 (closed again).
quint16 freePort();

// A listener on a loopback address that accepts connections and never says
// a word: stands for a web host, and for a server that hangs.
class LocalHost {
 public:
  explicit LocalHost(const QString& ip = QStringLiteral("127.0.0.1"));
  ~LocalHost();
  LocalHost(const LocalHost&) = delete;
  LocalHost& operator=(const LocalHost&) = delete;
  quint16 port() const { return port_; }
  const QString& ip() const { return ip_; }
  QString address() const { return QStringLiteral("%1:%2").arg(ip_).arg(port_); }

 private:
  QString ip_;
  int fd_ = -1;
  quint16 port_ = 0;
};

// A port on 127.0.0.1 that never completes a handshake: it listens, but its
// queue is full and stays full, so a connection attempt meets silence.
class SilentHost {
 public:
  SilentHost();
  ~SilentHost();
  SilentHost(const SilentHost&) = delete;
  SilentHost& operator=(const SilentHost&) = delete;
  quint16 port() const { return port_; }
  QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

 private:
  int fd_ = -1;
  int filler_ = -1;
  quint16 port_ = 0;
};

// A port on 127.0.0.1 that refuses every connection: bound while this lives
// (so nothing else can take it), never listening.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  quint16 port() const { return port_; }
  QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

 private:
  int fd_ = -1;
  quint16 port_ = 0;
};

// "127.0.0.1:<port>" of a closed port kept for the whole test run.
QString closedAddress();

// A private MariaDB server on 127.0.0.1 with its data in a temporary folder,
// a database "avisos" with the notice tables and a user for the program.
class MariaDbServer {
 public:
  MariaDbServer();
  ~MariaDbServer();

  bool running() const { return running_; }
  const QString& error() const { return error_; }
  quint16 port() const { return port_; }

  // Runs SQL as the server's administrator; false when it failed.
  bool sql(const QString& statements);
  // A session in a client of its own that write-locks the table for the
  // given time; true once the lock is held.
  bool holdLock(QProcess& client, const QString& table, int seconds);
  // Ends the session that holds a lock (holdLock) at once, and its lock with it.
  bool releaseLock();

  static QString user() { return QStringLiteral("velmora"); }
  static QString password() { return QStringLiteral("Clave-7x"); }
  static QString database() { return QStringLiteral("avisos"); }

 private:
  QTemporaryDir dir_;
  QProcess server_;
  quint16 port_ = 0;
  bool running_ = false;
  QString error_;
};

// A private FTP server on 127.0.0.1 (Debian's python3 with pyftpdlib) whose
// root is a temporary folder; one user may read it.  A stalling server
// sends the first `afterBytes` of each file, then goes silent for `seconds`
// (no answer on any connection), then sends the rest.  A server silent at a
// step never answers it on any session, and keeps serving the others' steps:
// "greeting" (no 220 after the connection), or a command ("PASS", "CWD",
// "SIZE"); a command followed by ":" and an ending ("SIZE:.sig") is silent
// only for names with that ending.  A paced server sends each file in pieces
// of 1 KiB, one every `paceMs` milliseconds: slow, but never silent.
struct FtpStall {
  int afterBytes = -1;  // -1: never stalls
  int seconds = 0;
  QString silentAt;
  int paceMs = 0;  // 0: at full speed
};
class FtpServer {
 public:
  FtpServer(const QString& user, const QString& password, FtpStall stall = FtpStall());
  ~FtpServer();
  bool running() const { return port_ != 0; }
  QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
  // Puts a file under the server's root ("Corvanta/actCorvanta.exe").
  void put(const QString& path, const QByteArray& content) const;
  QString root() const { return dir_.path(); }
  const QString& error() const { return error_; }

 private:
  QTemporaryDir dir_;
  QProcess process_;
  quint16 port_ = 0;
  QString error_;
};
