// mvxdcomp: unpacks a password-protected archive into the current folder,
// replacing files of the same names without asking, through 7-Zip (7zz).
//
//   mvxdcomp x -p -r -y ARCHIVE      the password is read from standard input (one line)
//   mvxdcomp x -pPASSWORD -r -y ARCHIVE
//
// The password reaches 7zz on its standard input, never on a command line.
// The exit code is 7zz's (0: everything unpacked; 2: wrong password or a
// damaged archive); 7 for a wrong command line, 2 when 7zz cannot start.

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.isEmpty() || args.first() != QLatin1String("x")) {
    QTextStream(stderr) << "usage: mvxdcomp x -p[PASSWORD] -r -y ARCHIVE\n";
    return 7;
  }
  bool passwordSwitch = false;
  QString password;
  QString archive;
  for (const QString& a : args.mid(1)) {
    if (a.startsWith(QLatin1String("-p"))) {
      passwordSwitch = true;
      password = a.mid(2);
    } else if (a == QLatin1String("-r") || a == QLatin1String("-y")) {
      // Folders are always unpacked with their contents, and every question
      // is answered yes.
    } else if (!a.startsWith(QLatin1Char('-')) && archive.isEmpty()) {
      archive = a;
    } else {
      QTextStream(stderr) << "mvxdcomp: unknown argument " << a << "\n";
      return 7;
    }
  }
  if (archive.isEmpty()) {
    QTextStream(stderr) << "mvxdcomp: no archive named\n";
    return 7;
  }
  if (passwordSwitch && password.isEmpty()) {
    std::string line;
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    password = QString::fromStdString(line);
  }

  QProcess sevenZip;
  sevenZip.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  sevenZip.setStandardOutputFile(QProcess::nullDevice());
  sevenZip.start(QStringLiteral("7zz"), {QStringLiteral("x"), QStringLiteral("-y"),
                                         QStringLiteral("-aoa"), QStringLiteral("--"), archive});
  if (!sevenZip.waitForStarted(-1)) {
    QTextStream(stderr) << "mvxdcomp: 7zz cannot be started\n";
    return 2;
  }
  // 7zz asks for the password on its standard input when it needs one; an
  // archive without one never reads it.
  sevenZip.write(password.toUtf8() + "\n");
  sevenZip.closeWriteChannel();
  sevenZip.waitForFinished(-1);
  if (sevenZip.exitStatus() != QProcess::NormalExit) return 2;
  return sevenZip.exitCode();
}
