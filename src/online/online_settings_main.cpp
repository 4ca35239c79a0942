// velmora-online-settings: writes the online services' settings file
// ($XDG_CONFIG_HOME/Velmora/online.ini), readable by its owner only.
//
//   velmora-online-settings init                 a file for this machine alone, unless one exists
//   velmora-online-settings set SECTION KEY      stores the value read from standard input,
//                                                enciphered ("primary;fallback" for MYSQL and FTP)
//   velmora-online-settings plain SECTION KEY    stores the value from standard input as it is
//                                                (WEB Host)
//   velmora-online-settings signing-key FILE     stores the update signing key (a PEM public key)
//   velmora-online-settings unset SECTION KEY    removes a value (an enciphered pair becomes
//                                                ";", both halves empty)
//
// Values never go on the command line, where other users could read them.
// Only the values below are taken; an unknown section or key, an empty value
// and a signing key that is not an Ed25519 public key are refused with a
// message and exit status 1, and the file stays as it was.

#include "online/OnlineSettings.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

int usage() {
  QTextStream(stderr) << "usage: velmora-online-settings init | set SECTION KEY | plain SECTION KEY"
                         " | unset SECTION KEY | signing-key PUBLIC_KEY.pem\n";
  return 2;
}

enum class Form { Pair, Enciphered, Plain, SigningKey };

// The values the tool writes, and how each is stored.
struct Value {
  const char* section;
  const char* key;
  Form form;
};
constexpr Value kValues[] = {
    {"MYSQL", "Ruta", Form::Pair},        {"MYSQL", "Usuario", Form::Pair},
    {"MYSQL", "Password", Form::Pair},    {"MYSQL", "BaseDatos", Form::Pair},
    {"FTP", "Ruta", Form::Pair},          {"FTP", "RutaClientes", Form::Pair},
    {"FTP", "RutaDescargas", Form::Pair}, {"FTP", "Usuario", Form::Pair},
    {"FTP", "Password", Form::Pair},      {"ACTUALIZACION", "Clave", Form::Enciphered},
    {"WEB", "Host", Form::Plain},         {"ACTUALIZACION", "ClavePublica", Form::SigningKey},
};

// The value a command may write (section and key as the settings file reads
// them: letter case aside), or nothing, after saying which ones it takes.
const Value* known(const QString& command, const QString& section, const QString& key) {
  auto takes = [&](const Value& v) {
    if (command == QLatin1String("unset")) return true;
    if (command == QLatin1String("plain")) return v.form == Form::Plain;
    return v.form == Form::Pair || v.form == Form::Enciphered;  // set
  };
  QStringList names;
  for (const Value& v : kValues) {
    if (!takes(v)) continue;
    if (section.compare(QLatin1String(v.section), Qt::CaseInsensitive) == 0 &&
        key.compare(QLatin1String(v.key), Qt::CaseInsensitive) == 0)
      return &v;
    names << QStringLiteral("%1 %2").arg(QLatin1String(v.section), QLatin1String(v.key));
  }
  QTextStream(stderr) << QStringLiteral("Sección o clave desconocida: %1 %2. '%3' acepta: %4.\n")
                             .arg(section, key, command, names.join(QStringLiteral(", ")));
  return nullptr;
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
    if (args.size() == 3 && (args[0] == QLatin1String("set") || args[0] == QLatin1String("plain") ||
                             args[0] == QLatin1String("unset"))) {
      const Value* value = known(args[0], args[1], args[2]);
      if (!value) return 1;
      const QString section = QLatin1String(value->section);
      const QString key = QLatin1String(value->key);
      if (args[0] == QLatin1String("unset")) {
        if (value->form == Form::Pair)
          storeOnlineValue(path, section, key, QStringLiteral(";"));
        else
          storePlainOnlineValue(path, section, key, QString());
        return 0;
      }
      const QString text = standardInputLine();
      if (text.trimmed().isEmpty()) {
        QTextStream(stderr) << QStringLiteral(
                                   "El valor de %1 %2 está vacío: no se guarda. Para quitar un "
                                   "valor use 'velmora-online-settings unset %1 %2'.\n")
                                   .arg(section, key);
        return 1;
      }
      if (value->form == Form::Plain)
        storePlainOnlineValue(path, section, key, text);
      else
        storeOnlineValue(path, section, key, text);
      return 0;
    }
    if (args.size() == 2 && args[0] == QLatin1String("signing-key")) {
      QFile pem(args[1]);
      if (!pem.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "cannot read " << args[1] << "\n";
        return 1;
      }
      const QString signingKey = signingKeyFromPem(pem.read(64 * 1024), args[1]);
      storePlainOnlineValue(path, QStringLiteral("ACTUALIZACION"), QStringLiteral("ClavePublica"),
                            signingKey);
      return 0;
    }
  } catch (const AppError& e) {
    QTextStream(stderr) << e.number() << ", " << e.description() << "\n";
    return 1;
  }
  return usage();
}
