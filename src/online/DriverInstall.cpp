/*
 * Installs, checks and removes the ODBC driver in a folder that holds both the driver's file and
 * the odbcinst.ini naming it. InstalarDriverODBC directs the driver manager to that folder, stops
 * if the driver is already registered, and otherwise copies the file and has the external
 * installer write the entry. The environment set by useOdbcDriverList must be in place before the
 * installer runs, since the installer finds the list through it.
 */
#include "online/DriverInstall.h"

#include "frame/SystemServices.h"
#include "online/RemoteRoutes.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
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

// Used before the copy to decide on an uninstall and after it to confirm the result; a test that
// throws therefore leads to an uninstall first, and does not count as a missing file afterwards.
bool presentIn(const QString& folder, const QString& name) {
  try {
    return ExisteFichero(inFolder(folder, name));
  } catch (const AppError&) {
    return true;  // a failing test counts as present
  }
}

// Whether two files hold the same bytes.
bool sameContent(const QString& first, const QString& second) {
  QFile a(first), b(second);
  if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
    return false;
  // The sizes are equal by now, so both files are read in step, 65536 bytes at a time, and end
  // together.
  while (!a.atEnd())
    if (a.read(1 << 16) != b.read(1 << 16)) return false;
  return true;
}

}  // namespace

QStringList odbcDriverFiles() { return {QStringLiteral("mvxodbc5.so")}; }

void useOdbcDriverList(const QString& CarpetaSistema) {
  if (CarpetaSistema.isEmpty()) return;
  qputenv("ODBCSYSINI", QFile::encodeName(CarpetaSistema));
  // unixODBC lets these variables name other list files, so values inherited from the session
  // could lead it away from the folder just set.
  qunsetenv("ODBCINSTINI");
  qunsetenv("ODBCINI");
}

void DesinstalarDriverODBC(const QString& CarpetaSistema) {
  // Holds the installer's failure until the files have been deleted; it is thrown at the end.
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

bool odbcDriverListed(const QString& CarpetaSistema) {
  if (CarpetaSistema.trimmed().isEmpty()) return false;
  const QString installed = inFolder(CarpetaSistema, odbcDriverFiles().first());
  try {
    const QString named = LeerIni(inFolder(CarpetaSistema, QStringLiteral("odbcinst.ini")),
                                  kOdbcDriverName, QStringLiteral("Driver"));
    // The entry must hold exactly the path built here, so a list naming the same driver in another
    // folder does not count as installed.
    return named.trimmed() == installed && QFileInfo(installed).isFile();
  } catch (const AppError&) {
    return false;  // a list that cannot be read names nothing
  }
}

bool odbcDriverRegistered(const QString& CarpetaSistema) {
  if (!odbcDriverListed(CarpetaSistema)) return false;
  // The program folder's driver, when there is one, is the one installed.
  for (const QString& name : odbcDriverFiles()) {
    // Without a copy in the program folder there is nothing to compare, and the listed driver is
    // accepted. With one, different bytes make the driver unregistered, which is how a changed
    // driver file gets installed over the old one.
    const QString source = programFolder().trimmed() + QStringLiteral("/System/") + name;
    if (QFileInfo::exists(source) && !sameContent(source, inFolder(CarpetaSistema, name)))
      return false;
  }
  return true;
}

void InstalarDriverODBC(const QString& CarpetaSistema) {
  useOdbcDriverList(CarpetaSistema);
  if (CarpetaSistema.trimmed().isEmpty())  // nowhere of the user's own
    throw AppError(ErrorNumber::PathNotFound,
                   QStringLiteral("No se ha encontrado la ruta de acceso"), kSource);
  // A driver already registered is left as it is: no installer is started.
  if (odbcDriverRegistered(CarpetaSistema)) return;
  const QStringList files = odbcDriverFiles();
  if (presentIn(CarpetaSistema, files.first()))
    DesinstalarDriverODBC(ObtenerCarpetaEspecial(CarpetaEspecial::Sistema).trimmed());

  const QString source = programFolder().trimmed() + QStringLiteral("/System/");
  for (const QString& name : files) {
    const QString target = inFolder(CarpetaSistema, name);
    // QFile::copy does not overwrite, so an old file left here would stay and then pass the
    // presence check below.
    if (QFileInfo::exists(target)) QFile::remove(target);
    QFile::copy(source + name, target);  // checked below
  }
  for (const QString& name : files)
    if (!presentIn(CarpetaSistema, name))
      throw AppError(ErrorNumber::FileNotFound, QStringLiteral("No se ha encontrado el archivo"),
                     source + name);

  // Runs only once the file is in place. The path after DRIVER= is built the same way as the one
  // odbcDriverListed later compares with the list.
  EjecutarYEsperar(
      kInstaller,
      {QStringLiteral("-d"), QStringLiteral("-a"), QStringLiteral("-n"), kOdbcDriverName,
       QStringLiteral("-t"), QStringLiteral("DRIVER=") + inFolder(CarpetaSistema, files.first())},
      Estilo::Oculto);
}
