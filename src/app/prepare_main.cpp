// velmora-prepare [FOLDER]: prepares a program folder for its first run
// (settings files and new databases).  Without FOLDER, its own folder.
#include "frame/NewDatabases.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  const QString folder =
      args.size() > 1 ? QDir(args.at(1)).absolutePath() : QCoreApplication::applicationDirPath();
  try {
    prepareProgramFolder(folder);
  } catch (const AppError& e) {
    std::fprintf(stderr, "velmora-prepare: %s\n", e.what());
    return 1;
  }
  return 0;
}
