#include "OnlineFixtures.h"
#include "frame/SystemServices.h"
#include "online/DriverInstall.h"
#include "online/RemoteRoutes.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "support/Processes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

namespace {

// The program folder with the installer and the driver in its System folder;
// the system folder is the user's own, emptied first.
class DriverInstallTest : public ::testing::Test {
 protected:
  DriverInstallTest() {
    system = ObtenerCarpetaEspecial(CarpetaEspecial::Sistema);
    QDir(system).removeRecursively();
    QDir().mkpath(system);
    copyBuiltProgram(folder.path(), "mvxinstaller");
    QDir().mkpath(folder.file("System"));
    QFile::copy(systemOdbcDriver(), folder.file("System/mvxodbc5.so"));
  }

  QString driverList() const { return system + "/odbcinst.ini"; }
  QString installed() const { return system + "/mvxodbc5.so"; }
  QString registeredDriver() const { return LeerIni(driverList(), kOdbcDriverName, "Driver"); }

  TempProgramFolder folder;
  QString system;
};

TEST_F(DriverInstallTest, FirstStartCopiesAndRegistersInTheUsersOwnList) {
  ASSERT_FALSE(systemOdbcDriver().isEmpty());
  EXPECT_NO_THROW(InstalarDriverODBC(system));
  EXPECT_TRUE(QFile::exists(installed()));
  EXPECT_EQ(registeredDriver(), installed());
  EXPECT_EQ(qEnvironmentVariable("ODBCSYSINI"), system);
  EXPECT_EQ(LeerIni(driverList(), kOdbcDriverName, "UsageCount"), "1");

  // Every start removes and registers it again; the registration stays single.
  EXPECT_NO_THROW(InstalarDriverODBC(system));
  EXPECT_NO_THROW(InstalarDriverODBC(system));
  EXPECT_EQ(registeredDriver(), installed());
  EXPECT_EQ(LeerIni(driverList(), kOdbcDriverName, "UsageCount"), "1");
}

TEST_F(DriverInstallTest, FailuresAreReportedOnlyThroughTheResult) {
  struct Case {
    const char* name;
    bool driverPresent;
    bool installerPresent;
    bool sourcePresent;
    bool expected;
    bool installedAfter;
  };
  const Case cases[] = {
      {"installer missing, driver present: removal cannot start", true, false, true, true, false},
      {"installer missing, driver absent: registration cannot start", false, false, true, true,
       true},
      {"nothing to copy", false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(installed());
    QFile::remove(driverList());
    if (c.driverPresent) QFile::copy(systemOdbcDriver(), installed());
    if (!c.installerPresent) QFile::remove(folder.file("mvxinstaller"));
    if (!c.sourcePresent) QDir(folder.file("System")).removeRecursively();
    if (c.expected)
      EXPECT_THROW(InstalarDriverODBC(system), AppError);
    else
      EXPECT_NO_THROW(InstalarDriverODBC(system));
    EXPECT_EQ(QFile::exists(installed()), c.installedAfter);
    EXPECT_EQ(registeredDriver(), "");  // nothing registered
    copyBuiltProgram(folder.path(), "mvxinstaller");
    QDir().mkpath(folder.file("System"));
    QFile::copy(systemOdbcDriver(), folder.file("System/mvxodbc5.so"));
  }
}

TEST_F(DriverInstallTest, AnInstallerThatStartsButFailsInsideCountsAsSuccess) {
  folder.writeText("mvxinstaller", "#!/bin/sh\nexit 3\n");
  QFile::setPermissions(folder.file("mvxinstaller"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_NO_THROW(InstalarDriverODBC(system));
  EXPECT_TRUE(QFile::exists(installed()));
  EXPECT_EQ(registeredDriver(), "");
}

TEST_F(DriverInstallTest, NoSystemFolderInstallsNothing) {
  EXPECT_THROW(InstalarDriverODBC(""), AppError);
  EXPECT_THROW(InstalarDriverODBC("   "), AppError);
  EXPECT_FALSE(QFile::exists("/mvxodbc5.so"));
}

TEST_F(DriverInstallTest, RemovalDeletesTheFilesAndTheRegistration) {
  ASSERT_NO_THROW(InstalarDriverODBC(system));
  EXPECT_NO_THROW(DesinstalarDriverODBC(system));
  EXPECT_FALSE(QFile::exists(installed()));
  EXPECT_EQ(registeredDriver(), "");
}

TEST(DriverInstaller, RefusesBadCommandLinesAndTheMachineWideList) {
  const QString installer = builtProgramsFolder() + "/mvxinstaller";
  struct Case {
    QStringList args;
    bool withUserList;
    int exitCode;
  };
  const Case cases[] = {
      {{"-d", "-a", "-n", "X"}, false, 2},                        // no list of the user's own
      {{"-d", "-n", "X"}, true, 2},                               // neither -a nor -r
      {{"-d", "-a", "-r", "-n", "X"}, true, 2},                   // both
      {{"-d", "-a", "-n", "X]\n[Y", "-t", "DRIVER=a"}, true, 2},  // would break the list
      {{"-d", "-a", "-n", "X", "-t", "DRIVER"}, true, 2},         // attribute without value
      {{"-d", "-a", "-n", "X", "-t", " =x"}, true, 2},            // attribute without name
      {{"-x"}, true, 2},
  };
  for (const Case& c : cases) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (c.withUserList)
      env.insert("ODBCSYSINI", QDir::tempPath());
    else
      env.remove("ODBCSYSINI");
    const ProcessResult p =
        runProcess(installer, c.args, ProcessOptions().setEnvironment(env).setTimeout(10000));
    ASSERT_TRUE(p.finished);
    EXPECT_EQ(p.exitCode, c.exitCode) << c.args.join(' ').toStdString();
  }
}

}  // namespace
