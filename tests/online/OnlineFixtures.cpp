/*
 * Supplies the online tests with settings files, sockets in chosen states, and private MariaDB and
 * FTP servers run as child processes. The socket classes and servers do their work in the
 * constructor and report failure through a zero port or running() and error(), so a test has to
 * check these before it goes on. Each server keeps its files in a temporary folder of its own, and
 * its destructor stops the process before that folder is removed. Ports come from the system,
 * which lets several test programs run side by side.
 */
#include "OnlineFixtures.h"

#include "online/OnlineSettings.h"
#include "platform/IniFile.h"
#include "support/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

// The old file goes first, so no value of an earlier case survives. Defaults are written next and
// then overwritten one by one: "MYSQL/Ruta" is split at its first slash into section MYSQL and key
// Ruta. The web host takes a different call because it is stored plain.
void writeOnlineSettings(const std::map<QString, QString>& plainValues, const QString& webHost) {
  const QString path = onlineSettingsPath();
  QFile::remove(path);
  writeDefaultOnlineSettings(path, true);
  for (const auto& [name, value] : plainValues) {
    const QString section = name.section(QLatin1Char('/'), 0, 0);
    const QString key = name.section(QLatin1Char('/'), 1);
    storeOnlineValue(path, section, key, value);
  }
  storePlainOnlineValue(path, QStringLiteral("WEB"), QStringLiteral("Host"),
                        webHost.isEmpty() ? closedAddress() : webHost);
}

// The path is relative to the test executable, not to the working directory; canonicalPath() gives
// an empty string if the folder does not exist.
QString builtProgramsFolder() {
  return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).canonicalPath();
}

void copyBuiltProgram(const QString& programFolder, const QString& name) {
  const QString target = programFolder + QLatin1Char('/') + name;
  // QFile::copy does not overwrite an existing file, so an older copy has to go first.
  QFile::remove(target);
  QFile::copy(builtProgramsFolder() + QLatin1Char('/') + name, target);
}

// The first folder that holds the library wins; the result is empty when none does.
QString systemOdbcDriver() {
  for (const QString& folder :
       {QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc"),
        QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc"), QStringLiteral("/usr/lib/odbc")}) {
    const QString path = folder + QStringLiteral("/libmaodbc.so");
    if (QFileInfo::exists(path)) return path;
  }
  return QString();
}

namespace {
// A TCP socket bound to a port the system chooses on the address; -1 on failure.
int boundSocket(const QString& ip, quint16& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = 0;
  // The tests run left to right and stop at the first failure, so bind never sees a bad descriptor
  // or an unparsed address.
  if (fd < 0 || ::inet_pton(AF_INET, ip.toLatin1().constData(), &address.sin_addr) != 1 ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  // The bind asked for port 0, so only getsockname can tell which port the system gave.
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}
}  // namespace

// Nothing here calls accept: the kernel completes handshakes for the listen queue by itself, so
// clients see a successful connection. A failure leaves port() at 0.
LocalHost::LocalHost(const QString& ip) : ip_(ip) {
  fd_ = boundSocket(ip, port_);
  if (fd_ < 0 || ::listen(fd_, 16) != 0) port_ = 0;
}

LocalHost::~LocalHost() {
  if (fd_ >= 0) ::close(fd_);
}

SilentHost::SilentHost() {
  fd_ = boundSocket(QStringLiteral("127.0.0.1"), port_);
  // A queue of one, filled by a connection never accepted: the host answers
  // no further handshake, as one whose packets are lost.
  if (fd_ < 0 || ::listen(fd_, 0) != 0) {
    port_ = 0;
    return;
  }
  // On Linux a queue of length 0 still takes one connection, so this connect succeeds and fills
  // it. The descriptor must stay open as long as the object lives.
  filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port_);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (filler_ < 0 || ::connect(filler_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
    port_ = 0;
}

SilentHost::~SilentHost() {
  if (filler_ >= 0) ::close(filler_);
  if (fd_ >= 0) ::close(fd_);
}

// A socket that is bound but does not listen makes the kernel refuse connections at once, unlike
// SilentHost, where the attempt has to time out.
ClosedPort::ClosedPort() { fd_ = boundSocket(QStringLiteral("127.0.0.1"), port_); }

ClosedPort::~ClosedPort() {
  if (fd_ >= 0) ::close(fd_);
}

QString closedAddress() {
  // Held by a pointer that is not deleted, so the port stays reserved until the process ends and
  // each call returns the same address.
  static const ClosedPort* closed = new ClosedPort;
  return closed->address();
}

quint16 freePort() {
  // The probe closes when this returns, so another process may take the port before the caller
  // does; MariaDbServer therefore tries more than once.
  const LocalHost probe;
  return probe.port();
}

namespace {

// The server's programs live in /usr/sbin, which is not on every user's path.
QString serverProgram(const QString& name) {
  QString path = QStandardPaths::findExecutable(name);
  if (path.isEmpty())
    path = QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
  // When nothing is found the bare name is returned, and the failure then shows where the program
  // is started.
  return path.isEmpty() ? name : path;
}

// The server runs as the user who runs the tests, and that user is its
// administrator (through the socket).
QString osUser() {
  const passwd* entry = ::getpwuid(::geteuid());
  return entry ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("root");
}

}  // namespace

// Works in four steps: create the data folder, start the server, ping it until it answers, then
// create the database, its users and tables. A step that fails leaves running_ false and a reason
// in error_. The administrator logs in through the socket as the operating system user, so no
// administrator password is needed.
MariaDbServer::MariaDbServer() {
  const QString data = dir_.path() + QStringLiteral("/data");
  const QString socket = dir_.path() + QStringLiteral("/sock");
  // Servers started side by side must not share temporary files.
  const QString tmp = dir_.path() + QStringLiteral("/tmp");
  QDir().mkpath(tmp);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TMPDIR"), tmp);
  const ProcessResult install =
      runProcess(serverProgram(QStringLiteral("mariadb-install-db")),
                 {QStringLiteral("--no-defaults"), QStringLiteral("--user=") + osUser(),
                  QStringLiteral("--datadir=") + data,
                  QStringLiteral("--auth-root-authentication-method=socket"),
                  QStringLiteral("--skip-test-db"), QStringLiteral("--tmpdir=") + tmp},
                 ProcessOptions().setEnvironment(env).setMergeChannels());
  if (install.exitCode != 0) {
    error_ = QStringLiteral("mariadb-install-db failed: ") + install.text();
    return;
  }
  // Each attempt picks a new port, since the previous one may have been taken between freePort()
  // and the server's own bind. The data folder is reused.
  for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
    port_ = freePort();
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.setStandardOutputFile(dir_.path() + QStringLiteral("/server.log"));
    server_.start(
        serverProgram(QStringLiteral("mariadbd")),
        {QStringLiteral("--no-defaults"), QStringLiteral("--user=") + osUser(),
         QStringLiteral("--datadir=") + data, QStringLiteral("--socket=") + socket,
         QStringLiteral("--port=%1").arg(port_), QStringLiteral("--bind-address=127.0.0.1"),
         QStringLiteral("--pid-file=") + dir_.path() + QStringLiteral("/pid"),
         QStringLiteral("--skip-log-bin"), QStringLiteral("--tmpdir=") + tmp,
         QStringLiteral("--innodb-buffer-pool-size=16M")});
    // A program that cannot be started at all would fail the same way on another port, so there is
    // no retry.
    if (!server_.waitForStarted(10000)) break;
    // Up to 300 pings with 100 ms between them allow at least 30 seconds; the loop ends early if
    // the server process exits.
    for (int i = 0; i < 300 && server_.state() == QProcess::Running; ++i) {
      if (runProcess(serverProgram(QStringLiteral("mariadb-admin")),
                     {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + socket,
                      QStringLiteral("-u") + osUser(), QStringLiteral("ping")})
              .exitCode == 0) {
        running_ = true;
        break;
      }
      QThread::msleep(100);
    }
    // A server that runs without answering must be stopped before the next attempt, because both
    // would use the same data folder and socket.
    if (!running_ && server_.state() == QProcess::Running) {
      server_.terminate();
      server_.waitForFinished(20000);
    }
  }
  if (!running_) {
    QFile log(dir_.path() + QStringLiteral("/server.log"));
    log.open(QIODevice::ReadOnly);
    error_ = QStringLiteral("mariadbd did not answer: ") + QString::fromLocal8Bit(log.readAll());
    return;
  }
  // The user exists for both host names because MariaDB matches an account by the client's host,
  // and a loopback connection may count as either. It may only read; tests change rows through
  // sql().
  const QString setup = QStringLiteral(
      "CREATE DATABASE avisos CHARACTER SET utf8mb4;"
      "CREATE USER 'velmora'@'127.0.0.1' IDENTIFIED BY 'Clave-7x';"
      "CREATE USER 'velmora'@'localhost' IDENTIFIED BY 'Clave-7x';"
      "GRANT SELECT ON avisos.* TO 'velmora'@'127.0.0.1';"
      "GRANT SELECT ON avisos.* TO 'velmora'@'localhost';"
      "CREATE TABLE avisos.Missatgeria (Id INT AUTO_INCREMENT PRIMARY KEY, IdPrograma VARCHAR(30),"
      " Missatge VARCHAR(255), Actualitzacio INT, Obligatoria INT);"
      "CREATE TABLE avisos.Sistema (Id INT AUTO_INCREMENT PRIMARY KEY, Ver_Velmora VARCHAR(20));");
  if (!sql(setup)) {
    running_ = false;
    error_ = QStringLiteral("the test database could not be made");
  }
}

// The statements go in through standard input, so one call can carry several. On failure error_
// takes the client's output; a later success does not clear it.
bool MariaDbServer::sql(const QString& statements) {
  const ProcessResult run = runProcess(
      serverProgram(QStringLiteral("mariadb")),
      {QStringLiteral("--no-defaults"),
       QStringLiteral("--socket=") + dir_.path() + QStringLiteral("/sock"),
       QStringLiteral("-u") + osUser(), QStringLiteral("--default-character-set=utf8mb4")},
      ProcessOptions().setInput(statements.toUtf8()).setMergeChannels());
  if (run.exitCode != 0) error_ = run.text();
  return run.exitCode == 0;
}

// LOCK TABLES blocks until the lock is granted, so the word "held" can only be printed once it is.
// Unbuffered output brings it here before the sleep begins. The caller owns the client process and
// has to keep it alive, since the lock ends with its session.
bool MariaDbServer::holdLock(QProcess& client, const QString& table, int seconds) {
  client.setProcessChannelMode(QProcess::MergedChannels);
  client.start(serverProgram(QStringLiteral("mariadb")),
               {QStringLiteral("--no-defaults"),
                QStringLiteral("--socket=") + dir_.path() + QStringLiteral("/sock"),
                QStringLiteral("-u") + osUser(), QStringLiteral("--unbuffered")});
  if (!client.waitForStarted(10000)) return false;
  client.write(
      QStringLiteral("LOCK TABLES %1 WRITE; SELECT 'held'; SELECT SLEEP(%2); UNLOCK TABLES;")
          .arg(table)
          .arg(seconds)
          .toUtf8());
  // End of input makes the client quit by itself after UNLOCK TABLES.
  client.closeWriteChannel();
  QByteArray out;
  while (!out.contains("held\n") && client.waitForReadyRead(10000)) out += client.readAll();
  return out.contains("held\n");
}

bool MariaDbServer::releaseLock() {
  // The pattern finds the session whose current statement is the sleep from holdLock; this query
  // does not match itself, as its own text begins with SET. KILL is built as text because the id
  // is known only at run time.
  return sql(
      QStringLiteral("SET @holder = (SELECT ID FROM information_schema.PROCESSLIST"
                     " WHERE INFO LIKE 'SELECT SLEEP(%' LIMIT 1);"
                     "EXECUTE IMMEDIATE CONCAT('KILL ', @holder);"));
}

// Asks for an orderly shutdown first and kills only after 30 seconds. Waiting matters: dir_ is
// removed after this body, and a live server would still be writing there.
MariaDbServer::~MariaDbServer() {
  if (server_.state() != QProcess::NotRunning) {
    server_.terminate();
    if (!server_.waitForFinished(30000)) {
      server_.kill();
      server_.waitForFinished(5000);
    }
  }
}

namespace {
// Arguments in order: root, user, password, stall bytes, stall seconds, silent step, pause in ms.
// Stalling and pacing wrap the opened file, so sendfile is turned off; it would bypass their
// read(). With a stall at 100000, reads are cut to end exactly there, and the next one sleeps,
// which blocks the single-threaded server. A silent step replaces its handler with one that sends
// no reply: "SIZE:.sig" splits into SIZE and ".sig", and other names reach the original handler.
// The port is printed last, for the constructor to read.
const char kFtpServer[] = R"(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.ERROR)
root, user, password = sys.argv[1:4]
stall_after, stall_seconds = int(sys.argv[4]), float(sys.argv[5])
silent_at = sys.argv[6] if len(sys.argv) > 6 else ""
pace = float(sys.argv[7]) / 1000 if len(sys.argv) > 7 else 0.0
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elr")
FTPHandler.authorizer = authorizer
if stall_after >= 0:
    import time
    from pyftpdlib.filesystems import AbstractedFS
    class Stalling:
        # The first stall_after bytes of a file, then silence (the whole
        # server waits), then the rest.
        def __init__(self, f):
            self.f, self.sent, self.stalled = f, 0, False
        def read(self, size=-1):
            if self.sent >= stall_after:
                if not self.stalled:
                    self.stalled = True
                    time.sleep(stall_seconds)
                return self.f.read(size)
            data = self.f.read(min(size, stall_after - self.sent))
            self.sent += len(data)
            return data
        def __getattr__(self, name):
            return getattr(self.f, name)
    class StallingFS(AbstractedFS):
        def open(self, filename, mode):
            return Stalling(super().open(filename, mode))
    FTPHandler.abstracted_fs = StallingFS
    FTPHandler.use_sendfile = False
if pace > 0:
    import time
    from pyftpdlib.filesystems import AbstractedFS
    class Paced:
        # 1 KiB at a time, each after a pause.
        def __init__(self, f):
            self.f = f
        def read(self, size=-1):
            time.sleep(pace)
            return self.f.read(1024)
        def __getattr__(self, name):
            return getattr(self.f, name)
    class PacedFS(AbstractedFS):
        def open(self, filename, mode):
            return Paced(super().open(filename, mode))
    FTPHandler.abstracted_fs = PacedFS
    FTPHandler.use_sendfile = False
if silent_at == "greeting":
    FTPHandler.handle = lambda self: self.on_connect()
elif ":" in silent_at:
    command, _, ending = silent_at.partition(":")
    answering = getattr(FTPHandler, "ftp_" + command)
    def answer_unless_ending(self, line, *args):
        if line.endswith(ending):
            return None
        return answering(self, line, *args)
    setattr(FTPHandler, "ftp_" + command, answer_unless_ending)
elif silent_at:
    setattr(FTPHandler, "ftp_" + silent_at, lambda self, *args: None)
FTPHandler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever()
)";
}  // namespace

FtpServer::FtpServer(const QString& user, const QString& password, FtpStall stall) {
  // Standard output carries only the port line; log messages on standard error must not mix with
  // it.
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kFtpServer), dir_.path(), user,
                  password, QString::number(stall.afterBytes), QString::number(stall.seconds),
                  stall.silentAt, QString::number(stall.paceMs)});
  if (!process_.waitForStarted(10000)) {
    error_ = QStringLiteral("python3 did not start");
    return;
  }
  // Waits for the port line or for the script's end. If the script died, for instance because
  // pyftpdlib is not installed, the line is empty, toUInt() gives 0, and running() is false with
  // the Python error in error_.
  while (process_.state() == QProcess::Running && !process_.canReadLine())
    process_.waitForReadyRead(10000);
  port_ = static_cast<quint16>(process_.readLine().trimmed().toUInt());
  if (port_ == 0) error_ = QString::fromLocal8Bit(process_.readAllStandardError());
}

FtpServer::~FtpServer() {
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
}

// Creates the parent folders as needed and replaces an existing file. It writes straight to disk,
// so it also works while the server is running.
void FtpServer::put(const QString& path, const QByteArray& content) const {
  const QString full = dir_.path() + QLatin1Char('/') + path;
  QDir().mkpath(QFileInfo(full).absolutePath());
  QFile f(full);
  if (f.open(QIODevice::WriteOnly)) f.write(content);
}
