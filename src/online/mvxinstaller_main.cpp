// mvxinstaller: registers or removes an ODBC driver in the driver list of the
// folder ODBCSYSINI names, through unixODBC's odbcinst.
//
//   mvxinstaller -d -a -n "Driver name" -t "DRIVER=/path/lib.so;SETUP=/path/setup.so"
//   mvxinstaller -d -r -n "Driver name"
//
// It never touches the machine-wide list: without ODBCSYSINI it refuses.
// Exit code 0 on success, 1 when odbcinst failed, 2 on a wrong command line.

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTextStream>

namespace {

int usage(const QString& why) {
  QTextStream(stderr) << "mvxinstaller: " << why << "\n"
                      << "  mvxinstaller -d -a -n NAME -t KEY=VALUE[;KEY=VALUE...]\n"
                      << "  mvxinstaller -d -r -n NAME\n";
  return 2;
}

bool safeText(const QString& text) {
  for (const QChar c : text)
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('[') ||
        c == QLatin1Char(']') || c.unicode() == 0)
      return false;
  return true;
}

int runOdbcinst(const QStringList& arguments, const QByteArray& input) {
  QProcess odbcinst;
  odbcinst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  odbcinst.setStandardOutputFile(QProcess::nullDevice());
  odbcinst.start(QStringLiteral("odbcinst"), arguments);
  if (!odbcinst.waitForStarted(-1)) {
    QTextStream(stderr) << "mvxinstaller: odbcinst cannot be started\n";
    return 1;
  }
  odbcinst.write(input);
  odbcinst.closeWriteChannel();
  odbcinst.waitForFinished(-1);
  return odbcinst.exitStatus() == QProcess::NormalExit && odbcinst.exitCode() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  bool driver = false, add = false, remove = false;
  QString name, attributes;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args.at(i);
    if (a == QLatin1String("-d"))
      driver = true;
    else if (a == QLatin1String("-a"))
      add = true;
    else if (a == QLatin1String("-r"))
      remove = true;
    else if (a == QLatin1String("-n") && i + 1 < args.size())
      name = args.at(++i);
    else if (a == QLatin1String("-t") && i + 1 < args.size())
      attributes = args.at(++i);
    else
      return usage(QStringLiteral("unknown switch ") + a);
  }
  if (!driver || add == remove || name.trimmed().isEmpty())
    return usage(QStringLiteral("give -d, one of -a and -r, and -n NAME"));
  if (!safeText(name) || !safeText(attributes))
    return usage(QStringLiteral("names and attributes hold no line breaks or brackets"));
  if (qEnvironmentVariableIsEmpty("ODBCSYSINI"))
    return usage(QStringLiteral("ODBCSYSINI names no folder of the user's own"));

  if (remove) return runOdbcinst({"-u", "-d", "-n", name}, {});

  QByteArray entry = "[" + name.toUtf8() + "]\n";
  for (const QString& pair : attributes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype eq = pair.indexOf(QLatin1Char('='));
    if (eq <= 0) return usage(QStringLiteral("attribute without a value: ") + pair);
    QString key = pair.left(eq).trimmed().toLower();
    if (key.isEmpty()) return usage(QStringLiteral("attribute without a name: ") + pair);
    key[0] = key[0].toUpper();  // Driver, Setup, as unixODBC writes them
    entry += key.toUtf8() + "=" + pair.mid(eq + 1).trimmed().toUtf8() + "\n";
  }
  return runOdbcinst({"-i", "-d", "-r"}, entry);
}
