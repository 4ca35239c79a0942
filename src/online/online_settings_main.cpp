// velmora-online-settings: writes the online services' settings file
// ($XDG_CONFIG_HOME/Velmora/online.ini), readable by its owner only.
//
//   velmora-online-settings init                 a file for this machine alone, unless one exists
//   velmora-online-settings set SECTION KEY      stores the value read from standard input,
//                                                enciphered ("primary;fallback" for MYSQL and FTP)
//   velmora-online-settings plain SECTION KEY    stores the value from standard input as it is
//                                                (WEB Host)
//   velmora-online-settings signing-key FILE     stores the update signing key (a PEM public key)
//
// Values never go on the command line, where other users could read them.

#include "online/OnlineSettings.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

int usage() {
  QTextStream(stderr) << "usage: velmora-online-settings init | set SECTION KEY | plain SECTION KEY"
                         " | signing-key PUBLIC_KEY.pem\n";
  return 2;
}

QString standardInputLine() {
  QTextStream in(stdin);
  return in.readLine();
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const QString path = onlineSettingsPath();
  try {
    if (args.size() == 1 && args[0] == QLatin1String("init")) {
      if (writeDefaultOnlineSettings(path, false))
        QTextStream(stdout) << "written: " << path << "\n";
      return 0;
    }
    if (args.size() >= 2 && args[0] != QLatin1String("init") && !QFile::exists(path)) {
      QTextStream(stderr) << "no settings file at " << path
                          << ": run 'velmora-online-settings init' first\n";
      return 1;
    }
    if (args.size() == 3 && args[0] == QLatin1String("set")) {
      storeOnlineValue(path, args[1], args[2], standardInputLine());
      return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("plain")) {
      storePlainOnlineValue(path, args[1], args[2], standardInputLine());
      return 0;
    }
    if (args.size() == 2 && args[0] == QLatin1String("signing-key")) {
      QFile pem(args[1]);
      if (!pem.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "cannot read " << args[1] << "\n";
        return 1;
      }
      QByteArray base64;
      for (const QByteArray& line : pem.readAll().split('\n'))
        if (!line.startsWith("-----")) base64 += line.trimmed();
      storePlainOnlineValue(path, QStringLiteral("ACTUALIZACION"), QStringLiteral("ClavePublica"),
                            QString::fromLatin1(base64));
      return 0;
    }
  } catch (const AppError& e) {
    QTextStream(stderr) << e.number() << ", " << e.description() << "\n";
    return 1;
  }
  return usage();
}
