#pragma once

#include "OnlineFixtures.h"
#include "frame/AppState.h"
#include "frame/SystemServices.h"
#include "online/DriverInstall.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

// A test of the remote read against the suite's private MariaDB server on
// 127.0.0.1, through the driver registered as the program registers it: a
// fresh program folder, scripted boxes and a web host of its own per test.
class RemoteDatabaseTest : public ::testing::Test {
 protected:
  RemoteDatabaseTest() {
    appSettings().RutaIni = folder.file("vuv.ini");
    appSettings().VersionPrograma = "3.24";
    copyBuiltProgram(folder.path(), "mvxinstaller");
    QDir().mkpath(folder.file("System"));
    QFile::copy(systemOdbcDriver(), folder.file("System/mvxodbc5.so"));
    EXPECT_NO_THROW(InstalarDriverODBC(ObtenerCarpetaEspecial(CarpetaEspecial::Sistema).trimmed()));
  }

  TempProgramFolder folder;
  ScriptedBoxes boxes;
  LocalHost web;
  static inline MariaDbServer* shared = nullptr;
  MariaDbServer& server = *shared;

 public:
  static void SetUpTestSuite() { shared = new MariaDbServer; }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(server.running()) << server.error().toStdString(); }
};
