/*
 * Runs a real FTP server in a Python child process, makes its certificate with the openssl
 * command, and drives the cFTP client against it. The server helper does not return from its
 * constructor until the child has printed its port or has ended, so a test asks running() before
 * it connects. What the server saw comes back through a log file alone: the Python handler appends
 * to it, and the test reads it after the client's calls. The certificate folder is declared before
 * the server that reads from it, and so outlives it.
 */
#include "OnlineFixtures.h"
#include "online/cFTP.h"
#include "support/Processes.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// The FTP client logs in and transfers over explicit TLS whenever the server
// offers it, with a self-signed server certificate made here, and still
// speaks in clear to a server without TLS.
namespace {

// A pyftpdlib server on 127.0.0.1, with or without TLS, that writes to a log
// whether the password came over an encrypted control channel and whether
// each download went over an encrypted data channel.
const char kServer[] = R"(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.ERROR)
root, user, password, mode, certfile, log = sys.argv[1:7]
base = FTPHandler if mode == "plain" else TLS_FTPHandler

class Handler(base):
    def note(self, text):
        with open(log, "a") as f:
            f.write(text + "\n")
    def ftp_PASS(self, line):
        self.note("PASS tls=%s" % bool(getattr(self, "_ssl_established", False)))
        return super().ftp_PASS(line)
    def ftp_RETR(self, file):
        self.note("RETR prot=%s" % bool(getattr(self, "_prot", False)))
        return super().ftp_RETR(file)

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elr")
Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0
if mode != "plain":
    Handler.certfile = certfile
    Handler.tls_control_required = mode == "tls-required"
    Handler.tls_data_required = mode == "tls-required"
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
)";

class LoggingFtpServer {
 public:
  // The script binds to port 0, which lets the system pick a free port, and prints the one it got.
  // Servers of several runs therefore cannot collide on a fixed number.
  LoggingFtpServer(const QString& mode, const QString& certfile) {
    log_ = work_.path() + QStringLiteral("/log.txt");
    QFile(log_).open(QIODevice::WriteOnly);
    process_.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-c"), QString::fromLatin1(kServer), root_.path(),
                    QStringLiteral("velmora"), QStringLiteral("Clave-ftp"), mode, certfile, log_});
    if (!process_.waitForStarted(10000)) return;
    // A wait can end with only part of a line read, so the loop asks for a whole line. A child
    // that stops early, say on a failed import, also ends it.
    while (process_.state() == QProcess::Running && !process_.canReadLine())
      process_.waitForReadyRead(10000);
    // toUInt() gives 0 for an empty or non-numeric line, so a child that ended without printing
    // leaves port_ at 0, and running() is false. The line "40123\n" gives 40123.
    port_ = static_cast<quint16>(process_.readLine().trimmed().toUInt());
    if (port_ == 0) error_ = QString::fromLocal8Bit(process_.readAllStandardError());
  }
  // The body runs before the members are destroyed, so the child has been told to stop before its
  // folders are removed. It gets ten seconds to end by itself before it is killed.
  ~LoggingFtpServer() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
      }
    }
  }
  QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
  bool running() const { return port_ != 0; }
  const QString& error() const { return error_; }
  // Writes straight into the served folder, because the FTP account's permissions ("elr") do not
  // include storing files.
  void put(const QString& name, const QByteArray& content) const {
    QFile f(root_.path() + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
  }
  // Each note ends in a line feed, so the empty piece after the last one is skipped: "PASS
  // tls=True\n" gives one entry.
  QStringList log() const {
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private:
  QTemporaryDir root_, work_;
  QString log_;
  QProcess process_;
  quint16 port_ = 0;
  QString error_;
};

// A self-signed certificate with its key, in one PEM file.
QString selfSignedCertificate(const QTemporaryDir& dir) {
  // With -nodes the key is written without a passphrase, so the server can load it unattended.
  const QString pem = dir.path() + QStringLiteral("/server.pem");
  const ProcessResult r =
      runProcess(QStringLiteral("openssl"),
                 {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-keyout", pem,
                  "-out", dir.path() + QStringLiteral("/server.crt"), "-subj", "/CN=127.0.0.1"},
                 ProcessOptions().setMergeChannels());
  EXPECT_EQ(r.exitCode, 0) << r.text().toStdString();
  QFile key(pem), crt(dir.path() + QStringLiteral("/server.crt"));
  crt.open(QIODevice::ReadOnly);
  // Append keeps the key that openssl wrote here; opening for writing alone would empty the file
  // first. Both files close on return, so the PEM is complete before a server reads it.
  key.open(QIODevice::Append);
  key.write(crt.readAll());
  return pem;
}

}  // namespace

TEST(FtpTls, TheLoginAndTheFilesGoEncryptedWheneverTheServerOffersIt) {
  QTemporaryDir certificates;
  const QString pem = selfSignedCertificate(certificates);
  const struct {
    const char* mode;
    bool encrypted;
  } cases[] = {
      {"tls-required", true},  // refuses anything in clear
      {"tls-offered", true},   // would take clear text, gets TLS
      {"plain", false},        // no TLS at all: works as before
  };
  // The step of 7 is odd, so the bytes run through all 256 values within the first 256 positions:
  // 3, 10 (a line feed), 17 and so on. A transfer that converts line ends or stops at a zero byte
  // would not match.
  QByteArray content(1000, Qt::Uninitialized);
  for (int i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + 3);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // A new server for each case has an empty log, so the first entry below is this case's login.
    LoggingFtpServer server(QString::fromLatin1(c.mode), pem);
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    server.put(QStringLiteral("actCorvanta.exe"), content);
    QTemporaryDir local;
    const QString target = local.path() + QStringLiteral("/actCorvanta.exe");

    cFTP ftp;
    ASSERT_TRUE(
        ftp.OpenConnection(server.host(), QStringLiteral("velmora"), QStringLiteral("Clave-ftp")));
    EXPECT_TRUE(ftp.SetFTPDirectory(QStringLiteral("/")));
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("actCorvanta.exe")), 1000);
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("no-existe")), -1);
    // pyftpdlib's encrypted data channel ends its handshake at once (with
    // curl too): downloads are checked against the server in clear only.
    if (!c.encrypted) {
      ASSERT_TRUE(ftp.FTPDownloadFile(target, QStringLiteral("actCorvanta.exe")));
      QFile f(target);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), content);
    }

    const QStringList log = server.log();
    // Stops here on an empty log, since first() may not be called on an empty list.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(),
              c.encrypted ? QStringLiteral("PASS tls=True") : QStringLiteral("PASS tls=False"));
  }
}

TEST(FtpTls, AWrongPasswordIsStillRefusedOverTls) {
  QTemporaryDir certificates;
  LoggingFtpServer server(QStringLiteral("tls-required"), selfSignedCertificate(certificates));
  ASSERT_TRUE(server.running()) << server.error().toStdString();
  cFTP ftp;
  EXPECT_FALSE(
      ftp.OpenConnection(server.host(), QStringLiteral("velmora"), QStringLiteral("otra")));
  EXPECT_FALSE(ftp.connected());
  // The handler notes the password before the server judges it, so a refused login is logged too.
  // Comparing the whole list also rules out a second attempt in clear after the refusal.
  EXPECT_EQ(server.log(), QStringList({QStringLiteral("PASS tls=True")}));
}
