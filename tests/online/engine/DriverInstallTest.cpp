/*
 * Checks how the ODBC driver is installed, registered and removed, using real files, the real
 * installer program and a temporary program folder. The fixture lays out the source side and an
 * empty system folder; InstalarDriverODBC then has to copy the driver across and have mvxinstaller
 * record it in odbcinst.ini, which the tests read back with LeerIni. The system folder and the
 * ODBCSYSINI variable outlive a single test, so each fixture empties the folder first. The last
 * test runs the installer directly and looks at its exit codes.
 */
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
#include <functional>

namespace {

// The program folder with the installer and the driver in its System folder;
// the system folder is the user's own, emptied first.
class DriverInstallTest : public ::testing::Test {
 protected:
  DriverInstallTest() {
    system = ObtenerCarpetaEspecial(CarpetaEspecial::Sistema);
    // A copy and list left by an earlier test would count as a registered driver, and the
    // installer would then not start.
    QDir(system).removeRecursively();
    QDir().mkpath(system);
    copyBuiltProgram(folder.path(), "mvxinstaller");
    QDir().mkpath(folder.file("System"));
    QFile::copy(systemOdbcDriver(), folder.file("System/mvxodbc5.so"));
  }

  QString driverList() const { return system + "/odbcinst.ini"; }
  QString installed() const { return system + "/mvxodbc5.so"; }
  // Empty when the list or the driver's entry is missing; the failure and removal tests rely on
  // that.
  QString registeredDriver() const { return LeerIni(driverList(), kOdbcDriverName, "Driver"); }

  TempProgramFolder folder;
  QString system;
};

TEST_F(DriverInstallTest, FirstStartCopiesAndRegistersInTheUsersOwnList) {
  ASSERT_FALSE(systemOdbcDriver().isEmpty());
  EXPECT_NO_THROW(InstalarDriverODBC(system));
  EXPECT_TRUE(QFile::exists(installed()));
  EXPECT_EQ(registeredDriver(), installed());
  // The installer exits with 2 when this variable is unset, so the installation has to point it at
  // the user's folder.
  EXPECT_EQ(qEnvironmentVariable("ODBCSYSINI"), system);
  EXPECT_EQ(LeerIni(driverList(), kOdbcDriverName, "UsageCount"), "1");

  // Later starts find it registered; the registration stays single.
  EXPECT_NO_THROW(InstalarDriverODBC(system));
  EXPECT_NO_THROW(InstalarDriverODBC(system));
  EXPECT_EQ(registeredDriver(), installed());
  EXPECT_EQ(LeerIni(driverList(), kOdbcDriverName, "UsageCount"), "1");
}

// A registered driver is left as it is, no installer started, while the
// list names the installed copy, which is there and holds the program
// folder's driver; anything else registers it again.
TEST_F(DriverInstallTest, TheInstallerRunsOnlyWhenTheDriverIsNotRegistered) {
  struct Case {
    const char* name;
    // Spoils one thing after a good installation.
    std::function<void()> change;
    // Also the inverse of what odbcDriverRegistered must answer once the change is made.
    bool installerStarts;
  };
  const Case cases[] = {
      {"registered, same file", [] {}, false},
      {"the list names another file",
       [this] { EscribirIni(driverList(), kOdbcDriverName, "Driver", system + "/other.so"); },
       true},
      {"the driver is not in the list",
       [this] {
         QFile::remove(driverList());
         // The right path under another driver's name: the entry is looked up by name, so this
         // must not count.
         EscribirIni(driverList(), "Otro controlador", "Driver", installed());
       },
       true},
      {"the installed copy is gone", [this] { QFile::remove(installed()); }, true},
      {"the installed copy is not the program folder's driver",
       [this] {
         // One extra byte makes the copy differ from the source while the list still names it. A
         // failed ASSERT here leaves only the lambda, not the test.
         QFile copy(installed());
         ASSERT_TRUE(copy.open(QIODevice::Append));
         copy.write("x");
       },
       true},
      {"no driver list", [this] { QFile::remove(driverList()); }, true},
  };
  const QString marker = folder.file("installer-started");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh registration by the real installer, whatever the case before
    // left behind.
    QFile::remove(driverList());
    QFile::remove(installed());
    copyBuiltProgram(folder.path(), "mvxinstaller");
    ASSERT_NO_THROW(InstalarDriverODBC(system));
    ASSERT_TRUE(odbcDriverRegistered(system));
    c.change();
    EXPECT_EQ(odbcDriverRegistered(system), !c.installerStarts);
    // The real installer, run after leaving its mark.
    QFile::remove(marker);
    QFile::rename(folder.file("mvxinstaller"), folder.file("mvxinstaller.real"));
    // The script notes its arguments in the marker file, then exec hands over to the real
    // installer, so the caller gets that program's own exit code.
    folder.writeText("mvxinstaller", ("#!/bin/sh\necho \"$@\" >> '" + marker + "'\nexec '" +
                                      folder.file("mvxinstaller.real") + "' \"$@\"\n")
                                         .toUtf8());
    QFile::setPermissions(folder.file("mvxinstaller"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_NO_THROW(InstalarDriverODBC(system));
    EXPECT_EQ(QFile::exists(marker), c.installerStarts);
    EXPECT_TRUE(odbcDriverRegistered(system));  // registered afterwards in every case
    EXPECT_EQ(registeredDriver(), installed());
    // QFile::rename does not overwrite, so a leftover here would block the renaming in the next
    // case.
    QFile::remove(folder.file("mvxinstaller.real"));
  }
}

TEST_F(DriverInstallTest, FailuresAreReportedOnlyThroughTheResult) {
  struct Case {
    const char* name;
    bool driverPresent;
    bool installerPresent;
    bool sourcePresent;
    // True when an AppError must be thrown.
    bool expected;
    // Tells how far the call got. With the old driver present it is deleted before the error, so
    // false; with it absent the new copy is made before registration fails, so true.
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
    // Needed after the case that removed the System folder; in the others the file is still there
    // and QFile::copy leaves it alone.
    QFile::copy(systemOdbcDriver(), folder.file("System/mvxodbc5.so"));
  }
}

// Not throwing means only that the installer could be started: exit code 3 is not reported, the
// copied driver stays and the list has no entry. Whether the driver is registered has to be asked
// separately.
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
  // An empty folder name joined to the file name would give this path in the root folder.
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
    // Whether ODBCSYSINI is set for the installer.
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
    // Should a bad command be accepted by mistake, its list would land in the temporary folder.
    if (c.withUserList)
      env.insert("ODBCSYSINI", QDir::tempPath());
    else
      env.remove("ODBCSYSINI");
    const ProcessResult p =
        runProcess(installer, c.args, ProcessOptions().setEnvironment(env).setTimeout(10000));
    // An exit code means nothing if the installer hung until the timeout, so this stops the test
    // first.
    ASSERT_TRUE(p.finished);
    EXPECT_EQ(p.exitCode, c.exitCode) << c.args.join(' ').toStdString();
  }
}

}  // namespace
