#include "documents/PdfToolsModule.h"

#include "platform/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <mutex>

namespace {
// The folder the build puts its programs and the module in: the test
// programs, built elsewhere, find the module there.
#ifndef VELMORA_PDFTOOLS_BUILD_FOLDER
#define VELMORA_PDFTOOLS_BUILD_FOLDER ""
#endif

const pdftools::Table* loaded = nullptr;
QString loadFailure;

void load() {
  QStringList folders;
  if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
  const QString built = QStringLiteral(VELMORA_PDFTOOLS_BUILD_FOLDER);
  if (!built.isEmpty() && !folders.contains(built)) folders << built;
  // A module found nowhere is named where the program looks first: beside it.
  const QString expected = folders.isEmpty() ? pdfToolsModuleName()
                                             : QDir(folders.front()).filePath(pdfToolsModuleName());
  QString path, reason;
  for (const QString& folder : folders) {
    const QString candidate = QDir(folder).filePath(pdfToolsModuleName());
    if (!QFileInfo::exists(candidate)) continue;
    path = candidate;
    QLibrary library(path);
    // Kept loaded for the rest of the run.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    using Entry = const pdftools::Table* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(VELMORA_PDFTOOLS_ENTRY));
    if (entry && entry() && entry()->version == pdftools::kTableVersion) {
      loaded = entry();
      return;
    }
    reason = entry && entry() ? QStringLiteral("es de otra versión del programa")
                              : library.errorString();
    break;
  }
  if (path.isEmpty()) path = expected;
  loadFailure = reason.isEmpty() ? QStringLiteral("No se encuentra el módulo de PDF %1")
                                       .arg(QDir::toNativeSeparators(path))
                                 : QStringLiteral("No se puede cargar el módulo de PDF %1: %2")
                                       .arg(QDir::toNativeSeparators(path), reason);
}
}  // namespace

QString pdfToolsModuleName() { return QStringLiteral("velmora_pdftools.so"); }

const pdftools::Table& pdfTools() {
  static std::once_flag once;
  std::call_once(once, load);
  if (!loaded) throw AppError(ErrorNumber::FileNotFound, loadFailure, QStringLiteral("PDF"));
  return *loaded;
}
