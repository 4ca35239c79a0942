#include "online/RemoteNotice.h"

#include "frame/AppState.h"
#include "online/DriverInstall.h"
#include "online/InternetCheck.h"
#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

RemoteNoticeRead& source() {
  static RemoteNoticeRead s;
  return s;
}

const QString kSource = QStringLiteral("MDIfrmMenu");

AppError nullUse() { return invalidUseOfNull(QString(), kSource); }

QVariant notNull(const Row& row, const QString& column) {
  const QVariant v = row.value(column);
  if (v.isNull()) throw nullUse();
  return v;
}

int16_t whole16(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: return NumberText::toWhole16(v.toString());
    default: return NumberText::toWhole16(v.toDouble());
  }
}

// The number of a version text ("3.24" gives 3240).
double versionNumber(const QString& text) { return NumberText::val(text) * 1000.0; }

// The notice as it is shown: never longer than kNoticeMaxLength characters.
QString noticeText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.size() <= kNoticeMaxLength) return trimmed;
  qsizetype cut = kNoticeMaxLength;
  if (trimmed.at(cut - 1).isHighSurrogate()) --cut;  // never half a character
  return trimmed.left(cut) + QChar(0x2026);
}

}  // namespace

void setRemoteNoticeSource(RemoteNoticeRead s) { source() = std::move(s); }

QString makerWebHost() {
  try {
    return readOnlineSettings().webHost;
  } catch (const AppError&) {
    // No online settings, or unreadable ones: no host to ask.
    return QString();
  }
}

namespace {

std::atomic<int> pendingReads{0};

// What a read needs, copied before it leaves the calling thread.
struct ReadInput {
  QString host;
  RemotePair strings;
  QStringList secrets;
  QString localVersion;
  bool driverListed = false;  // the driver the connection strings name is registered
};

// The driver's own time-outs: a reader that was given up still ends.
QString withTimeouts(const QString& connectionString) {
  QString text = connectionString.trimmed();
  while (text.endsWith(QLatin1Char(';'))) text.chop(1);
  const QString seconds = QString::number(kRemoteConnectionTimeoutSeconds);
  return text + QStringLiteral(";CONN_TIMEOUT=%1;READ_TIMEOUT=%1;WRITE_TIMEOUT=%1").arg(seconds);
}

// The driver's numbers for a server that cannot be reached, a connection
// refused, lost or broken, and a time-out: the host does not answer.
bool hostDidNotAnswer(long number) {
  switch (number) {
    case 2002:  // cannot connect (socket)
    case 2003:  // cannot connect (TCP/IP): refused or unreachable
    case 2005:  // unknown host
    case 2006:  // server gone away
    case 2013:  // lost connection
    case 2055:  // lost connection, system error
      return true;
    default: return false;
  }
}

bool hostDidNotAnswer(const AppError& failure) {
  if (hostDidNotAnswer(failure.number())) return true;
  // A time-out that the driver manager reports without the server's number.
  const QString text = failure.description();
  return text.contains(QStringLiteral("timeout"), Qt::CaseInsensitive) ||
         text.contains(QStringLiteral("timed out"), Qt::CaseInsensitive) ||
         text.contains(QStringLiteral("Lost connection"), Qt::CaseInsensitive) ||
         text.contains(QStringLiteral("Can't connect"), Qt::CaseInsensitive);
}

// The driver manager's answer when the driver's library cannot be loaded
// (a registered copy that is gone or broken): a driver that the start-up
// could not install, which it does not tell.  The read then ends without a
// notice.
bool driverMissing(const AppError& failure) {
  const QString text = failure.description();
  return text.contains(QStringLiteral("Can't open lib"), Qt::CaseInsensitive) ||
         text.contains(QStringLiteral("Data source name not found"), Qt::CaseInsensitive);
}

// Fills `notice` with what the remote database holds; throws the last
// failure of the connection or of a query once the connection is closed.
void readRemote(const ReadInput& in, RemoteNotice& notice) {
  notice = RemoteNotice();
  // A driver that the start-up could not register is not told: without it
  // nothing can be asked.
  if (!in.driverListed) return;
  if (!HayConexionInternet(in.host)) return;
  notice.answered = true;

  static std::atomic<int> serial{0};
  Connection remote(QStringLiteral("AvisoRemoto%1").arg(++serial));
  // Each step is tried in turn; the last failure, its secrets masked, is the
  // one thrown at the end.
  std::exception_ptr failure;
  bool hostSilent = false;
  auto record = [&](const std::exception& e) {
    const AppError* app = dynamic_cast<const AppError*>(&e);
    AppError shown = app ? *app : AppError::from(e);
    QString description = shown.description();
    for (const QString& secret : in.secrets)
      if (!secret.isEmpty()) description.replace(secret, QStringLiteral("***"));
    const AppError masked(shown.number(), description, shown.source());
    hostSilent = hostDidNotAnswer(masked) || driverMissing(masked);
    failure = std::make_exception_ptr(masked);
  };

  bool open = false;
  try {
    try {
      remote.openOdbc(withTimeouts(in.strings[0]), kRemoteConnectionTimeoutSeconds);
    } catch (const std::exception&) {
      remote.openOdbc(withTimeouts(in.strings[1]), kRemoteConnectionTimeoutSeconds);
    }
    open = true;
  } catch (const std::exception& e) {
    record(e);
  }

  if (open) {
    bool noticeRead = false;
    try {
      const Rows rows = remote.select(
          QStringLiteral("SELECT * FROM Missatgeria WHERE IdPrograma = 'VelmoraCas'"));
      if (rows.size() == 1) {
        const Row& row = rows.front();
        notice.Missatge = noticeText(notNull(row, QStringLiteral("Missatge")).toString());
        notice.Actualitzacio = whole16(notNull(row, QStringLiteral("Actualitzacio")));
        notice.Obligatoria = whole16(notNull(row, QStringLiteral("Obligatoria")));
      }
      noticeRead = true;
    } catch (const std::exception& e) {
      record(e);
    }
    if (noticeRead) {
      try {
        const Rows rows = remote.select(QStringLiteral("SELECT * FROM Sistema"));
        if (rows.size() == 1) {
          notice.VersionRemota =
              versionNumber(notNull(rows.front(), QStringLiteral("Ver_Velmora")).toString());
          notice.VersionLocal = versionNumber(in.localVersion);
        }
      } catch (const std::exception& e) {
        record(e);
      }
    }
  }
  remote.close();
  // A host that refused, lost or kept silent on the connection is a host
  // that does not answer, and without the driver nothing can be asked:
  // nothing read, nothing to tell.
  if (hostSilent) {
    notice = RemoteNotice();
    return;
  }
  if (failure) std::rethrow_exception(failure);
}

// A finished read: what it read and the failure that stopped it.
struct FinishedRead {
  RemoteNotice notice;
  std::exception_ptr failure;

  // Hands the read over as the caller takes it: fills, then throws.
  void replay(RemoteNotice& into) const {
    into = notice;
    if (failure) std::rethrow_exception(failure);
  }
};

RemoteNoticeRead asRead(FinishedRead finished) {
  return [finished](RemoteNotice& into) { finished.replay(into); };
}

// The result of a read running on its own thread.
struct PendingRead {
  std::mutex mutex;
  std::condition_variable done;
  std::optional<FinishedRead> result;
};

}  // namespace

int pendingNoticeReads() { return pendingReads.load(); }

namespace {

// Starts the read on a thread of its own, so that a host that accepts and
// then keeps silent, or a table that another session holds, cannot keep the
// caller waiting past the deadline.  A read given up ends on the driver's
// time-outs and its result is dropped.  Null when there is nothing to read.
std::shared_ptr<PendingRead> startRead() {
  ReadInput in;
  in.host = makerWebHost();
  if (in.host.isEmpty()) return nullptr;
  in.strings = CadenaConexionRemota();
  for (const RemotePair* p : {&PasswordMySQL(), &CadenaConexionRemota()})
    for (const QString& secret : *p) in.secrets << secret;
  in.localVersion = appSettings().VersionPrograma;
  in.driverListed = odbcDriverListed(qEnvironmentVariable("ODBCSYSINI"));

  auto pending = std::make_shared<PendingRead>();
  ++pendingReads;
  std::thread([pending, in] {
    FinishedRead finished;
    try {
      readRemote(in, finished.notice);
    } catch (const AppError&) {
      // Thrown again on the caller's thread, where it is shown.
      finished.failure = std::current_exception();
    } catch (const std::exception& e) {
      finished.failure = std::make_exception_ptr(AppError::from(e));
    }
    {
      std::lock_guard<std::mutex> lock(pending->mutex);
      pending->result = std::move(finished);
    }
    pending->done.notify_all();
    --pendingReads;
  }).detach();
  return pending;
}

std::optional<FinishedRead> resultOf(PendingRead& pending) {
  std::lock_guard<std::mutex> lock(pending.mutex);
  return pending.result;
}

}  // namespace

void readRemoteNotice(RemoteNotice& notice) {
  notice = RemoteNotice();
  if (source()) {
    source()(notice);
    return;
  }
  const std::shared_ptr<PendingRead> pending = startRead();
  if (!pending) return;
  std::unique_lock<std::mutex> lock(pending->mutex);
  if (!pending->done.wait_for(lock, std::chrono::seconds(kRemoteNoticeTimeoutSeconds),
                              [&] { return pending->result.has_value(); }))
    return;  // as for a host that does not answer
  const FinishedRead finished = *pending->result;
  lock.unlock();
  finished.replay(notice);
}

void readRemoteNoticeInBackground(QObject* context,
                               std::function<void(const RemoteNoticeRead&)> delivery) {
  if (source()) {
    // The test's answer arrives as a read would: through the events.
    const RemoteNoticeRead answer = source();
    QTimer::singleShot(0, context, [answer, delivery] { delivery(answer); });
    return;
  }
  const std::shared_ptr<PendingRead> pending = startRead();
  if (!pending) {
    QTimer::singleShot(0, context, [delivery] { delivery(asRead(FinishedRead())); });
    return;
  }
  // The calling thread looks for the result now and then: the reader never
  // touches an object of the caller, which may be gone before it ends.
  auto* watch = new QTimer(context);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  watch->setInterval(20);
  QObject::connect(watch, &QTimer::timeout, context, [watch, pending, clock, delivery] {
    std::optional<FinishedRead> result = resultOf(*pending);
    if (!result && clock->elapsed() < kRemoteNoticeTimeoutSeconds * 1000) return;
    watch->stop();
    watch->deleteLater();
    delivery(asRead(result ? *result : FinishedRead()));
  });
  watch->start();
}
