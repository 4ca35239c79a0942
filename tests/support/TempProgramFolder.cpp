#include "support/TempProgramFolder.h"

#include "frame/AppState.h"
#include "frame/NewDatabases.h"
#include "online/OnlineSettings.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempProgramFolder::TempProgramFolder(Contents contents) {
  resetAppState();
  setProgramFolder(dir_.path());
  if (contents == WithDatabases) prepareProgramFolder(dir_.path());
  // The online services' settings of a machine without remote services; only
  // ever in the test's own settings folder.
  if (onlineSettingsPath().startsWith(QDir::tempPath() + QLatin1Char('/')))
    writeDefaultOnlineSettings(onlineSettingsPath(), true);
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
