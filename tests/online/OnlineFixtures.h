#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

// Writes the online settings file afresh: the cipher key, and for each
// "SECTION/Key" the plain value "primary;fallback" (enciphered on the way).
void writeOnlineSettings(const std::map<QString, QString>& plainValues,
                         const QString& webHost = QStringLiteral("127.0.0.1:1"));

// The folder where the built programs lie (mvxinstaller, mvxdcomp).
QString builtProgramsFolder();

// Copies a built program into the program folder.
void copyBuiltProgram(const QString& programFolder, const QString& name);

// The MariaDB ODBC driver library of the system's package.
QString systemOdbcDriver();

// A free TCP port on 127.0.0.1 (closed again).
quint16 freePort();

// A listener on 127.0.0.1 that accepts connections: stands for a web host.
class LocalHost {
 public:
  LocalHost();
  ~LocalHost();
  LocalHost(const LocalHost&) = delete;
  LocalHost& operator=(const LocalHost&) = delete;
  quint16 port() const { return port_; }
  QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

 private:
  int fd_ = -1;
  quint16 port_ = 0;
};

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
// root is a temporary folder; one user may read it.
class FtpServer {
 public:
  FtpServer(const QString& user, const QString& password);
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
