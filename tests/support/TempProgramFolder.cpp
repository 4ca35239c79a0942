#include "TempProgramFolder.h"

#include "AppState.h"
#include "NewDatabases.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempProgramFolder::TempProgramFolder(Contents contents) {
  resetAppState();
  setProgramFolder(dir_.path());
  if (contents == WithDatabases) prepareProgramFolder(dir_.path());
}

TempProgramFolder::~TempProgramFolder() {
  resetAppState();
  setProgramFolder(QString());
  QDir::setCurrent(QDir::tempPath());
}

void TempProgramFolder::writeText(const QString& name, const QByteArray& content) const {
  const QString path = file(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(content);
}

QByteArray TempProgramFolder::readText(const QString& name) const {
  QFile f(file(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}
