/*
 * Classifies a path by its file mode, without opening it.
 */
#include "platform/SpecialFiles.h"

#include <QFile>

#include <sys/stat.h>

QString specialFileKind(const QString& path) {
  if (path.isEmpty()) return {};
  struct stat info {};
  // stat follows symbolic links; when it fails, as for a link to nothing, the answer is empty as
  // for a missing file.
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
  if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return {};
  if (S_ISFIFO(info.st_mode)) return QStringLiteral("una tubería (FIFO)");
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return QStringLiteral("un dispositivo");
  if (S_ISSOCK(info.st_mode)) return QStringLiteral("un socket");
  return QStringLiteral("un archivo especial");
}
