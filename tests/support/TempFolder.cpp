/*
 * Writes and reads whole files below a temporary folder; a write replaces what the file held.
 */
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void TempFolder::writeText(const QString& name, const QByteArray& content) const {
  const QString path = file(name);
  // Opening a QFile for writing does not create missing folders.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(content);
}

QByteArray TempFolder::readText(const QString& name) const {
  QFile f(file(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}
