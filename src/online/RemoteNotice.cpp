#include "online/RemoteNotice.h"

#include "frame/AppState.h"
#include "online/InternetCheck.h"
#include "online/OnlineSettings.h"
#include "online/RemoteRoutes.h"
#include "platform/NumberText.h"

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

// A failure shown to the user names what failed, never the access data.
AppError withoutSecrets(const AppError& e) {
  QString description = e.description();
  for (const ParRemoto* p : {&PasswordMySQL(), &CadenaConexionRemota()})
    for (const QString& secret : *p)
      if (!secret.isEmpty()) description.replace(secret, QStringLiteral("***"));
  return AppError(e.number(), description, e.source());
}

}  // namespace

void setRemoteNoticeSource(std::function<RemoteNotice()> s) { source() = std::move(s); }

QString HostWebFabricante() {
  try {
    return readOnlineSettings().webHost;
  } catch (...) {
    return QString();
  }
}

RemoteNotice LeerAvisoRemoto() {
  if (source()) return source()();

  RemoteNotice notice;
  const QString host = HostWebFabricante();
  if (host.isEmpty() || !HayConexionInternet(host)) return notice;
  notice.answered = true;

  Connection& remote = ConexionRemota();
  auto record = [&](const std::exception& e) {
    const AppError* app = dynamic_cast<const AppError*>(&e);
    notice.failure = withoutSecrets(app ? *app : AppError::from(e));
  };

  bool open = false;
  try {
    try {
      remote.openOdbc(CadenaConexionRemota()[0]);
    } catch (const std::exception&) {
      remote.openOdbc(CadenaConexionRemota()[1]);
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
        notice.Missatge = notNull(row, QStringLiteral("Missatge")).toString().trimmed();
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
          notice.VersionLocal = versionNumber(appSettings().VersionPrograma);
        }
      } catch (const std::exception& e) {
        record(e);
      }
    }
  }
  remote.close();
  return notice;
}
