#include "OnlineFixtures.h"
#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "frame/AppState.h"
#include "frame/SystemServices.h"
#include "platform/FormInstance.h"
#include "support/StartedProgram.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QToolBar>
#include <optional>

namespace {

// The whole start against a private MariaDB server: the start-up registers
// the driver and builds the routes, the main window's load reads the notice,
// its first activation shows it.
class FirstActivationTest : public StartedProgramTest {
 protected:
  FirstActivationTest() {
    copyBuiltProgram(folder.path(), "mvxinstaller");
    QDir().mkpath(folder.file("System"));
    QFile::copy(systemOdbcDriver(), folder.file("System/mvxodbc5.so"));
  }

  static void SetUpTestSuite() { shared = new MariaDbServer; }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(shared->running()) << shared->error().toStdString(); }

  QStringList visibleButtons(MDIfrmMenu& w) {
    QStringList out;
    for (QAction* a : w.findChild<QToolBar*>("Toolbar1")->actions())
      if (a->isVisible() && !a->isSeparator()) out << a->objectName();
    return out;
  }

  // Handles events until the remote read has delivered its result.
  static ::testing::AssertionResult waitForNotice(MDIfrmMenu& w) {
    ::testing::AssertionResult done =
        waitUntil([&w] { return w.remoteNoticeReceived(); }, "the remote notice's result");
    QApplication::processEvents();
    return done;
  }

  static inline MariaDbServer* shared = nullptr;
  LocalHost web;
};

TEST_F(FirstActivationTest, TheNoticeFromTheRemoteDatabase) {
  const QString accented = QStringLiteral("Versión 3.3: cálculo de caídas de tensión, ¡actualice!");
  // The primary names an address nobody can answer at (the limited
  // broadcast); the fallback carries the server's port after the first ";".
  const QString server = QStringLiteral("255.255.255.255;127.0.0.1;PORT=%1").arg(shared->port());
  struct Case {
    const char* name;
    QString rows;
    QString passwords;
    QString webHost;
    QString title;  // empty: no box
    int style;
    bool locked;
  };
  const QString notice =
      "INSERT INTO avisos.Missatgeria (IdPrograma, Missatge, Actualitzacio, Obligatoria) VALUES "
      "('VelmoraCas', '" +
      accented +
      "', %1, %2);"
      "INSERT INTO avisos.Sistema (Ver_Velmora) VALUES ('%3');";
  const Case cases[] = {
      {"information notice", notice.arg(0).arg(0).arg("3.24"), "Clave-7x;Clave-7x", web.address(),
       "Sistema", Msg::Information, false},
      {"update warning", notice.arg(1).arg(0).arg("3.25"), "Clave-7x;Clave-7x", web.address(),
       "Sistema", Msg::Exclamation, false},
      {"mandatory update", notice.arg(1).arg(1).arg("3.3"), "Clave-7x;Clave-7x", web.address(),
       "Sistema", Msg::Critical, true},
      {"equal versions", notice.arg(1).arg(1).arg("3.24"), "Clave-7x;Clave-7x", web.address(), "",
       0, false},
      {"database refuses both logins", notice.arg(0).arg(0).arg("3.24"), "Mal;Mal", web.address(),
       "Menu principal", Msg::OkOnly, false},
      {"web host silent", notice.arg(1).arg(1).arg("3.3"), "Clave-7x;Clave-7x", closedAddress(), "",
       0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(
        shared->sql("DELETE FROM avisos.Missatgeria; DELETE FROM avisos.Sistema;" + c.rows));
    writeOnlineSettings({{"MYSQL/Ruta", server},
                         {"MYSQL/Usuario", "velmora;velmora"},
                         {"MYSQL/Password", c.passwords},
                         {"MYSQL/BaseDatos", "avisos;avisos"}},
                        c.webHost);
    boxes.shown.clear();
    ASSERT_TRUE(IniciarAplicacion());
    QApplication::processEvents();
    MDIfrmMenu& w = FormInstance<MDIfrmMenu>::get();
    // The window is up first; the notice comes when the read ends.
    EXPECT_TRUE(w.isVisible());
    ASSERT_TRUE(waitForNotice(w));
    if (c.title.isEmpty()) {
      EXPECT_TRUE(boxes.shown.empty());
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].title, c.title);
      EXPECT_EQ(boxes.shown[0].style, c.style);
      if (c.title == "Sistema") {
        EXPECT_EQ(boxes.shown[0].text, accented);
      } else {
        // In Spanish, with the program's own number; no driver text, no password.
        EXPECT_EQ(boxes.shown[0].text,
                  "Se ha producido el siguiente error:\n1001, El servidor de avisos ha rechazado "
                  "el inicio de sesión: el usuario o la contraseña del servidor de avisos no son "
                  "válidos.");
      }
    }
    if (c.locked)
      EXPECT_EQ(visibleButtons(w), QStringList({"Actualitzar", "Salir"}));
    else
      EXPECT_GT(visibleButtons(w).size(), 2);
    FormInstance<MDIfrmMenu>::unload();
    resetAppState();
  }
}

TEST_F(FirstActivationTest, TheNoticeIsShownAsPlainText) {
  const QString text =
      QStringLiteral(
          "<img src=\"%1\"> Descargue <a href=\"http://127.0.0.1/\">la versi\u00f3n</a> &amp; "
          "<b>actualice</b>")
          .arg(folder.file("vuv.mdb"));
  QString sql = text;
  sql.replace("'", "''");
  ASSERT_TRUE(shared->sql(
      "DELETE FROM avisos.Missatgeria; DELETE FROM avisos.Sistema;"
      "INSERT INTO avisos.Missatgeria (IdPrograma, Missatge, Actualitzacio, Obligatoria) VALUES "
      "('VelmoraCas', '" +
      sql + "', 0, 0); INSERT INTO avisos.Sistema (Ver_Velmora) VALUES ('3.24');"));
  writeOnlineSettings(
      {{"MYSQL/Ruta", QStringLiteral("255.255.255.255;127.0.0.1;PORT=%1").arg(shared->port())},
       {"MYSQL/Usuario", "velmora;velmora"},
       {"MYSQL/Password", "Clave-7x;Clave-7x"},
       {"MYSQL/BaseDatos", "avisos;avisos"}},
      web.address());

  // The box on the screen, not a scripted one.
  MessageBoxResponder* scripted = setMessageBoxResponder(nullptr);
  int seen = 0;
  Qt::TextFormat format = Qt::AutoText;
  QString label;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    ++seen;
    format = box->textFormat();
    if (auto* l = box->findChild<QLabel*>("qt_msgbox_label")) label = l->text();
    box->accept();
  });
  watch.start(20);
  const bool started = IniciarAplicacion();
  EXPECT_TRUE(waitUntil([&] { return seen > 0; }, "the notice's box"));
  watch.stop();
  setMessageBoxResponder(scripted);
  ASSERT_TRUE(started);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(label, text);
}

// The driver is registered at the first start only: a start that finds it
// already named in the user's driver list starts no installer, and the
// notice is still read through it.
TEST_F(FirstActivationTest, AStartWithTheDriverRegisteredStartsNoInstaller) {
  QDir(ObtenerCarpetaEspecial(CarpetaEspecial::Sistema)).removeRecursively();
  ASSERT_TRUE(shared->sql(
      "DELETE FROM avisos.Missatgeria; DELETE FROM avisos.Sistema;"
      "INSERT INTO avisos.Missatgeria (IdPrograma, Missatge, Actualitzacio, Obligatoria) VALUES "
      "('VelmoraCas', 'Aviso de prueba', 0, 0); INSERT INTO avisos.Sistema (Ver_Velmora) "
      "VALUES ('3.24');"));
  writeOnlineSettings(
      {{"MYSQL/Ruta", QStringLiteral("127.0.0.1;127.0.0.1;PORT=%1").arg(shared->port())},
       {"MYSQL/Usuario", "velmora;velmora"},
       {"MYSQL/Password", "Clave-7x;Clave-7x"},
       {"MYSQL/BaseDatos", "avisos;avisos"}},
      web.address());
  const QString marker = folder.file("installer-started");
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "first start" : "second start");
    if (!first) {
      // An installer that only leaves its mark.
      folder.writeText("mvxinstaller", ("#!/bin/sh\necho \"$@\" >> '" + marker + "'\n").toUtf8());
      QFile::setPermissions(folder.file("mvxinstaller"),
                            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    boxes.shown.clear();
    ASSERT_TRUE(IniciarAplicacion());
    MDIfrmMenu& w = FormInstance<MDIfrmMenu>::get();
    ASSERT_TRUE(waitForNotice(w));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Aviso de prueba");
    EXPECT_FALSE(QFile::exists(marker)) << folder.readText("installer-started").toStdString();
    FormInstance<MDIfrmMenu>::unload();
    resetAppState();
  }
}

// Without an installer beside the program the driver cannot be registered:
// the start says nothing of it, and the host's answer then gives no notice
// and no box.
TEST_F(FirstActivationTest, ADriverThatCannotBeRegisteredIsNeverTold) {
  QDir(ObtenerCarpetaEspecial(CarpetaEspecial::Sistema)).removeRecursively();
  QFile::remove(folder.file("mvxinstaller"));
  ASSERT_TRUE(shared->sql(
      "DELETE FROM avisos.Missatgeria; DELETE FROM avisos.Sistema;"
      "INSERT INTO avisos.Missatgeria (IdPrograma, Missatge, Actualitzacio, Obligatoria) VALUES "
      "('VelmoraCas', 'Aviso de prueba', 1, 1); INSERT INTO avisos.Sistema (Ver_Velmora) "
      "VALUES ('3.3');"));
  writeOnlineSettings(
      {{"MYSQL/Ruta", QStringLiteral("127.0.0.1;127.0.0.1;PORT=%1").arg(shared->port())},
       {"MYSQL/Usuario", "velmora;velmora"},
       {"MYSQL/Password", "Clave-7x;Clave-7x"},
       {"MYSQL/BaseDatos", "avisos;avisos"}},
      web.address());
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    boxes.shown.clear();
    ASSERT_TRUE(IniciarAplicacion());
    MDIfrmMenu& w = FormInstance<MDIfrmMenu>::get();
    ASSERT_TRUE(waitForNotice(w));
    for (const auto& box : boxes.shown)
      ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
    EXPECT_GT(visibleButtons(w).size(), 2);  // not locked as for a mandatory update
    FormInstance<MDIfrmMenu>::unload();
    resetAppState();
  }
}

// A database host that accepts and never greets, and a notice table that
// another session holds: the main window is up and usable while the read
// still waits, the read is given up at the deadline while the host still
// stalls, and nothing is told, as when the host does not answer; what the
// read finds once the host lets it go is dropped.  The driver's own time-out
// is made longer than the test, so only the deadline can end the wait.
TEST_F(FirstActivationTest, TheStartNeverWaitsOnTheNetwork) {
  const ScopedNoticeTimes stallingHost(
      {.deadlineMs = kRemoteNoticeTimeoutSeconds * 1000, .connectionSeconds = 90});
  std::optional<LocalHost> silentDatabase(std::in_place);
  const LocalHost silentWeb;
  ASSERT_NE(silentDatabase->port(), 0);
  ASSERT_NE(silentWeb.port(), 0);
  struct Case {
    const char* name;
    QString servers;
    QString webHost;
    bool locked;
  };
  const Case cases[] = {
      {"silent database and web host",
       QStringLiteral("255.255.255.255;127.0.0.1;PORT=%1").arg(silentDatabase->port()),
       silentWeb.address(), false},
      {"notice table locked",
       QStringLiteral("255.255.255.255;127.0.0.1;PORT=%1").arg(shared->port()), web.address(),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reads of earlier starts have ended.
    ASSERT_TRUE(waitUntil([] { return pendingNoticeReads() == 0; },
                          "the notice reads of earlier starts to end"));
    // A mandatory update: told late, it would lock the user out mid-work.
    ASSERT_TRUE(shared->sql(
        "DELETE FROM avisos.Missatgeria; DELETE FROM avisos.Sistema;"
        "INSERT INTO avisos.Missatgeria (IdPrograma, Missatge, Actualitzacio, Obligatoria) VALUES "
        "('VelmoraCas', 'Aviso', 1, 1); INSERT INTO avisos.Sistema (Ver_Velmora) VALUES ('3.3');"));
    writeOnlineSettings({{"MYSQL/Ruta", c.servers},
                         {"MYSQL/Usuario", "velmora;velmora"},
                         {"MYSQL/Password", "Clave-7x;Clave-7x"},
                         {"MYSQL/BaseDatos", "avisos;avisos"}},
                        c.webHost);
    QProcess holder;
    if (c.locked) {
      // Held well past the deadline, then let go.
      ASSERT_TRUE(shared->holdLock(holder, "avisos.Missatgeria", 20));
    }
    boxes.shown.clear();
    ASSERT_TRUE(IniciarAplicacion());
    QApplication::processEvents();
    MDIfrmMenu& w = FormInstance<MDIfrmMenu>::get();
    // The start is over while the read still waits on the host.
    EXPECT_EQ(pendingNoticeReads(), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isEnabled());
    // The deadline ends the wait, the host still silent: nothing told.
    ASSERT_TRUE(waitForNotice(w));
    EXPECT_EQ(pendingNoticeReads(), 1) << "delivered by the read's end, not by the deadline";
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
    EXPECT_GT(visibleButtons(w).size(), 2);  // not locked for an update
    EXPECT_EQ(w.remoteNotice().Missatge, "");

    // The host lets go: the read ends (lost connection, or the notice read
    // once the lock is gone) and what it found is not told.
    if (!c.locked) silentDatabase.reset();
    EXPECT_TRUE(waitUntil([] { return pendingNoticeReads() == 0; }, "the notice read to end"));
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
    EXPECT_GT(visibleButtons(w).size(), 2);
    EXPECT_EQ(w.remoteNotice().Missatge, "");
    FormInstance<MDIfrmMenu>::unload();
    resetAppState();
    holder.waitForFinished(30000);
  }
}

}  // namespace
