// velmora-online-settings: writes the online services' settings file
// ($XDG_CONFIG_HOME/Velmora/online.ini), readable by its owner only.
//
//   velmora-online-settings init                 a file for this machine alone, unless one exists
//                                                (an empty file counts as none)
//   velmora-online-settings set SECTION KEY      stores the value read from standard input,
//                                                enciphered ("primary;fallback" for MYSQL and FTP)
//   velmora-online-settings plain SECTION KEY    stores the value from standard input as it is
//                                                (WEB Host)
//   velmora-online-settings signing-key FILE     stores the update signing key (a PEM public key)
//   velmora-online-settings unset SECTION KEY    removes a value (an enciphered pair becomes
//                                                ";", both halves empty)
//
// Values never go on the command line, where other users could read them.
// Only the values below are taken; an unknown section or key, a value given
// to the command that does not store it, an empty value and a signing key
// that is not an Ed25519 public key are refused with a message and exit
// status 1.  Every change is read back by the program's own start-up reader
// before it takes the file's place (OnlineSettingsChange): a change with
// which the program would not start, or would read another value, is refused
// with the reason and the form the value takes.  So an "unset" of a database
// value, which leaves the remote database's settings incomplete, is refused:
// a removal is taken where the start does without the value (the FTP values,
// the web host, the update's password and signing key).  A refused command
// writes nothing and leaves the file as it was.

#include "online/Cipher.h"
#include "online/OnlineSettings.h"
#include "online/OnlineSettingsChange.h"
#include "online/RemoteRoutes.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <iterator>
#include <optional>

namespace {

const QString kTool = QStringLiteral("velmora-online-settings");

int usage() {
  QTextStream(stderr) << QStringLiteral(
      "Uso: velmora-online-settings init | set SECCIÓN CLAVE | plain SECCIÓN CLAVE"
      " | unset SECCIÓN CLAVE | signing-key CLAVE_PÚBLICA.pem\n"
      "  init                 crea el archivo de ajustes en línea para este equipo, si no existe\n"
      "  set SECCIÓN CLAVE    guarda cifrado el valor leído de la entrada estándar\n"
      "                       ('principal;alternativo' en MYSQL y FTP)\n"
      "  plain SECCIÓN CLAVE  guarda tal cual el valor leído de la entrada estándar (WEB Host)\n"
      "  unset SECCIÓN CLAVE  quita un valor\n"
      "  signing-key ARCHIVO  guarda la clave pública Ed25519 que firma las actualizaciones\n");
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

QString nameOf(const Value& v) {
  return QStringLiteral("%1 %2").arg(QLatin1String(v.section), QLatin1String(v.key));
}

// The command that stores a value of this form, and how the program reads it.
QString commandFor(const Value& v) {
  switch (v.form) {
    case Form::Plain:
      return QStringLiteral("el programa lo lee tal cual, sin cifrar; use '%1 plain %2'")
          .arg(kTool, nameOf(v));
    case Form::SigningKey:
      return QStringLiteral(
                 "se toma de un archivo de clave pública; use '%1 signing-key "
                 "CLAVE_PÚBLICA.pem'")
          .arg(kTool);
    default:
      return QStringLiteral("el programa lo lee cifrado; use '%1 set %2'").arg(kTool, nameOf(v));
  }
}

// The value a command may write (section and key as the settings file reads
// them: letter case aside), or nothing, after saying why not and which ones
// it takes.
const Value* known(const QString& command, const QString& section, const QString& key) {
  auto takes = [&](const Value& v) {
    if (command == QLatin1String("unset")) return true;
    if (command == QLatin1String("plain")) return v.form == Form::Plain;
    return v.form == Form::Pair || v.form == Form::Enciphered;  // set
  };
  QStringList names;
  const Value* other = nullptr;  // the value, stored by another command
  for (const Value& v : kValues) {
    const bool named = section.compare(QLatin1String(v.section), Qt::CaseInsensitive) == 0 &&
                       key.compare(QLatin1String(v.key), Qt::CaseInsensitive) == 0;
    if (!takes(v)) {
      if (named) other = &v;
      continue;
    }
    if (named) return &v;
    names << nameOf(v);
  }
  QTextStream err(stderr);
  if (other)
    err << QStringLiteral("'%1' no guarda %2: %3. ")
               .arg(command, nameOf(*other), commandFor(*other));
  else
    err << QStringLiteral("Sección o clave desconocida: %1 %2. ").arg(section, key);
  err << QStringLiteral("'%1' acepta: %2.\n").arg(command, names.join(QStringLiteral(", ")));
  return nullptr;
}

// The row of a value among the start's nine stored values, or -1.
int rowOf(const Value& v) {
  for (size_t row = 0; row < kOnlineEntries.size(); ++row)
    if (QLatin1String(kOnlineEntries[row].section) == QLatin1String(v.section) &&
        QLatin1String(kOnlineEntries[row].key) == QLatin1String(v.key))
      return static_cast<int>(row);
  return -1;
}

// The form a value is written in, as the refusal of a value tells it.
QString expectedForm(const Value& v, bool removal) {
  if (v.form == Form::Pair && removal)
    return QStringLiteral(
               "El programa necesita completos el servidor, el usuario, la contraseña y la base "
               "de datos de avisos (MYSQL Ruta, Usuario, Password y BaseDatos) en el valor "
               "principal o en el alternativo: en lugar de quitar %1, cámbielo con '%2 set %1' "
               "escribiendo 'principal;alternativo'.")
        .arg(nameOf(v), kTool);
  switch (v.form) {
    case Form::Pair:
      return QStringLiteral(
          "Escríbalo como 'principal;alternativo': el valor principal, un punto y coma y el "
          "alternativo ('valor;' cuando no hay alternativo), con caracteres de ISO-8859-15 y "
          "127 como máximo.");
    case Form::Enciphered:
      return QStringLiteral("Escríbalo con caracteres de ISO-8859-15, 127 como máximo.");
    case Form::Plain:
      return QStringLiteral("Escríbalo con caracteres de ISO-8859-15, sin espacios alrededor.");
    case Form::SigningKey: break;
  }
  return QStringLiteral("Dé un archivo PEM con la clave pública Ed25519.");
}

// What the start reads for the value against what was meant: a refusal when
// they differ.
OnlineSettingsCheck readsAs(const Value& v, const QString& meant) {
  return [&v, meant](const OnlineSettings& settings,
                     const RemoteRoutesRead& routes) -> std::optional<AppError> {
    QString read;
    const int row = rowOf(v);
    if (row >= 0)
      read = routes.pairs[row][0] + QLatin1Char(';') + routes.pairs[row][1];
    else if (v.form == Form::Enciphered)
      read = archivePassword(settings);
    else if (v.form == Form::Plain)
      read = settings.webHost;
    else
      read = settings.signingKey;
    if (read == meant || (meant.isEmpty() && read == QLatin1String(";"))) return std::nullopt;
    return AppError(ErrorNumber::InvalidCall,
                    QStringLiteral("el programa lo leería de otra manera que como se ha escrito"),
                    QStringLiteral("online.ini"));
  };
}

// Makes a change of one value; the exit status.
int change(const QString& path, const Value& v, const QString& meant, bool removal,
           const std::function<void(const QString& copy)>& write) {
  const std::optional<OnlineSettingsRefusal> refused =
      changeOnlineSettings(path, write, readsAs(v, meant));
  if (!refused) return 0;
  QString why = refused->failure.description();
  if (why.endsWith(QLatin1Char('.'))) why.chop(1);
  if (refused->startFails)
    why = QStringLiteral("con el cambio el programa no arrancaría (Error AbrirCamino: %1, %2)")
              .arg(refused->failure.number())
              .arg(why);
  QTextStream(stderr) << QStringLiteral(
                             "No se %1 %2: %3. %4 El archivo %5 se conserva como "
                             "estaba.\n")
                             .arg(removal ? QStringLiteral("quita") : QStringLiteral("guarda"),
                                  nameOf(v), why, expectedForm(v, removal), path);
  return 1;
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
      if (initOnlineSettings(path))
        QTextStream(stdout) << QStringLiteral("Archivo de ajustes en línea creado: %1\n").arg(path);
      else
        QTextStream(stdout) << QStringLiteral(
                                   "Ya hay un archivo de ajustes en línea en %1: se "
                                   "conserva.\n")
                                   .arg(path);
      return 0;
    }
    if (args.size() >= 2 && args[0] != QLatin1String("init") && !onlineSettingsFileExists(path)) {
      QTextStream(stderr) << QStringLiteral(
                                 "No hay archivo de ajustes en línea en %1: ejecute antes '%2 "
                                 "init'.\n")
                                 .arg(path, kTool);
      return 1;
    }
    if (args.size() == 3 && (args[0] == QLatin1String("set") || args[0] == QLatin1String("plain") ||
                             args[0] == QLatin1String("unset"))) {
      const Value* value = known(args[0], args[1], args[2]);
      if (!value) return 1;
      const QString section = QLatin1String(value->section);
      const QString key = QLatin1String(value->key);
      if (args[0] == QLatin1String("unset")) {
        return change(path, *value, QString(), true, [&](const QString& copy) {
          if (value->form == Form::Pair)
            storeOnlineValue(copy, section, key, QStringLiteral(";"));
          else
            storePlainOnlineValue(copy, section, key, QString());
        });
      }
      QString text = standardInputLine();
      if (value->form == Form::Plain) text = text.trimmed();
      if (text.trimmed().isEmpty()) {
        QTextStream(stderr)
            << QStringLiteral("El valor de %1 está vacío: no se guarda. ").arg(nameOf(*value));
        if (value->form == Form::Pair && rowOf(*value) < 4)
          QTextStream(stderr) << expectedForm(*value, false) << "\n";
        else
          QTextStream(stderr) << QStringLiteral("Para quitar un valor use '%1 unset %2'.\n")
                                     .arg(kTool, nameOf(*value));
        return 1;
      }
      return change(path, *value, text, false, [&](const QString& copy) {
        if (value->form == Form::Plain)
          storePlainOnlineValue(copy, section, key, text);
        else
          storeOnlineValue(copy, section, key, text);
      });
    }
    if (args.size() == 2 && args[0] == QLatin1String("signing-key")) {
      QFile pem(args[1]);
      if (!pem.open(QIODevice::ReadOnly)) {
        const QFileInfo file(args[1]);
        QTextStream(stderr) << QStringLiteral("No se puede leer %1: %2.\n")
                                   .arg(args[1],
                                        !file.exists() ? QStringLiteral("no existe")
                                        : file.isDir()
                                            ? QStringLiteral("es una carpeta")
                                            : QStringLiteral("no tiene permiso de lectura"));
        return 1;
      }
      const QString signingKey = signingKeyFromPem(pem.read(64 * 1024), args[1]);
      const Value& v = kValues[std::size(kValues) - 1];
      return change(path, v, signingKey, false, [&](const QString& copy) {
        storePlainOnlineValue(copy, QLatin1String(v.section), QLatin1String(v.key), signingKey);
      });
    }
  } catch (const AppError& e) {
    QTextStream(stderr) << e.number() << ", " << e.description() << "\n";
    return 1;
  }
  return usage();
}
