#include "online/cFTP.h"

#include <curl/curl.h>
#include <QCoreApplication>
#include <QUrl>

#include <mutex>

namespace {

void initialiseCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// How long the window thread may wait for the network between two turns of
// its event loop.
constexpr long kEventTurnMs = 50;

CURL* handle(void* p) { return static_cast<CURL*>(p); }

}  // namespace

QString& IdiomaFTP() {
  static QString language;
  return language;
}

cFTP::cFTP() {
  initialiseCurl();
  raise(Status::Init);
}

cFTP::~cFTP() {
  if (connection_) curl_easy_cleanup(handle(connection_));
  if (session_) curl_multi_cleanup(static_cast<CURLM*>(session_));
}

void cFTP::raise(Status status) {
  static const char* const esp[] = {" Inicializando servicio ...", " Conectando al servidor ...",
                                    " Preparando la descarga ...", " Iniciando la descarga ...",
                                    " Comprobando tamaño ...",     " Cerrando conexión ..."};
  static const char* const cat[] = {" Inicialitzant servei ...",    " Conectant al servidor ...",
                                    " Preparant la descàrrega ...", " Iniciant la descàrrega ...",
                                    " Comprovant mida ...",         " Tancant connexió ..."};
  const int index = static_cast<int>(status);
  if (IdiomaFTP() == QLatin1String("esp"))
    emit EstatFTP(QString::fromUtf8(esp[index]));
  else if (IdiomaFTP() == QLatin1String("cat"))
    emit EstatFTP(QString::fromUtf8(cat[index]));
}

QString cFTP::currentFolder() const { return folder_.join(QLatin1Char('/')); }

QByteArray cFTP::urlFor(const QStringList& folder, const QString& file) const {
  QByteArray url = "ftp://" + QUrl::toPercentEncoding(server_, ":[]") + "/";
  for (const QString& part : folder) url += QUrl::toPercentEncoding(part) + "/";
  url += QUrl::toPercentEncoding(file);
  return url;
}

struct cFTP::Observer {
  static int debug(CURL*, curl_infotype type, char*, size_t, void* self) {
    if (type == CURLINFO_HEADER_IN || type == CURLINFO_DATA_IN || type == CURLINFO_SSL_DATA_IN) {
      cFTP* client = static_cast<cFTP*>(self);
      client->heard_ = true;
      client->sinceHeard_.restart();
    }
    return 0;
  }
};

void cFTP::prepare(const QByteArray& url) {
  CURL* curl = handle(connection_);
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl, CURLOPT_USERNAME, user_.toLatin1().constData());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.toLatin1().constData());
  // The login and the transfers go encrypted (explicit TLS: AUTH TLS, then
  // PBSZ/PROT P) whenever the server offers it; a server without TLS is
  // still spoken to in clear, as before.  This is opportunistic encryption:
  // the update servers present self-signed certificates, and a verification
  // that fails would end the connection instead of falling back, so the
  // server's certificate is not verified.  It keeps the password and the
  // files from passive eavesdroppers, not from a server that impersonates
  // the real one; the update's detached signature guards what is installed.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(curl, CURLOPT_FTPPORT, nullptr);  // passive transfers
  curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);  // binary
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // The silence of the server is measured by run(), over every step; the
  // library's own limits stay as a late backstop.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, stalledSeconds_ + 10);
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, stalledSeconds_ + 10);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Observer::debug);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &cFTP::discard);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Dabrix FTP Client");
}

// Runs the prepared transfer while the window thread's events are handled
// between turns.  It gives up when the server has said nothing for the stall
// limit (stalled() then names the step: a login that heard nothing stalled
// at the greeting) or when the client is abandoned.
int cFTP::run(Stall step) {
  CURLM* multi = static_cast<CURLM*>(session_);
  CURL* curl = handle(connection_);
  stalled_ = Stall::None;
  heard_ = false;
  sinceHeard_.start();
  curl_multi_add_handle(multi, curl);
  int running = 1;
  int result = CURLE_FAILED_INIT;
  while (running) {
    if (abandoned()) break;
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (!running) break;
    curl_multi_poll(multi, nullptr, 0, kEventTurnMs, nullptr);
    QCoreApplication::processEvents();
    if (sinceHeard_.hasExpired(stalledSeconds_ * 1000)) {
      stalled_ = step == Stall::Login && !heard_ ? Stall::Greeting : step;
      break;
    }
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left))
    if (message->msg == CURLMSG_DONE && message->easy_handle == curl) result = message->data.result;
  if (result == CURLE_OPERATION_TIMEDOUT && stalled_ == Stall::None)
    stalled_ = step == Stall::Login && !heard_ ? Stall::Greeting : step;
  curl_multi_remove_handle(multi, curl);
  return result;
}

size_t cFTP::discard(char*, size_t size, size_t count, void*) { return size * count; }

void cFTP::CloseConnection() {
  raise(Status::Close);
  if (connection_) {
    curl_easy_cleanup(handle(connection_));
    connection_ = nullptr;
    curl_multi_cleanup(static_cast<CURLM*>(session_));
    session_ = nullptr;
  }
}

bool cFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword) {
  raise(Status::Open);
  stalled_ = Stall::None;
  if (busy_) return false;
  if (connection_) {
    curl_easy_cleanup(handle(connection_));
    connection_ = nullptr;
  }
  if (session_) curl_multi_cleanup(static_cast<CURLM*>(session_));
  session_ = curl_multi_init();
  if (!session_) return false;
  server_ = sServer;
  user_ = sUser;
  password_ = sPassword;
  folder_.clear();
  connection_ = curl_easy_init();
  if (!connection_) return false;
  // Logging in is the test: nothing is transferred.
  busy_ = true;
  prepare(urlFor({}, QString()));
  curl_easy_setopt(handle(connection_), CURLOPT_NOBODY, 1L);
  const int result = run(Stall::Login);
  busy_ = false;
  if (result != CURLE_OK) {
    curl_easy_cleanup(handle(connection_));
    connection_ = nullptr;
    return false;
  }
  return true;
}

bool cFTP::SetFTPDirectory(const QString& sDir) {
  raise(Status::Directory);
  stalled_ = Stall::None;
  if (!connection_ || busy_) return false;
  QStringList target = sDir.startsWith(QLatin1Char('/')) ? QStringList() : folder_;
  for (const QString& part : sDir.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".")) continue;
    if (part == QLatin1String("..")) {
      if (!target.isEmpty()) target.removeLast();
      continue;
    }
    target.append(part);
  }
  if (sDir.trimmed().isEmpty()) return false;
  busy_ = true;
  prepare(urlFor(target, QString()));
  curl_easy_setopt(handle(connection_), CURLOPT_NOBODY, 1L);
  const int result = run(Stall::Folder);
  busy_ = false;
  if (result != CURLE_OK) return false;
  folder_ = target;
  return true;
}

int32_t cFTP::GetFTPFileSize(const QString& sFile) {
  raise(Status::Size);
  stalled_ = Stall::None;
  if (!connection_ || busy_) return -2;
  busy_ = true;
  prepare(urlFor(folder_, sFile));
  curl_easy_setopt(handle(connection_), CURLOPT_NOBODY, 1L);
  const int result = run(Stall::Size);
  curl_off_t length = -1;
  curl_easy_getinfo(handle(connection_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  busy_ = false;
  if (result == CURLE_REMOTE_FILE_NOT_FOUND) return -1;
  if (result != CURLE_OK || length < 0) return -2;
  return static_cast<int32_t>(static_cast<uint32_t>(length & 0xFFFFFFFF));
}

size_t cFTP::receive(char* data, size_t size, size_t count, void* self) {
  return static_cast<cFTP*>(self)->received(data, size * count);
}

size_t cFTP::received(const char* data, size_t length) {
  if (!local_.isOpen()) {
    // The local file is made once the remote file is open and sending.
    local_.setFileName(localName_);
    if (!local_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      writeFailed_ = true;
      return 0;
    }
  }
  pending_.append(data, static_cast<qsizetype>(length));
  while (blocksDone_ < wholeBlocks_ && pending_.size() >= kBlock) {
    if (local_.write(pending_.constData(), kBlock) != kBlock) {
      writeFailed_ = true;
      return 0;
    }
    pending_.remove(0, kBlock);
    if (!local_.flush()) {
      writeFailed_ = true;
      return 0;
    }
    QCoreApplication::processEvents();
    ++blocksDone_;
    count_ += kBlock;
    emit FileTransferProgress(count_, size_);
  }
  return length;
}

bool cFTP::FTPDownloadFile(const QString& sLocal, const QString& sRemote) {
  raise(Status::Download);
  stalled_ = Stall::None;
  const QString local = sLocal.trimmed();
  const QString remote = sRemote.trimmed();
  if (local.isEmpty() || remote.isEmpty()) return false;
  const int32_t size = GetFTPFileSize(remote);
  if (size <= 0) return false;
  if (!connection_ || busy_) return false;

  localName_ = local;
  pending_.clear();
  size_ = size;
  count_ = 0;
  wholeBlocks_ = size / kBlock;
  blocksDone_ = 0;
  writeFailed_ = false;

  busy_ = true;
  prepare(urlFor(folder_, remote));
  curl_easy_setopt(handle(connection_), CURLOPT_WRITEFUNCTION, &cFTP::receive);
  curl_easy_setopt(handle(connection_), CURLOPT_WRITEDATA, this);
  const int result = run(Stall::Transfer);
  busy_ = false;

  bool ok = result == CURLE_OK && !writeFailed_ && blocksDone_ == wholeBlocks_;
  const int32_t remainder = size % kBlock;
  if (ok && remainder != 0) {
    if (pending_.size() < remainder) {
      ok = false;
    } else if (local_.write(pending_.constData(), remainder) != remainder || !local_.flush()) {
      ok = false;
      writeFailed_ = true;
    }
  }
  pending_.clear();
  if (local_.isOpen()) local_.close();
  if (!ok) return false;
  count_ += remainder;
  emit FileTransferProgress(count_, count_);
  CloseConnection();
  return true;
}
