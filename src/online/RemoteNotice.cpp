#include "online/RemoteNotice.h"

#include "frame/AppState.h"
#include "online/InternetCheck.h"
#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

std::function<RemoteNotice()>& source() {
  static std::function<RemoteNotice()> s;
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

// The notice as it is shown: never longer than kLongitudAviso characters.
QString noticeText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.size() <= kLongitudAviso) return trimmed;
  qsizetype cut = kLongitudAviso;
  if (trimmed.at(cut - 1).isHighSurrogate()) --cut;  // never half a character
  return trimmed.left(cut) + QChar(0x2026);
}

}  // namespace

void setRemoteNoticeSource(std::function<RemoteNotice()> s) { source() = std::move(s); }

QString HostWebFabricante() {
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
  ParRemoto strings;
  QStringList secrets;
  QString localVersion;
};

// The driver's own time-outs: a reader that was given up still ends.
QString withTimeouts(const QString& connectionString) {
  QString text = connectionString.trimmed();
  while (text.endsWith(QLatin1Char(';'))) text.chop(1);
  const QString seconds = QString::number(kPlazoConexionRemota);
  return text + QStringLiteral(";CONN_TIMEOUT=%1;READ_TIMEOUT=%1;WRITE_TIMEOUT=%1").arg(seconds);
}

RemoteNotice readRemote(const ReadInput& in) {
  RemoteNotice notice;
  if (!HayConexionInternet(in.host)) return notice;
  notice.answered = true;

  static std::atomic<int> serial{0};
  Connection remote(QStringLiteral("AvisoRemoto%1").arg(++serial));
  auto record = [&](const std::exception& e) {
    const AppError* app = dynamic_cast<const AppError*>(&e);
    AppError shown = app ? *app : AppError::from(e);
    QString description = shown.description();
    for (const QString& secret : in.secrets)
      if (!secret.isEmpty()) description.replace(secret, QStringLiteral("***"));
    notice.failure = AppError(shown.number(), description, shown.source());
  };

  bool open = false;
  try {
    try {
      remote.openOdbc(withTimeouts(in.strings[0]), kPlazoConexionRemota);
    } catch (const std::exception&) {
      remote.openOdbc(withTimeouts(in.strings[1]), kPlazoConexionRemota);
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
  return notice;
}

// The result of a read running on its own thread.
struct PendingRead {
  std::mutex mutex;
  std::condition_variable done;
  std::optional<RemoteNotice> result;
};

}  // namespace

int lecturasAvisoPendientes() { return pendingReads.load(); }

RemoteNotice LeerAvisoRemoto() {
  if (source()) return source()();

  ReadInput in;
  in.host = HostWebFabricante();
  if (in.host.isEmpty()) return RemoteNotice();
  in.strings = CadenaConexionRemota();
  for (const ParRemoto* p : {&PasswordMySQL(), &CadenaConexionRemota()})
    for (const QString& secret : *p) in.secrets << secret;
  in.localVersion = appSettings().VersionPrograma;

  // The read runs on a thread of its own, so that a host that accepts and
  // then keeps silent, or a table that another session holds, cannot keep
  // the start waiting past the deadline.  A read given up ends on the
  // driver's time-outs and its result is dropped.
  auto pending = std::make_shared<PendingRead>();
  ++pendingReads;
  std::thread([pending, in] {
    RemoteNotice notice;
    try {
      notice = readRemote(in);
    } catch (const std::exception&) {
      // An unreachable or refusing remote database: no notice at the start.
      notice = RemoteNotice();
    }
    {
      std::lock_guard<std::mutex> lock(pending->mutex);
      pending->result = std::move(notice);
    }
    pending->done.notify_all();
    --pendingReads;
  }).detach();

  std::unique_lock<std::mutex> lock(pending->mutex);
  if (!pending->done.wait_for(lock, std::chrono::seconds(kPlazoAvisoRemoto),
                              [&] { return pending->result.has_value(); }))
    return RemoteNotice();  // as for a host that does not answer
  return *pending->result;
}
