#include "documents/PdfToolsModule.h"

#include "documents/PdfToolsIdentity.h"
#include "platform/ModuleFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

namespace {

std::mutex& guard() {
  static std::mutex mutex;
  return mutex;
}

// The tests' choice of module file; empty: the one beside the executable.
QString& chosenFile() {
  static QString file;
  return file;
}

// The modules taken, by file: each stays loaded for the rest of the run.
std::map<QString, const pdftools::Table*>& taken() {
  static std::map<QString, const pdftools::Table*> modules;
  return modules;
}

// The build's identity, kept whole in the program's file too: an update
// takes a module only when it carries the identity of the program it comes
// with, read from both files (online/SelfUpdate.h).
__attribute__((used)) const char kIdentity[] = VELMORA_PDFTOOLS_IDENTITY;

// Why a module file is not taken.
enum class Refusal { None, Missing, Folder, NotAFile, Unreadable, Empty, Damaged, OtherBuild };

QString reasonText(Refusal refusal) {
  switch (refusal) {
    case Refusal::Missing: return QStringLiteral("no está en la carpeta del programa");
    case Refusal::Folder: return QStringLiteral("es una carpeta, no el archivo del módulo");
    case Refusal::NotAFile: return QStringLiteral("no es un archivo");
    case Refusal::Unreadable: return QStringLiteral("no se puede leer");
    case Refusal::Empty: return QStringLiteral("está vacío");
    case Refusal::Damaged: return QStringLiteral("está dañado");
    case Refusal::OtherBuild:
    case Refusal::None: break;
  }
  return QStringLiteral("es de otra versión del programa");
}

// The build a module file says it is of, read from the file without loading
// it: the identity's text is kept whole in every module.  A file that is no
// whole module of this machine as the build sealed it (cut short, bytes
// overwritten, no ELF, no identity) is damaged.
Refusal readIdentity(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat status {};
  if (::stat(name.constData(), &status) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Refusal::Missing : Refusal::Unreadable;
  if (S_ISDIR(status.st_mode)) return Refusal::Folder;
  if (!S_ISREG(status.st_mode)) return Refusal::NotAFile;
  if (status.st_size == 0) return Refusal::Empty;
  // Never blocks: a file that became something else since is refused.
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Refusal::Unreadable;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0) {
    ::close(fd);
    return Refusal::Unreadable;
  }
  const auto length = static_cast<size_t>(status.st_size);
  void* mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) return Refusal::Unreadable;
  const QByteArrayView bytes(static_cast<const char*>(mapped), static_cast<qsizetype>(length));
  static_assert(std::string_view(VELMORA_PDFTOOLS_IDENTITY_PREFIX) == kModuleIdentityPrefix);
  Refusal refusal = Refusal::None;
  if (!moduleBytesWhole(bytes)) {
    refusal = Refusal::Damaged;
  } else {
    const QByteArray identity = identityInBytes(bytes);
    if (identity.isEmpty())
      refusal = Refusal::Damaged;
    else if (identity != kIdentity)
      refusal = Refusal::OtherBuild;
  }
  ::munmap(mapped, length);
  return refusal;
}

// Loads the module of this build from the file; nullptr and why not when
// there is none there.
const pdftools::Table* load(const QString& path, Refusal& refusal) {
  refusal = readIdentity(path);
  if (refusal != Refusal::None) return nullptr;
  QLibrary library(path);
  if (!library.load()) {
    refusal = Refusal::Damaged;
    return nullptr;
  }
  // The identity, before anything else of the module is called.
  using Identity = const char* (*)();
  const auto identity =
      reinterpret_cast<Identity>(library.resolve(VELMORA_PDFTOOLS_IDENTITY_ENTRY));
  const char* said = identity ? identity() : nullptr;
  if (!said || std::strcmp(said, kIdentity) != 0) {
    library.unload();
    refusal = Refusal::OtherBuild;
    return nullptr;
  }
  using Entry = const pdftools::Table* (*)();
  const auto entry = reinterpret_cast<Entry>(library.resolve(VELMORA_PDFTOOLS_ENTRY));
  const pdftools::Table* table = entry ? entry() : nullptr;
  if (!table) {
    library.unload();
    refusal = Refusal::Damaged;
    return nullptr;
  }
  // Taken: the library stays loaded for the rest of the run.
  return table;
}
}  // namespace

QString pdfToolsModuleName() { return QStringLiteral("velmora_pdftools.so"); }

QString pdfToolsModuleFile() {
  {
    std::lock_guard<std::mutex> lock(guard());
    if (!chosenFile().isEmpty()) return chosenFile();
  }
  const QString folder = QCoreApplication::instance()
                             ? QCoreApplication::applicationDirPath()
                             : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  return QDir(folder).filePath(pdfToolsModuleName());
}

void setPdfToolsModuleFile(const QString& file) {
  std::lock_guard<std::mutex> lock(guard());
  chosenFile() = file;
}

const pdftools::Table& pdfTools() {
  const QString path = pdfToolsModuleFile();
  std::lock_guard<std::mutex> lock(guard());
  if (const auto found = taken().find(path); found != taken().end()) return *found->second;
  // A module not taken is looked at again next time: it may have been put
  // right in the meantime.
  Refusal refusal = Refusal::None;
  const pdftools::Table* table = load(path, refusal);
  if (!table)
    throw PdfToolsUnavailable(
        ErrorNumber::FileNotFound,
        QStringLiteral("No se puede usar el módulo de PDF del programa, '%1': %2. Actualice el "
                       "programa o vuelva a instalarlo.")
            .arg(QDir::toNativeSeparators(path), reasonText(refusal)),
        QStringLiteral("PDF"));
  taken()[path] = table;
  return *table;
}
