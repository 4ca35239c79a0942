#include "RemoteDatabaseTest.h"
#include "frame/Connections.h"
#include "frame/SystemServices.h"
#include "online/DriverInstall.h"
#include "online/RemoteNotice.h"
#include "online/RemoteRoutes.h"
#include "online/windows/OnlineWindows.h"
#include "support/Processes.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <optional>

namespace {

// A read as the main window takes it: what was read, and the failure thrown.
struct TakenRead : RemoteNotice {
  std::optional<AppError> failure;
};
TakenRead takeRead() {
  TakenRead read;
  try {
    readRemoteNotice(read);
  } catch (const AppError& e) {
    read.failure = e;
  }
  return read;
}

// The main window's remote read against a private MariaDB server, through
// the driver registered as the program registers it.
class RemoteNoticeTest : public RemoteDatabaseTest {
 protected:
  // The routes as the start-up builds them, the database on this machine.
  void buildRoutes(const QString& servers, const QString& passwords, const QString& webHost) {
    writeOnlineSettings({{"MYSQL/Ruta", servers},
                         {"MYSQL/Usuario", "velmora;velmora"},
                         {"MYSQL/Password", passwords},
                         {"MYSQL/BaseDatos", "avisos;avisos"}},
                        webHost);
    ASSERT_TRUE(AbrirCamino());
  }

  // The server listens on a port of its own: the primary string gets it.
  void primaryOnTheTestServer() { primaryOn(server.port()); }
  void primaryOn(quint16 port) {
    CadenaConexionRemota()[0] += QStringLiteral("PORT=%1;").arg(port);
  }

  void rows(const QString& missatgeria, const QString& system) {
    ASSERT_TRUE(server.sql("DELETE FROM avisos.Missatgeria; DELETE FROM avisos.Sistema;" +
                           missatgeria + system))
        << server.error().toStdString();
  }

  static QString notice(const QString& program, const QString& text, const QString& update,
                        const QString& mandatory) {
    return QStringLiteral(
               "INSERT INTO avisos.Missatgeria (IdPrograma, Missatge, Actualitzacio, Obligatoria) "
               "VALUES (%1, %2, %3, %4);")
        .arg(program, text, update, mandatory);
  }
  static QString version(const QString& v) {
    return QStringLiteral("INSERT INTO avisos.Sistema (Ver_Velmora) VALUES (%1);").arg(v);
  }
};

TEST_F(RemoteNoticeTest, NoticeAndVersionForEachCase) {
  buildRoutes("127.0.0.1;127.0.0.1", "Clave-7x;Clave-7x", web.address());
  primaryOnTheTestServer();
  const QString accented = QStringLiteral("Nueva versión: ¡camión, ñandú, Àngel i cançó!");
  struct Case {
    const char* name;
    QString missatgeria, system;
    QString missatge;
    int actualitzacio, obligatoria;
    double remota, local;
    bool fails;
  };
  const QString quoted = "'" + accented + "'";
  const Case cases[] = {
      {"information notice", notice("'VelmoraCas'", quoted, "0", "0"), version("'3.24'"), accented,
       0, 0, 3240, 3240, false},
      {"update warning", notice("'VelmoraCas'", quoted, "1", "0"), version("'3.25'"), accented, 1,
       0, 3250, 3240, false},
      {"mandatory update, 3.3 is newer than 3.24", notice("'VelmoraCas'", quoted, "1", "1"),
       version("'3.3'"), accented, 1, 1, 3300, 3240, false},
      {"equal versions", notice("'VelmoraCas'", quoted, "1", "1"), version("'3.24'"), accented, 1,
       1, 3240, 3240, false},
      {"blanks trimmed", notice("'VelmoraCas'", "'   Aviso   '", "0", "0"), version("'3.24'"),
       "Aviso", 0, 0, 3240, 3240, false},
      {"only another program's row: versions still read", notice("'OtroCas'", quoted, "1", "1"),
       version("'3.25'"), "", 0, 0, 3250, 3240, false},
      {"two rows for this program",
       notice("'VelmoraCas'", quoted, "1", "1") + notice("'VelmoraCas'", "'b'", "0", "0"),
       version("'3.25'"), "", 0, 0, 3250, 3240, false},
      {"no version row", notice("'VelmoraCas'", quoted, "1", "0"), "", accented, 1, 0, 0, 0, false},
      {"two version rows", notice("'VelmoraCas'", quoted, "1", "0"),
       version("'3.25'") + version("'3.26'"), accented, 1, 0, 0, 0, false},
      {"a version that is no number", notice("'VelmoraCas'", quoted, "1", "0"), version("'beta'"),
       accented, 1, 0, 0, 3240, false},
      {"Null update column: failure, version not read", notice("'VelmoraCas'", quoted, "NULL", "1"),
       version("'3.25'"), accented, 0, 0, 0, 0, true},
      {"update column beyond 16 bits", notice("'VelmoraCas'", quoted, "40000", "1"),
       version("'3.25'"), accented, 0, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rows(c.missatgeria, c.system);
    const TakenRead n = takeRead();
    EXPECT_TRUE(n.answered);
    EXPECT_EQ(n.Missatge, c.missatge);
    EXPECT_EQ(n.Actualitzacio, c.actualitzacio);
    EXPECT_EQ(n.Obligatoria, c.obligatoria);
    EXPECT_DOUBLE_EQ(n.VersionRemota, c.remota);
    EXPECT_DOUBLE_EQ(n.VersionLocal, c.local);
    EXPECT_EQ(n.failure.has_value(), c.fails);
    EXPECT_FALSE(ConexionRemota().isOpen());  // closed again
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RemoteNoticeTest, ALongNoticeIsCutWithAnEllipsis) {
  buildRoutes("127.0.0.1;127.0.0.1", "Clave-7x;Clave-7x", web.address());
  primaryOnTheTestServer();
  ASSERT_TRUE(server.sql("ALTER TABLE avisos.Missatgeria MODIFY Missatge LONGTEXT;"));
  // Ten megabytes may take a loaded machine longer than the program's
  // deadline: the cut is what is checked here, so the read is given all the
  // time it needs (the deadline has tests of its own).
  const ScopedNoticeTimes unhurried({.deadlineMs = 60000, .connectionSeconds = 30});
  const QString ellipsis = QStringLiteral("\u2026");
  struct Case {
    const char* name;
    QString text;  // SQL expression
    QString shown;
  };
  const Case cases[] = {
      {"exactly the longest notice", "REPEAT('a', 2000)", QString(2000, 'a')},
      {"one more character", "REPEAT('a', 2001)", QString(2000, 'a') + ellipsis},
      {"ten megabytes", "REPEAT('b', 10485760)", QString(2000, 'b') + ellipsis},
      {"blanks trimmed before the cut", "CONCAT('   ', REPEAT('c', 2000), '   ')",
       QString(2000, 'c')},
      {"a character beyond 16 bits is not halved",
       QStringLiteral("CONCAT(REPEAT('d', 1999), '\U0001F50C', 'e')"),
       QString(1999, 'd') + ellipsis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rows(notice("'VelmoraCas'", c.text, "0", "0"), version("'3.24'"));
    const TakenRead n = takeRead();
    EXPECT_FALSE(n.failure.has_value());
    EXPECT_EQ(n.Missatge.size(), c.shown.size());
    EXPECT_TRUE(n.Missatge == c.shown);
  }
}

// A host that accepts and never greets, and a table another session holds:
// the read is given up at the deadline, as for a host that does not answer,
// and the reader given up ends on the driver's own time-outs while the host
// still says nothing (the lock is held for as long as the test needs).
TEST_F(RemoteNoticeTest, TheWholeReadEndsWithinTheDeadline) {
  rows(notice("'VelmoraCas'", "'Aviso'", "1", "1"), version("'3.25'"));
  const LocalHost silentDatabase("127.0.0.2");
  const LocalHost silentWeb("127.0.0.3");
  ASSERT_NE(silentDatabase.port(), 0);
  ASSERT_NE(silentWeb.port(), 0);
  struct Case {
    const char* name;
    bool locked;
  };
  for (const Case& c : {Case{"both strings on a silent server", false},
                        Case{"the notice table locked by another session", true}}) {
    SCOPED_TRACE(c.name);
    QProcess holder;
    if (c.locked) {
      buildRoutes(QStringLiteral("127.0.0.1;127.0.0.1;PORT=%1").arg(server.port()),
                  "Clave-7x;Clave-7x", silentWeb.address());
      primaryOnTheTestServer();
      ASSERT_TRUE(server.holdLock(holder, "avisos.Missatgeria", 600));
    } else {
      buildRoutes(QStringLiteral("127.0.0.2;127.0.0.2;PORT=%1").arg(silentDatabase.port()),
                  "Clave-7x;Clave-7x", silentWeb.address());
      primaryOn(silentDatabase.port());
    }
    QElapsedTimer clock;
    clock.start();
    const TakenRead n = takeRead();
    // Given up while the host still says nothing: the table is still
    // locked, the silent server never answers.
    if (c.locked) {
      EXPECT_EQ(holder.state(), QProcess::Running) << "the read waited for the lock";
    }
    EXPECT_LT(clock.elapsed(), 60000);  // a safety net only
    // The deadline passed, or the driver's own time-out came first: either
    // way the host did not answer, and there is nothing to tell.
    EXPECT_FALSE(n.answered);
    EXPECT_FALSE(n.failure.has_value());
    EXPECT_EQ(n.Missatge, "");
    EXPECT_DOUBLE_EQ(n.VersionRemota, 0);
    // The reader given up ends on the driver's own time-outs, the table
    // still locked: nothing but its read time-out could end its wait.
    for (int i = 0; i < 600 && pendingNoticeReads() > 0; ++i) QThread::msleep(100);
    EXPECT_EQ(pendingNoticeReads(), 0) << "the reader still waits on the host";
    if (c.locked) {
      EXPECT_EQ(holder.state(), QProcess::Running) << "the reader ended only with the lock";
      EXPECT_TRUE(server.releaseLock()) << server.error().toStdString();
    }
    holder.waitForFinished(40000);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

const char kExitPort[] = "VELMORA_NOTICE_EXIT_PORT";

// A reader given up on a table another session holds, its driver's time-out
// made longer than the test: the process ends as the program does (its main
// returns) while that reader still waits.
TEST(RemoteNoticeExit, InItsOwnProcess) {
  if (!qEnvironmentVariableIsSet(kExitPort)) GTEST_SKIP() << "runs in its own process";
  const QString port = qEnvironmentVariable(kExitPort);
  TempProgramFolder folder;
  ScriptedBoxes boxes;
  appSettings().RutaIni = folder.file("vuv.ini");
  appSettings().VersionPrograma = "3.24";
  copyBuiltProgram(folder.path(), "mvxinstaller");
  QDir().mkpath(folder.file("System"));
  QFile::copy(systemOdbcDriver(), folder.file("System/mvxodbc5.so"));
  InstalarDriverODBC(ObtenerCarpetaEspecial(CarpetaEspecial::Sistema).trimmed());
  const LocalHost web;
  writeOnlineSettings({{"MYSQL/Ruta", "127.0.0.1;127.0.0.1;PORT=" + port},
                       {"MYSQL/Usuario", "velmora;velmora"},
                       {"MYSQL/Password", "Clave-7x;Clave-7x"},
                       {"MYSQL/BaseDatos", "avisos;avisos"}},
                      web.address());
  ASSERT_TRUE(AbrirCamino());
  CadenaConexionRemota()[0] += "PORT=" + port + ";";
  setRemoteNoticeTimes(
      {.deadlineMs = kRemoteNoticeTimeoutSeconds * 1000, .connectionSeconds = 600});
  const TakenRead n = takeRead();
  EXPECT_FALSE(n.answered);
  std::printf("PENDING %d\n", pendingNoticeReads());
  std::fflush(stdout);
}

// The program's exit does not wait for a reader that still waits on the
// host: the process ends with the table still locked.
TEST_F(RemoteNoticeTest, TheProgramsExitDoesNotWaitForAReaderGivenUp) {
  rows(notice("'VelmoraCas'", "'Aviso'", "1", "1"), version("'3.25'"));
  QProcess holder;
  ASSERT_TRUE(server.holdLock(holder, "avisos.Missatgeria", 600));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kExitPort, QString::number(server.port()));
  const ProcessResult child =
      runOwnTests("RemoteNoticeExit.*", ProcessOptions().setEnvironment(env).setTimeout(60000));
  EXPECT_TRUE(child.finished) << "the exit waited for the reader";
  EXPECT_EQ(child.exitCode, 0) << child.text().toStdString();
  EXPECT_TRUE(child.text().contains("PENDING 1")) << child.text().toStdString();
  EXPECT_EQ(holder.state(), QProcess::Running) << "the lock went before the exit";
  EXPECT_TRUE(server.releaseLock()) << server.error().toStdString();
  holder.waitForFinished(40000);
}

TEST_F(RemoteNoticeTest, TheFallbackStringServesWhenThePrimaryFails) {
  rows(notice("'VelmoraCas'", "'Aviso del respaldo'", "1", "0"), version("'3.25'"));
  // The primary names a port where nothing listens; the fallback carries the
  // server's port after the first ";".
  const ClosedPort closed;
  buildRoutes(QStringLiteral("127.0.0.1;127.0.0.1;PORT=%1").arg(server.port()), "Clave-7x;Clave-7x",
              web.address());
  primaryOn(closed.port());
  TakenRead n = takeRead();
  EXPECT_FALSE(n.failure.has_value()) << n.failure->description().toStdString();
  EXPECT_EQ(n.Missatge, "Aviso del respaldo");
  EXPECT_DOUBLE_EQ(n.VersionRemota, 3250);

  // A primary on the right server with a wrong password: the fallback again.
  buildRoutes(QStringLiteral("127.0.0.1;127.0.0.1;PORT=%1").arg(server.port()), "wrong;Clave-7x",
              web.address());
  primaryOnTheTestServer();
  n = takeRead();
  EXPECT_FALSE(n.failure.has_value());
  EXPECT_EQ(n.Missatge, "Aviso del respaldo");
}

// Both strings refused at the door, or a server that hangs up at once: the
// host does not answer, and there is no failure to tell.
TEST_F(RemoteNoticeTest, ARefusedOrLostConnectionIsAHostThatDoesNotAnswer) {
  rows(notice("'VelmoraCas'", "'Aviso'", "1", "1"), version("'3.25'"));
  const ClosedPort primary;
  const ClosedPort fallback;
  buildRoutes(QStringLiteral("127.0.0.1;127.0.0.1;PORT=%1").arg(fallback.port()),
              "Clave-7x;Clave-7x", web.address());
  primaryOn(primary.port());
  const TakenRead n = takeRead();
  EXPECT_FALSE(n.answered);
  EXPECT_FALSE(n.failure.has_value()) << n.failure->description().toStdString();
  EXPECT_EQ(n.Missatge, "");
  EXPECT_DOUBLE_EQ(n.VersionRemota, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RemoteNoticeTest, NeitherStringAnswersOrTheHostIsSilent) {
  rows(notice("'VelmoraCas'", "'Aviso'", "1", "1"), version("'3.25'"));

  // Both refused: one failure, naming no secret; nothing read.
  buildRoutes(QStringLiteral("127.0.0.1;127.0.0.1;PORT=%1").arg(server.port()), "Mal-1;Mal-2",
              web.address());
  primaryOnTheTestServer();
  TakenRead n = takeRead();
  EXPECT_TRUE(n.answered);
  ASSERT_TRUE(n.failure.has_value());
  EXPECT_FALSE(n.failure->description().contains("Mal-2"));
  EXPECT_FALSE(n.failure->description().contains("PWD"));
  EXPECT_EQ(n.Missatge, "");
  EXPECT_FALSE(ConexionRemota().isOpen());

  // The maker's host does not answer: no read at all, no failure.
  const ClosedPort closed;
  buildRoutes("127.0.0.1;127.0.0.1", "Clave-7x;Clave-7x", closed.address());
  primaryOnTheTestServer();
  n = takeRead();
  EXPECT_FALSE(n.answered);
  EXPECT_FALSE(n.failure.has_value());
  EXPECT_EQ(n.Missatge, "");
  EXPECT_DOUBLE_EQ(n.VersionRemota, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
