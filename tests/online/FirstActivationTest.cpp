/*
 * Starts the program once for each row of a table of cases and checks which message box appears
 * and which toolbar buttons stay visible. One database server serves the whole suite, so each case
 * first replaces the rows of both tables and rewrites the settings file, and only then calls
 * IniciarAplicacion. After the checks the form is unloaded and the application state reset,
 * because the next case has to go through load and first activation again.
 */
#include "OnlineFixtures.h"
#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "frame/AppState.h"
#include "platform/FormInstance.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QToolBar>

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

  // The server is made once for the suite; if it did not come up, SetUp fails each test with the
  // server's own error text.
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

  static inline MariaDbServer* shared = nullptr;
  LocalHost web;
};

TEST_F(FirstActivationTest, TheNoticeFromTheRemoteDatabase) {
  const QString accented = QStringLiteral("Versión 3.3: cálculo de caídas de tensión, ¡actualice!");
  const QString server = QStringLiteral("127.0.0.1;127.0.0.1;PORT=%1").arg(shared->port());
  struct Case {
    const char* name;
    QString rows;
    QString passwords;
    QString webHost;
    QString title;  // empty: no box
    int style;
    bool locked;
  };
  // Each arg() fills the lowest-numbered place left, so the calls run in the order Actualitzacio,
  // Obligatoria, Ver_Velmora: arg(1).arg(0).arg("3.25") gives "1, 0" and '3.25'.
  const QString notice =
      "INSERT INTO avisos.Missatgeria (IdPrograma, Missatge, Actualitzacio, Obligatoria) VALUES "
      "('VelmoraCas', '" +
      accented +
      "', %1, %2);"
      "INSERT INTO avisos.Sistema (Ver_Velmora) VALUES ('%3');";
  // With the update flag set, 3.24 brings no box, while 3.25 and 3.3 do. The last holds only if
  // versions compare as decimals (3.30 > 3.24), not part by part (3 < 24).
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
      {"web host silent", notice.arg(1).arg(1).arg("3.3"), "Clave-7x;Clave-7x", "127.0.0.1:1", "",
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
    // Emptied before the start, so that the box counted below can only come from this case.
    boxes.shown.clear();
    ASSERT_TRUE(IniciarAplicacion());
    QApplication::processEvents();
    MDIfrmMenu& w = FormInstance<MDIfrmMenu>::get();
    if (c.title.isEmpty()) {
      EXPECT_TRUE(boxes.shown.empty());
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].title, c.title);
      EXPECT_EQ(boxes.shown[0].style, c.style);
      if (c.title == "Sistema") {
        EXPECT_EQ(boxes.shown[0].text, accented);
      } else {
        EXPECT_TRUE(boxes.shown[0].text.startsWith("Se ha producido el siguiente error:\n"));
        EXPECT_FALSE(boxes.shown[0].text.contains("Mal"));  // no password shown
      }
    }
    // A locked window must show exactly these two buttons, in toolbar order; otherwise more than
    // two have to remain.
    if (c.locked)
      EXPECT_EQ(visibleButtons(w), QStringList({"Actualitzar", "Salir"}));
    else
      EXPECT_GT(visibleButtons(w).size(), 2);
    FormInstance<MDIfrmMenu>::unload();
    resetAppState();
  }
}

}  // namespace
