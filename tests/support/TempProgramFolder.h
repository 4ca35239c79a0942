#pragma once

#include "support/TempFolder.h"

#include <QString>

// A temporary program folder for one test: the program folder points at it
// while it lives, and the program's state is reset when it goes.
class TempProgramFolder : public TempFolder {
 public:
  enum Contents { Empty, WithDatabases };
  explicit TempProgramFolder(Contents contents = Empty);
  ~TempProgramFolder();

  QString localDatabase() const { return file(QStringLiteral("vuv.mdb")); }
  QString recordsDatabase() const { return file(QStringLiteral("Quisbel/Quisbel.mdb")); }

  // What every new program folder of this test program also sets up, for the
  // layers above the frame (a test program's main installs it, e.g. the
  // online services' settings); nullptr for nothing.
  static void setPreparation(void (*prepare)());
};
