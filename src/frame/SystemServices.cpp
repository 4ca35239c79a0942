#include "frame/SystemServices.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

QString ObtenerCarpetaEspecial(long IdCarpeta) {
  QString path;
  switch (IdCarpeta) {
    case CarpetaEspecial::Escritorio:
      path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
      break;
    case CarpetaEspecial::Documentos:
      path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      break;
    case CarpetaEspecial::DatosAplicacion:
      path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
      break;
    case CarpetaEspecial::Sistema:
      // Drivers shared by the user's programs live in the user's own data
      // folder: nothing here needs the rights of the administrator.
      path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
      if (!path.isEmpty()) path += QStringLiteral("/Velmora/system");
      break;
    default: return QString();
  }
  if (path.isEmpty()) return QString();
  QDir().mkpath(path);
  return path;
}

bool EjecutarYEsperar(const QString& Comando, int Estilo) {
  QStringList parts = QProcess::splitCommand(Comando);
  if (parts.isEmpty()) return true;
  const QString program = parts.takeFirst();
  return EjecutarYEsperar(program, parts, Estilo);
}

bool EjecutarYEsperar(const QString& programa, const QStringList& argumentos, int Estilo) {
  Q_UNUSED(Estilo);  // a program of ours opens its own windows as it needs
  const QString folder = programFolder();
  if (!QDir::setCurrent(folder)) return true;

  // A bare name is a program of the program folder.
  QString path = programa;
  if (!path.contains(QLatin1Char('/'))) path = folder + QLatin1Char('/') + programa;
  const QFileInfo info(path);
  if (!info.isFile() || !info.isExecutable()) return true;

  QProcess process;
  process.setProgram(info.absoluteFilePath());
  process.setArguments(argumentos);
  process.setWorkingDirectory(folder);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(-1)) return true;
  QCoreApplication::processEvents();
  process.waitForFinished(-1);
  return false;
}

void AbrirDocumento(const QString& Fichero) {
  // The desktop's opener takes the file or the link as its one argument,
  // started directly (no shell reads the text); where there is none, the
  // toolkit's own services stand in.
  const bool file = QFileInfo::exists(Fichero);
  const QUrl url = file ? QUrl::fromLocalFile(Fichero) : QUrl::fromUserInput(Fichero);
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!opener.isEmpty() &&
      QProcess::startDetached(opener, {file ? QFileInfo(Fichero).absoluteFilePath()
                                            : url.toString(QUrl::FullyEncoded)}))
    return;
  QDesktopServices::openUrl(url);
}

bool ExisteFichero(const QString& Fichero) {
  if (Fichero.trimmed().isEmpty()) return false;
  const QString path = nativePath(Fichero);
  const QFileInfo info(path);
  const QString last = info.fileName();
  if (last.contains(QLatin1Char('*')) || last.contains(QLatin1Char('?'))) {
    QString pattern = last;
    if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    const QDir folder = info.dir();
    if (!folder.exists()) return false;
    return !folder.entryList({pattern}, QDir::Files | QDir::NoDotAndDotDot).isEmpty();
  }
  return info.isFile() && !info.isHidden();
}
