#include "editor/VolverAPelmor.h"

#include "editor/EditorWindows.h"
#include "frame/AppState.h"
#include "platform/AppError.h"
#include "store/DatosProyecto.h"

#include <QFileInfo>
#include <QProcess>

QString handBackArgument(qint16 projectNumber) {
  return QStringList{
      runState.NuevoProyecto ? QStringLiteral("Nuevo") : QStringLiteral("Modif"),
      QString::number(runState.IdProyectoPelmor), QString::number(projectNumber),
      runState.projecteinterior ? QStringLiteral("Sencillo") : QStringLiteral("Completo")}
      .join(QLatin1Char(','));
}

void VolverAPelmor(qint16 projectNumber) {
  const QString argument = handBackArgument(projectNumber);
  const QString program = appSettings().RutaProgramaPelmor;
  // The program and its one argument go to the process apart: no shell reads
  // them, so a path with blanks names the program file and nothing else.
  const QFileInfo file(program);
  if (program.trimmed().isEmpty() || !file.isFile() || !file.isExecutable())
    throw AppError(ErrorNumber::FileNotFound, QStringLiteral("No se ha encontrado el archivo"));
  QProcess process;
  process.setProgram(program);
  process.setArguments({argument});
  process.setStandardInputFile(QProcess::nullDevice());
  if (!process.startDetached())
    throw AppError(ErrorNumber::FileNotFound, QStringLiteral("No se ha encontrado el archivo"));
}
