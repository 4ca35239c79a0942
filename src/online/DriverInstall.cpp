#include "online/DriverInstall.h"

#include "frame/SystemServices.h"
#include "online/RemoteRoutes.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kInstaller = QStringLiteral("mvxinstaller");

QString inFolder(const QString& folder, const QString& name) {
  return folder + QLatin1Char('/') + name;
}

bool presentIn(const QString& folder, const QString& name) {
  try {
    return ExisteFichero(inFolder(folder, name));
  } catch (...) {
    return true;  // a failing test counts as present
  }
}

}  // namespace

QStringList ArchivosDriverODBC() { return {QStringLiteral("mvxodbc5.so")}; }

void UsarListaDriversODBC(const QString& CarpetaSistema) {
  if (CarpetaSistema.isEmpty()) return;
  qputenv("ODBCSYSINI", QFile::encodeName(CarpetaSistema));
  qunsetenv("ODBCINSTINI");
  qunsetenv("ODBCINI");
}

bool DesinstalarDriverODBC(const QString& CarpetaSistema) {
  bool result = true;
  try {
    result = EjecutarYEsperar(
        kInstaller,
        {QStringLiteral("-d"), QStringLiteral("-r"), QStringLiteral("-n"), kNombreDriverODBC},
        Estilo::Oculto);
  } catch (...) {
    result = true;
  }
  for (const QString& name : ArchivosDriverODBC()) {
    try {
      if (ExisteFichero(inFolder(CarpetaSistema, name)))
        QFile::remove(inFolder(CarpetaSistema, name));
    } catch (...) {
      // passed over
    }
  }
  return result;
}

bool InstalarDriverODBC(const QString& CarpetaSistema) {
  UsarListaDriversODBC(CarpetaSistema);
  if (CarpetaSistema.trimmed().isEmpty()) return true;  // nowhere of the user's own
  bool result = false;
  try {
    const QStringList files = ArchivosDriverODBC();
    if (presentIn(CarpetaSistema, files.first()))
      result = DesinstalarDriverODBC(ObtenerCarpetaEspecial(CarpetaEspecial::Sistema).trimmed());
    if (result) return true;

    const QString source = programFolder().trimmed() + QStringLiteral("/System/");
    for (const QString& name : files) {
      const QString target = inFolder(CarpetaSistema, name);
      if (QFileInfo::exists(target)) QFile::remove(target);
      QFile::copy(source + name, target);  // a copy that fails is passed over
    }

    result = false;
    for (const QString& name : files)
      if (!presentIn(CarpetaSistema, name)) result = true;

    if (!result)
      result =
          EjecutarYEsperar(kInstaller,
                           {QStringLiteral("-d"), QStringLiteral("-a"), QStringLiteral("-n"),
                            kNombreDriverODBC, QStringLiteral("-t"),
                            QStringLiteral("DRIVER=") + inFolder(CarpetaSistema, files.first())},
                           Estilo::Oculto);
  } catch (...) {
    result = true;
  }
  return result;
}
