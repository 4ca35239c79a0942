#include "online/RemoteNotice.h"

#include "frame/AppState.h"
#include "online/DriverInstall.h"
#include "online/InternetCheck.h"
#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/NumberText.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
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

namespace {
RemoteNoticeTimes& times() {
  static RemoteNoticeTimes t;
  return t;
}
}  // namespace

void setRemoteNoticeTimes(const RemoteNoticeTimes& t) { times() = t; }
RemoteNoticeTimes remoteNoticeTimes() { return times(); }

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
  int connectionSeconds = kRemoteConnectionTimeoutSeconds;
  bool driverListed = false;  // the driver the connection strings name is registered
};

// The driver's own time-outs: a reader that was given up still ends.
QString withTimeouts(const QString& connectionString, int timeoutSeconds) {
  QString text = connectionString.trimmed();
  while (text.endsWith(QLatin1Char(';'))) text.chop(1);
  const QString seconds = QString::number(timeoutSeconds);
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

// What the remote read was doing when it failed.
enum class RemoteStep { Connection, Notice, Version };

// A failure of the remote read as the "Menu principal" box tells it: the
// program's own number for a database failure (ErrorNumber::Database, as the
// local database's failures have) and a Spanish sentence that says what
// failed.  The driver's and the server's words go to the developer log only.
AppError remoteFailure(const AppError& raw, RemoteStep step, const QString& column) {
  const QString table =
      step == RemoteStep::Version ? QStringLiteral("Sistema") : QStringLiteral("Missatgeria");
  QString sentence;
  switch (raw.number()) {
    case 1044:  // access denied to the database: missing, or not the user's to read
      sentence = QStringLiteral(
          "El servidor de avisos no deja abrir la base de datos de avisos: no existe, o el "
          "usuario del servidor de avisos no tiene permiso para leerla.");
      break;
    case 1045:  // access denied for the user
    case 1130:  // host not allowed
    case 1698:  // access denied (authentication plugin)
      sentence = QStringLiteral(
          "El servidor de avisos ha rechazado el inicio de sesión: el usuario o la contraseña "
          "del servidor de avisos no son válidos.");
      break;
    case 1049:  // unknown database
      sentence = QStringLiteral("El servidor de avisos no tiene la base de datos de avisos.");
      break;
    case 1142:  // command denied on the table
      sentence = QStringLiteral("El servidor de avisos no permite leer la tabla %1.").arg(table);
      break;
    case 1146:  // no such table
      sentence = QStringLiteral("Falta la tabla %1 en la base de datos de avisos.").arg(table);
      break;
    case 1054: {  // unknown column, named by the statement
      const QRegularExpressionMatch named =
          QRegularExpression(QStringLiteral("Unknown column '([A-Za-z0-9_]+)'"))
              .match(raw.description());
      sentence = named.hasMatch() ? QStringLiteral(
                                        "Falta la columna %1 en la tabla %2 de la base de datos de "
                                        "avisos.")
                                        .arg(named.captured(1), table)
                                  : QStringLiteral(
                                        "Falta una columna en la tabla %1 de la base de datos de "
                                        "avisos.")
                                        .arg(table);
      break;
    }
    case 3265:  // a column the row does not hold
      sentence = QStringLiteral("Falta la columna %1 en la tabla %2 de la base de datos de avisos.")
                     .arg(column, table);
      break;
    case ErrorNumber::InvalidUseOfNull:
      sentence = step == RemoteStep::Version
                     ? QStringLiteral(
                           "La versión de la base de datos de avisos está vacía: la "
                           "columna %1 de la tabla %2 no tiene valor.")
                           .arg(column, table)
                     : QStringLiteral(
                           "El aviso de la base de datos de avisos está vacío: la "
                           "columna %1 de la tabla %2 no tiene valor.")
                           .arg(column, table);
      break;
    case ErrorNumber::Overflow:
    case ErrorNumber::TypeMismatch:
      sentence = QStringLiteral(
                     "La columna %1 de la tabla %2 de la base de datos de avisos no "
                     "tiene un número entero entre -32768 y 32767.")
                     .arg(column, table);
      break;
    default:
      sentence = step == RemoteStep::Connection
                     ? QStringLiteral("No se ha podido conectar con el servidor de avisos.")
                     : QStringLiteral(
                           "No se ha podido leer la tabla %1 de la base de datos de "
                           "avisos.")
                           .arg(table);
      break;
  }
  return AppError(ErrorNumber::Database, sentence, kSource);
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
  QString column;  // the column being read
  auto record = [&](const std::exception& e, RemoteStep step) {
    const AppError* app = dynamic_cast<const AppError*>(&e);
    AppError shown = app ? *app : AppError::from(e);
    QString description = shown.description();
    for (const QString& secret : in.secrets)
      if (!secret.isEmpty()) description.replace(secret, QStringLiteral("***"));
    const AppError masked(shown.number(), description, shown.source());
    qWarning("remote notice: %ld, %s", masked.number(), qUtf8Printable(masked.description()));
    hostSilent = hostDidNotAnswer(masked) || driverMissing(masked);
    failure = std::make_exception_ptr(remoteFailure(masked, step, column));
  };

  bool open = false;
  try {
    try {
      remote.openOdbc(withTimeouts(in.strings[0], in.connectionSeconds), in.connectionSeconds);
    } catch (const std::exception&) {
      remote.openOdbc(withTimeouts(in.strings[1], in.connectionSeconds), in.connectionSeconds);
    }
    open = true;
  } catch (const std::exception& e) {
    record(e, RemoteStep::Connection);
  }

  if (open) {
    // The reader keeps its own hold on the connection while it asks: a
    // program that ends meanwhile then drops Qt's list of connections
    // without closing this one, a close that would wait on the driver until
    // the query ends.  The hold goes before the connection is closed here.
    const QSqlDatabase held = remote.database();
    bool noticeRead = false;
    try {
      const Rows rows = remote.select(
          QStringLiteral("SELECT * FROM Missatgeria WHERE IdPrograma = 'VelmoraCas'"));
      if (rows.size() == 1) {
        const Row& row = rows.front();
        column = QStringLiteral("Missatge");
        notice.Missatge = noticeText(notNull(row, column).toString());
        column = QStringLiteral("Actualitzacio");
        notice.Actualitzacio = whole16(notNull(row, column));
        column = QStringLiteral("Obligatoria");
        notice.Obligatoria = whole16(notNull(row, column));
      }
      noticeRead = true;
    } catch (const std::exception& e) {
      record(e, RemoteStep::Notice);
    }
    if (noticeRead) {
      try {
        const Rows rows = remote.select(QStringLiteral("SELECT * FROM Sistema"));
        if (rows.size() == 1) {
          column = QStringLiteral("Ver_Velmora");
          notice.VersionRemota = versionNumber(notNull(rows.front(), column).toString());
          notice.VersionLocal = versionNumber(in.localVersion);
        }
      } catch (const std::exception& e) {
        record(e, RemoteStep::Version);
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
  in.connectionSeconds = times().connectionSeconds;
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
  if (!pending->done.wait_for(lock, std::chrono::milliseconds(times().deadlineMs),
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
  const qint64 deadlineMs = times().deadlineMs;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  watch->setInterval(20);
  QObject::connect(watch, &QTimer::timeout, context, [watch, pending, clock, deadlineMs, delivery] {
    std::optional<FinishedRead> result = resultOf(*pending);
    if (!result && clock->elapsed() < deadlineMs) return;
    watch->stop();
    watch->deleteLater();
    delivery(asRead(result ? *result : FinishedRead()));
  });
  watch->start();
}
