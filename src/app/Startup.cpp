#include "app/Startup.h"

#include "app/MDIfrmMenu.h"
#include "app/SuperJournals.h"
#include "app/frmConfigura.h"
#include "frame/AppState.h"
#include "frame/DatabaseCheck.h"
#include "frame/SystemServices.h"
#include "frame/windows/MessageBox.h"
#include "online/DriverInstall.h"
#include "online/RemoteRoutes.h"
#include "online/SelfUpdate.h"
#include "online/windows/OnlineWindows.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SpanishLanguage.h"
#include "platform/SpecialFiles.h"
#include "platform/StepRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kDatabaseSection = QStringLiteral("BASE DE DATOS");

QString configIni() { return inProgramFolder(QStringLiteral("config.ini")); }

// vuv.ini holds the routes of the online services: it is made, and kept,
// readable and writable by its owner alone.  Rights that are already so are
// left untouched (the folder may be read-only); the user is told only when
// they are not so and cannot be made so, and the start goes on.
void protectIniFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (::stat(name.constData(), &info) == 0) {
    if ((info.st_mode & 07777) == 0600 || ::chmod(name.constData(), 0600) == 0) return;
  } else {
    // A file that cannot be made holds nothing to protect: its writes say why.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const bool isPrivate = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (isPrivate) return;
  }
  MsgBox(QStringLiteral("No se han podido restringir los permisos del archivo '%1'.\n"
                        "Otros usuarios de este equipo podrían leerlo: compruebe que el "
                        "archivo le pertenece (chmod 600).")
             .arg(path),
         Msg::Exclamation, kProgramTitle);
}
// Why the settings file cannot be used, or nothing when it can (a missing
// or empty file is a first start's).  Only a file that is plainly no
// settings file counts: binary content, or text without any section.
std::optional<QString> unusableIniProblem(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return std::nullopt;
  if (info.isDir()) return QStringLiteral("es una carpeta, no un archivo");
  if (const QString kind = specialFileKind(path); !kind.isEmpty())
    return QStringLiteral("es %1, no un archivo").arg(kind);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringLiteral("no se puede leer (%1)").arg(file.errorString());
  const QByteArray bytes = file.readAll();
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F)
      return QStringLiteral("su contenido no es texto");
  }
  if (bytes.trimmed().isEmpty()) return std::nullopt;
  for (const QByteArray& line : bytes.split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[') && trimmed.contains(']')) return std::nullopt;
  }
  return QStringLiteral("no contiene ninguna sección de ajustes ([BASE DE DATOS])");
}

// The sibling database's path, when vuv.ini names one that is not there:
// told once per path in a run (the paths are read twice at every start).
void warnPelmorPath(const QString& ini, const QString& filePath) {
  static QString warnedPath;
  // A folder in the file's place is told by the opening of the file.
  if (filePath.trimmed().isEmpty() || QFileInfo::exists(nativePath(filePath)) ||
      warnedPath == filePath)
    return;
  warnedPath = filePath;
  MsgBox(QStringLiteral("El ajuste RutaPelmorBD (sección BASE DE DATOS) del archivo '%1' indica "
                        "la base de datos '%2', que no existe.\n"
                        "Los clientes y proyectos de Pelmor no estarán disponibles: corrija la "
                        "ruta en el archivo, o bórrela para que el programa la busque al "
                        "empezar.")
             .arg(QDir::toNativeSeparators(ini), QDir::toNativeSeparators(nativePath(filePath))),
         Msg::Exclamation, kProgramTitle);
}

}  // namespace

bool IniciarAplicacion() {
  AppSettings& s = appSettings();
  s.FechaVersion = QStringLiteral("15/05/19");
  s.VersionPrograma = QStringLiteral("3.24");
  // Qt's own texts (file dialogs, context menus), dates and numbers in Spanish.
  installSpanishTranslations();

  // An update stopped between its renames is put right, then the copies of
  // the program and of its module that an update left behind go; nothing of
  // them while an update of another instance runs.
  mendInterruptedUpdate(UpdateBackups::Remove);

  // A driver that cannot be installed is not told here: the remote notice,
  // which alone needs it, then goes on without a notice.
  try {
    InstalarDriverODBC(ObtenerCarpetaEspecial(CarpetaEspecial::Sistema).trimmed());
  } catch (const AppError&) {
  }

  s.RutaIni = inProgramFolder(QStringLiteral("vuv.ini"));
  // A settings file that cannot be used is left as it is: nothing is added
  // to it, and the program ends after saying why.
  if (const auto problem = unusableIniProblem(s.RutaIni)) {
    MsgBox(QStringLiteral("No se puede usar el archivo de ajustes '%1': %2.\n"
                          "El programa no lo ha modificado y se cerrará. Corríjalo, o bórrelo "
                          "para que el programa cree uno nuevo al empezar.")
               .arg(QDir::toNativeSeparators(s.RutaIni), *problem),
           Msg::Critical, kProgramTitle);
    return false;
  }
  protectIniFile(s.RutaIni);

  if (!AbrirCamino()) return false;

  {
    StepRunner steps(kProgramTitle);
    steps.run([&] {
      EscribirIni(s.RutaIni, kDatabaseSection, QStringLiteral("RutaVuv"),
                  QStringLiteral("\\vuv.mdb"));
    });
    steps.run([&] {
      const QString vuvPath = LeerIni(s.RutaIni, kDatabaseSection, QStringLiteral("RutaVuv"));
      s.RutaBaseDatosLocal = programFolder() + nativePath(vuvPath);
      s.CadenaConexionLocal =
          QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + s.RutaBaseDatosLocal;
    });
    // Before the database is opened: a journal that is rolled back at the
    // opening still finds the super-journal it names.
    removeStraySuperJournals(QFileInfo(s.RutaBaseDatosLocal).absolutePath());
    steps.run([&] { openCheckedLocalDatabase(s.RutaBaseDatosLocal); });
  }

  LeerRutasInterior();

  MDIfrmMenu& menu = FormInstance<MDIfrmMenu>::get();
  if (programEnded()) return false;  // the first-run search ended the program
  menu.show();
  return true;
}

void GrabarLogosConfig() {
  try {
    const QString ini = configIni();
    EscribirIni(ini, QStringLiteral("LOGOS"), QStringLiteral("Logo1"),
                QStringLiteral("Fenwax.jpg"));
    EscribirIni(ini, QStringLiteral("LINKS"), QStringLiteral("Link1"),
                QString::fromLatin1(kEnlaceSocio));
    EscribirIni(ini, QStringLiteral("LOGOS"), QStringLiteral("Logo3"),
                QStringLiteral("Morvex.jpg"));
    EscribirIni(ini, QStringLiteral("LINKS"), QStringLiteral("Link3"),
                QString::fromLatin1(kEnlaceFabricante));
  } catch (const AppError&) {
    // Nothing is reported: the next start writes them again.
  }
}

void LeerConfiguracion() {
  AppSettings& s = appSettings();
  const QString ini = configIni();
  const QString logos = QStringLiteral("LOGOS");
  const QString links = QStringLiteral("LINKS");
  const QString http = QStringLiteral("http://");
  StepRunner steps(QStringLiteral("Modulo auxiliar"));
  steps.run([&] { s.RutaLogo1 = LeerIni(ini, logos, QStringLiteral("Logo1")); });
  steps.run([&] { s.RutaLogo2 = LeerIni(ini, logos, QStringLiteral("Logo2")); });
  steps.run([&] { s.RutaLogo3 = LeerIni(ini, logos, QStringLiteral("Logo3")); });
  steps.run([&] { s.EnlaceLogo1 = http + LeerIni(ini, links, QStringLiteral("Link1")); });
  steps.run([&] { s.EnlaceLogo2 = http + LeerIni(ini, links, QStringLiteral("Link2")); });
  steps.run([&] { s.EnlaceLogo3 = http + LeerIni(ini, links, QStringLiteral("Link3")); });
}

void LeerRutasInterior() {
  AppSettings& s = appSettings();
  StepRunner steps(QStringLiteral("Modulo auxiliar"));
  steps.run([&] {
    s.RutaBaseDatosPelmor = LeerIni(s.RutaIni, kDatabaseSection, QStringLiteral("RutaPelmorBD"));
    warnPelmorPath(s.RutaIni, s.RutaBaseDatosPelmor);
  });
  steps.run([&] {
    s.RutaProgramaPelmor = LeerIni(s.RutaIni, kDatabaseSection, QStringLiteral("RutaPelmor"));
  });
}

void openRecordsDatabase() {
  const QString path = appSettings().RutaBaseDatosPelmor;
  try {
    openCheckedRecordsDatabase(path);
  } catch (const AppError& e) {
    // A path that names nothing has been told by the reading of the paths.
    if (QFileInfo::exists(path)) showStandardError(e, kProgramTitle);
  }
}

void RegistrarComponentes() {
  // The PDF and signature libraries are linked into the program: nothing to
  // register.  Relative file names (logos, cursor) resolve in the program folder.
  QDir::setCurrent(programFolder());
}
