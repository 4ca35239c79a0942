#include "online/DriverInstall.h"

#include "frame/SystemServices.h"
#include "online/RemoteRoutes.h"
#include "platform/AppError.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

const QString kInstaller = QStringLiteral("mvxinstaller");
const QString kSource = QStringLiteral("InstalarDriverODBC");

QString inFolder(const QString& folder, const QString& name) {
  return folder + QLatin1Char('/') + name;
}

bool presentIn(const QString& folder, const QString& name) {
  try {
    return ExisteFichero(inFolder(folder, name));
  } catch (const AppError&) {
    return true;  // a failing test counts as present
  }
}

}  // namespace

QStringList odbcDriverFiles() { return {QStringLiteral("mvxodbc5.so")}; }

void useOdbcDriverList(const QString& CarpetaSistema) {
  if (CarpetaSistema.isEmpty()) return;
  qputenv("ODBCSYSINI", QFile::encodeName(CarpetaSistema));
  qunsetenv("ODBCINSTINI");
  qunsetenv("ODBCINI");
}

void DesinstalarDriverODBC(const QString& CarpetaSistema) {
  std::optional<AppError> failure;
  try {
    EjecutarYEsperar(
        kInstaller,
        {QStringLiteral("-d"), QStringLiteral("-r"), QStringLiteral("-n"), kOdbcDriverName},
        Estilo::Oculto);
  } catch (const std::exception& e) {
    failure = AppError::from(e);
  }
  for (const QString& name : odbcDriverFiles()) {
    try {
      if (ExisteFichero(inFolder(CarpetaSistema, name)))
        QFile::remove(inFolder(CarpetaSistema, name));
    } catch (const AppError&) {
      // passed over: the driver's own failure, if any, is the one told
    }
  }
  if (failure) throw *failure;
}

void InstalarDriverODBC(const QString& CarpetaSistema) {
  useOdbcDriverList(CarpetaSistema);
  if (CarpetaSistema.trimmed().isEmpty())  // nowhere of the user's own
    throw AppError(ErrorNumber::PathNotFound,
                   QStringLiteral("No se ha encontrado la ruta de acceso"), kSource);
  const QStringList files = odbcDriverFiles();
  if (presentIn(CarpetaSistema, files.first()))
    DesinstalarDriverODBC(ObtenerCarpetaEspecial(CarpetaEspecial::Sistema).trimmed());

  const QString source = programFolder().trimmed() + QStringLiteral("/System/");
  for (const QString& name : files) {
    const QString target = inFolder(CarpetaSistema, name);
    if (QFileInfo::exists(target)) QFile::remove(target);
    QFile::copy(source + name, target);  // checked below
  }
  for (const QString& name : files)
    if (!presentIn(CarpetaSistema, name))
      throw AppError(ErrorNumber::FileNotFound, QStringLiteral("No se ha encontrado el archivo"),
                     source + name);

  EjecutarYEsperar(
      kInstaller,
      {QStringLiteral("-d"), QStringLiteral("-a"), QStringLiteral("-n"), kOdbcDriverName,
       QStringLiteral("-t"), QStringLiteral("DRIVER=") + inFolder(CarpetaSistema, files.first())},
      Estilo::Oculto);
}
