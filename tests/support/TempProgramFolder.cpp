/*
 * Points the program at a fresh temporary folder, resetting its state before and after; the
 * preparation runs last, once the folder is set.
 */
#include "support/TempProgramFolder.h"

#include "frame/AppState.h"
#include "frame/NewDatabases.h"
#include "platform/Paths.h"

#include <QDir>

namespace {
void (*preparation)() = nullptr;
}  // namespace

void TempProgramFolder::setPreparation(void (*prepare)()) { preparation = prepare; }

TempProgramFolder::TempProgramFolder(Contents contents) {
  resetAppState();
  setProgramFolder(path());
  if (contents == WithDatabases) prepareProgramFolder(path());
  if (preparation) preparation();
}

TempProgramFolder::~TempProgramFolder() {
  resetAppState();
  setProgramFolder(QString());
  // The base class removes the folder after this body, so the process leaves it first.
  QDir::setCurrent(QDir::tempPath());
}
