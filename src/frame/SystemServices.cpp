#include "frame/SystemServices.h"

#include "platform/AppError.h"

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

namespace {
AppError programNotStarted(const QString& executable) {
  return AppError(ErrorNumber::FileNotFound, QStringLiteral("No se ha encontrado el archivo"),
                  executable);
}
}  // namespace

void EjecutarYEsperar(const QString& Comando, int Estilo) {
  QStringList parts = QProcess::splitCommand(Comando);
  if (parts.isEmpty()) throw programNotStarted(Comando);
  const QString program = parts.takeFirst();
  EjecutarYEsperar(program, parts, Estilo);
}

void EjecutarYEsperar(const QString& executable, const QStringList& arguments, int Estilo) {
  const QString folder = programFolder();
  if (!QDir::setCurrent(folder))
    throw AppError(ErrorNumber::PathNotFound,
                   QStringLiteral("No se ha encontrado la ruta de acceso"), folder);

  // A bare name is a program of the program folder.
  QString path = executable;
  if (!path.contains(QLatin1Char('/'))) path = folder + QLatin1Char('/') + executable;
  const QFileInfo info(path);
  if (!info.isFile() || !info.isExecutable()) throw programNotStarted(executable);

  QProcess process;
  process.setProgram(info.absoluteFilePath());
  process.setArguments(arguments);
  process.setWorkingDirectory(folder);
  if (Estilo == ::Estilo::Oculto) {
    // A hidden start: a Qt program draws its windows off screen, so none
    // appears.  The window system gives a parent no say over the windows of
    // another kind of program, and a minimised start has no portable form:
    // every other show code starts the program as it would start by itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
  }
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(-1)) throw programNotStarted(executable);
  QCoreApplication::processEvents();
  process.waitForFinished(-1);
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
