// The main of every test program.  Below the windows it runs a GUI-less
// application and leaves reported failures to the log (a test that expects
// one installs ReportedFailures); the window-level programs
// (VELMORA_TEST_WINDOWS) run a widget application whose failures show in the
// program's error box, answered by the tests' ScriptedBoxes; the programs
// that reach the online services (VELMORA_TEST_ONLINE) give every new
// program folder the settings of a machine without remote services.
#ifdef VELMORA_TEST_WINDOWS
#include "frame/windows/MessageBox.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#ifdef VELMORA_TEST_ONLINE
#include "support/TempProgramFolder.h"
#include "support/TestOnlineSettings.h"
#endif

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  // Windows are real but drawn off screen; nothing of the user's is touched.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  const QByteArray root = home.path().toLocal8Bit();
  QDir(home.path()).mkpath(QStringLiteral("runtime"));
  QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", root + "/runtime");
  qputenv("XDG_DATA_HOME", root + "/data");
  qputenv("XDG_CONFIG_HOME", root + "/config");
  qputenv("XDG_CACHE_HOME", root + "/cache");

  TestApplication app(argc, argv);
#ifdef VELMORA_TEST_WINDOWS
  installFailureBoxes();
#endif
#ifdef VELMORA_TEST_ONLINE
  TempProgramFolder::setPreparation(writeTestOnlineSettings);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
