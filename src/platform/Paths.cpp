/*
 * Resolves paths against one base folder kept for the whole process: the override when one is set,
 * the executable's folder otherwise.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString gProgramFolder;
}

QString programFolder() {
  if (!gProgramFolder.isEmpty()) return gProgramFolder;
  return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) { gProgramFolder = QDir::cleanPath(folder); }

QString nativePath(const QString& path) {
  QString p = path;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return p;
}

QString inProgramFolder(const QString& relative) {
  // "\vuv.ini" becomes "/vuv.ini" and then "vuv.ini", so the join below has a single slash.
  QString r = nativePath(relative);
  while (r.startsWith(QLatin1Char('/'))) r.remove(0, 1);
  return programFolder() + QLatin1Char('/') + r;
}
