// A program started hidden draws no window; one started normally inherits
// the way the program itself draws.

#include "frame/SystemServices.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

TEST(SystemServices, AHiddenStartGivesAQtProgramNoWindow) {
  TempProgramFolder folder;
  // The script prints the value it was started with, or "sin" if the variable is unset, so the
  // file tells an inherited value from a removed one.
  folder.writeText("muestra", "#!/bin/sh\necho \"${QT_QPA_PLATFORM-sin}\" > plataforma.txt\n");
  QFile::setPermissions(folder.file("muestra"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray before = qgetenv("QT_QPA_PLATFORM");
  // A known value other than "offscreen" makes inheritance visible in the result.
  qputenv("QT_QPA_PLATFORM", "xcb");
  struct Case {
    int estilo;
    QByteArray seen;
  };
  // The style 2 has to act like Estilo::Normal, and both overloads of EjecutarYEsperar are run for
  // each style.
  for (const Case& c :
       {Case{Estilo::Oculto, "offscreen\n"}, Case{Estilo::Normal, "xcb\n"}, Case{2, "xcb\n"}}) {
    SCOPED_TRACE(c.estilo);
    EXPECT_NO_THROW(EjecutarYEsperar("muestra", c.estilo));
    EXPECT_EQ(folder.readText("plataforma.txt"), c.seen);
    EXPECT_NO_THROW(EjecutarYEsperar("muestra", QStringList{}, c.estilo));
    EXPECT_EQ(folder.readText("plataforma.txt"), c.seen);
  }
  qputenv("QT_QPA_PLATFORM", before);
}

}  // namespace
