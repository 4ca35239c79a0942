#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

typedef void CURL;
typedef void CURLM;

// The status language of every FTP client: "esp" Spanish, "cat" Catalan,
// anything else no status at all.
QString& IdiomaFTP();

// The FTP client: connects, changes the remote folder, asks for a file's
// size and downloads one file in binary mode over passive connections,
// announcing each operation through EstatFTP and the download's progress in
// blocks of 255 bytes through FileTransferProgress.  No operation shows or
// throws anything: the results report failure.
class cFTP : public QObject {
  Q_OBJECT

 public:
  cFTP();
  ~cFTP() override;

  void CloseConnection();
  bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword);
  bool FTPDownloadFile(const QString& sLocal, const QString& sRemote);
  bool SetFTPDirectory(const QString& sDir);
  // The remote file's size; -1 when nothing matches the name, -2 on any
  // other failure (no connection included).
  int32_t GetFTPFileSize(const QString& sFile);

  bool connected() const { return connection_ != nullptr; }
  // True when the last download failed because its local file could not be
  // written (a full disk, as a rule), not because of the server.
  bool localWriteFailed() const { return writeFailed_; }
  // The remote current folder, from the login folder ("" at the start).
  QString currentFolder() const;

  static constexpr int kBlock = 255;
  // Every step (the connection, the login, the change of folder, the size
  // query, the download) fails once nothing has come from the server for
  // this many seconds, so that a server gone silent cannot hold the program.
  // While a step waits, the window thread's events are handled.
  static constexpr long kStalledSeconds = 20;
  void setStalledLimit(long seconds) { stalledSeconds_ = seconds; }
  long stalledLimit() const { return stalledSeconds_; }

  // Where the server went silent when the last step failed that way.
  enum class Stall { None, Greeting, Login, Folder, Size, Transfer };
  Stall stalled() const { return stalled_; }

  // Gives up the step under way, and every later one, at once (the window
  // was asked to close).  A client may also give up with another one.
  void abandon() { abandoned_ = true; }
  bool abandoned() const { return abandoned_ || (follows_ && follows_->abandoned()); }
  void abandonWith(const cFTP& other) { follows_ = &other; }

 signals:
  void FileTransferProgress(int lCurrentBytes, int lTotalBytes);
  void EstatFTP(const QString& Missatge);

 private:
  enum class Status { Init, Open, Directory, Download, Size, Close };
  void raise(Status status);
  QByteArray urlFor(const QStringList& folder, const QString& file) const;
  void prepare(const QByteArray& url);
  int run(Stall step);
  struct Observer;  // notes what comes from the server
  static size_t discard(char*, size_t size, size_t count, void*);
  static size_t receive(char* data, size_t size, size_t count, void* self);
  size_t received(const char* data, size_t length);

  CURLM* session_ = nullptr;  // holds the cached control connection
  CURL* connection_ = nullptr;
  QString server_, user_, password_;
  QStringList folder_;
  bool busy_ = false;
  long stalledSeconds_ = kStalledSeconds;
  Stall stalled_ = Stall::None;
  bool abandoned_ = false;
  const cFTP* follows_ = nullptr;
  bool heard_ = false;  // something came from the server in the step under way
  QElapsedTimer sinceHeard_;

  // The download under way.
  QFile local_;
  QString localName_;
  QByteArray pending_;
  int32_t size_ = 0;
  int32_t count_ = 0;
  int32_t wholeBlocks_ = 0;
  int32_t blocksDone_ = 0;
  bool writeFailed_ = false;
};
