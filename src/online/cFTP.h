#pragma once

#include <QByteArray>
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
  // A transfer that receives nothing for this many seconds fails, so that a
  // server gone silent partway cannot hold the program.
  static constexpr long kStalledSeconds = 60;
  void setStalledLimit(long seconds) { stalledSeconds_ = seconds; }

 signals:
  void FileTransferProgress(int lCurrentBytes, int lTotalBytes);
  void EstatFTP(const QString& Missatge);

 private:
  enum class Status { Init, Open, Directory, Download, Size, Close };
  void raise(Status status);
  QByteArray urlFor(const QStringList& folder, const QString& file) const;
  void prepare(const QByteArray& url);
  int run(bool pumpEvents);
  static size_t discard(char*, size_t size, size_t count, void*);
  static size_t receive(char* data, size_t size, size_t count, void* self);
  size_t received(const char* data, size_t length);

  CURLM* session_ = nullptr;  // holds the cached control connection
  CURL* connection_ = nullptr;
  QString server_, user_, password_;
  QStringList folder_;
  bool busy_ = false;
  long stalledSeconds_ = kStalledSeconds;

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
