/*
 * Changes the online settings file by working on a temporary copy that takes its place only after
 * passing the checks. changeFile copies the old contents, lets the caller's function edit the copy
 * by its path, tests the result with startFailureOf and the optional check, and then renames it
 * over the file. Refusals come back as a value and other failures are thrown; either way the file
 * itself has not been touched. initOnlineSettings takes the same path with an empty copy and the
 * default contents.
 */
#include "online/OnlineSettingsChange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace {

const QString kSource = QStringLiteral("online.ini");

// The failure of a change that left the file as it was.
AppError unsaved(const QString& path, int cause) {
  // A used-up disk quota (EDQUOT) is told as a full disk.
  const bool full = cause == ENOSPC || cause == EDQUOT;
  return AppError(full ? ErrorNumber::DiskFull : ErrorNumber::FileAccess,
                  QStringLiteral("No se ha podido guardar el archivo de ajustes '%1': %2. "
                                 "El archivo se conserva como estaba.")
                      .arg(QDir::toNativeSeparators(path),
                           full ? QStringLiteral("el disco está lleno")
                                : QStringLiteral("no se puede escribir en su carpeta")),
                  kSource);
}

// Puts what is written so far on the disk; false with errno on a failure.
bool flushed(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) return false;
  const bool done = ::fsync(fd) == 0;
  // close may overwrite errno, so the cause from fsync is kept and put back for the caller's
  // message.
  const int cause = errno;
  ::close(fd);
  errno = cause;
  return done;
}

std::optional<OnlineSettingsRefusal> changeFile(
    const QString& path, bool fresh, const std::function<void(const QString& copy)>& change,
    const OnlineSettingsCheck& check) {
  const QString folder = QFileInfo(path).absolutePath();
  if (fresh) QDir().mkpath(folder);
  // Stays empty for a fresh file, so the copy then starts with no contents.
  QByteArray before;
  if (!fresh) {
    // Owner and rights first: nothing is written for a file others may read.
    readOnlineSettings(path);
    QFile current(path);
    if (!current.open(QIODevice::ReadOnly)) throw unsaved(path, errno);
    before = current.readAll();
  }
  // The copy is created with its owner's rights only.
  QTemporaryFile copy(folder + QStringLiteral("/.online.ini.XXXXXX"));
  if (!copy.open()) throw unsaved(path, errno);
  const QString copyPath = copy.fileName();
  if (copy.write(before) != before.size() || !copy.flush()) throw unsaved(path, errno);
  // Closed so that the change can write through the path; the temporary file still exists and is
  // deleted on each early exit below.
  copy.close();

  try {
    change(copyPath);
  } catch (const AppError& e) {
    // The copy's failure is the file's: it names the file.
    QString description = e.description();
    description.replace(QDir::toNativeSeparators(copyPath), QDir::toNativeSeparators(path));
    description.replace(copyPath, path);
    throw AppError(e.number(), description, e.source());
  }

  RemoteRoutesRead routes;
  // The flag in the result tells the two refusals apart: true for startFailureOf, false for the
  // caller's check. The routes read here are handed on to that check.
  if (std::optional<AppError> refused = startFailureOf(copyPath, &routes))
    return OnlineSettingsRefusal{*refused, true};
  if (check) {
    if (std::optional<AppError> refused = check(readOnlineSettings(copyPath), routes))
      return OnlineSettingsRefusal{*refused, false};
  }
  // The contents must reach the disk before the rename, or a crash could leave the file's name on
  // incomplete data.
  if (!flushed(copyPath)) throw unsaved(path, errno);
  // The copy lies in the same folder and so on the same file system, where rename replaces the
  // file in one step: a reader sees the old contents or the new.
  if (::rename(QFile::encodeName(copyPath).constData(), QFile::encodeName(path).constData()) != 0)
    throw unsaved(path, errno);
  copy.setAutoRemove(false);
  // The result is not used, because the new file is already in place.
  flushed(folder);  // the rename itself on the disk
  return std::nullopt;
}

}  // namespace

// An empty file counts as absent, so initOnlineSettings fills it instead of leaving it.
bool onlineSettingsFileExists(const QString& path) {
  const QFileInfo file(path);
  return file.exists() && file.size() > 0;
}

std::optional<OnlineSettingsRefusal> changeOnlineSettings(
    const QString& path, const std::function<void(const QString& copy)>& change,
    const OnlineSettingsCheck& check) {
  return changeFile(path, false, change, check);
}

bool initOnlineSettings(const QString& path) {
  if (onlineSettingsFileExists(path)) return false;
  // The replace argument is true because the temporary copy already exists; with false nothing
  // would be written into it.
  const std::optional<OnlineSettingsRefusal> refused = changeFile(
      path, true, [](const QString& copy) { writeDefaultOnlineSettings(copy, true); }, {});
  if (refused) throw refused->failure;
  return true;
}
