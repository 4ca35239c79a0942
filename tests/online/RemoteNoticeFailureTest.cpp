/*
 * Makes the remote notice read fail in known ways on a live MariaDB server and checks what the
 * failure tells the user and what it leaves in the log. A case writes the settings and builds the
 * routes, alters the database through the server's own SQL access, reads the notice, and puts the
 * database back before the results are judged. The thrown AppError gives the box's text, while
 * DeveloperLog gathers Qt's messages for comparison. The server is shared by the whole suite, so a
 * case must leave its tables as it found them.
 */
#include "RemoteDatabaseTest.h"
#include "frame/AppState.h"
#include "frame/SystemServices.h"
#include "online/DriverInstall.h"
#include "online/RemoteNotice.h"
#include "online/RemoteRoutes.h"
#include "online/windows/OnlineWindows.h"
#include "platform/AppError.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <mutex>
#include <optional>

namespace {

// What the program wrote to its developer log (Qt's warnings), from any thread.
class DeveloperLog {
 public:
  // The instance is published before the handler goes in, so the first message handled already
  // finds a log to go to. The destructor undoes the two steps in the opposite order.
  DeveloperLog() {
    current() = this;
    previous_ = qInstallMessageHandler(&DeveloperLog::handle);
  }
  ~DeveloperLog() {
    qInstallMessageHandler(previous_);
    current() = nullptr;
  }
  // Joined under the lock, because a reader thread may be adding a line at the same moment.
  QString text() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.join('\n');
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
  }

 private:
  // Qt takes a plain function as message handler, with no room for an object, so the handler finds
  // its log through this static pointer. It holds one log at a time: a second DeveloperLog alive
  // together with the first would take its place.
  static DeveloperLog*& current() {
    static DeveloperLog* log = nullptr;
    return log;
  }
  // Messages are kept and not passed on to the previous handler, so they do not appear in the
  // test's output while a log is alive.
  static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (DeveloperLog* log = current()) {
      std::lock_guard<std::mutex> lock(log->mutex_);
      log->lines_ << message;
    }
  }
  std::mutex mutex_;
  QStringList lines_;
  QtMessageHandler previous_ = nullptr;
};

// Each failure of the remote read against a private MariaDB server, as the
// "Menu principal" box tells it: the program's own number for a database
// failure (1001) and a Spanish sentence that says what failed; the driver's
// and the server's own words go to the developer log, never to the box.
// The notice read: the failure it threw, if any.
std::optional<AppError> readFailure(RemoteNotice& notice) {
  // Only AppError becomes a result; another exception type goes on to the test framework and fails
  // the test. The notice is the caller's, so what was filled in before the throw, such as
  // `answered`, can still be checked.
  try {
    readRemoteNotice(notice);
  } catch (const AppError& e) {
    return e;
  }
  return std::nullopt;
}

class RemoteNoticeFailureTest : public RemoteDatabaseTest {
 protected:
  // Both connection strings lead to the test server.
  void buildRoutes(const QString& passwords, const QString& databases = "avisos;avisos") {
    writeOnlineSettings(
        {{"MYSQL/Ruta", QStringLiteral("127.0.0.1;127.0.0.1;PORT=%1").arg(server.port())},
         {"MYSQL/Usuario", "velmora;velmora"},
         {"MYSQL/Password", passwords},
         {"MYSQL/BaseDatos", databases}},
        web.address());
    ASSERT_TRUE(AbrirCamino());
    // The primary string gets its port here, after AbrirCamino has built it; added earlier, it
    // would be lost when the strings are built.
    CadenaConexionRemota()[0] += QStringLiteral("PORT=%1;").arg(server.port());
  }
};

// The cases run in order on one server, each with its own settings, change and undo; SCOPED_TRACE
// puts the case's name on a failed check.
TEST_F(RemoteNoticeFailureTest, EachFailureIsToldInSpanishWithTheProgramsNumber) {
  // The three places take SQL literals with their own quotes, so a case can pass NULL or 40000 as
  // well as text. The deletes come first, so a case starts with one row in each table whatever the
  // case before left.
  const QString rows =
      "DELETE FROM avisos.Missatgeria; DELETE FROM avisos.Sistema;"
      "INSERT INTO avisos.Missatgeria (IdPrograma, Missatge, Actualitzacio, Obligatoria) "
      "VALUES ('VelmoraCas', %1, %2, 0);"
      "INSERT INTO avisos.Sistema (Ver_Velmora) VALUES (%3);";
  const QString good = rows.arg("'Aviso'", "0", "'3.24'");
  struct Case {
    const char* name;
    QString passwords;
    QString change, undo;  // SQL run before the read, and after it
    QString told;          // the box's sentence
    QString logged;        // the driver's words, in the developer log only
  };
  // The login case has both passwords wrong, since a good fallback would serve the read and
  // nothing would fail. An undo restores only the shape of the tables: the dropped Obligatoria
  // column comes back without its values, which is enough because the next change rewrites the
  // rows. The value 40000 is past 32767, the top of the signed 16-bit range.
  const Case cases[] = {
      {"the notice server refuses the login", "Mal-1;Mal-2", good, "",
       "El servidor de avisos ha rechazado el inicio de sesión: el usuario o la contraseña del "
       "servidor de avisos no son válidos.",
       "Access denied"},
      {"the notice table is missing", "Clave-7x;Clave-7x",
       good + "RENAME TABLE avisos.Missatgeria TO avisos.Otra;",
       "RENAME TABLE avisos.Otra TO avisos.Missatgeria;",
       "Falta la tabla Missatgeria en la base de datos de avisos.", "doesn't exist"},
      {"the version table is missing", "Clave-7x;Clave-7x",
       good + "RENAME TABLE avisos.Sistema TO avisos.Otra;",
       "RENAME TABLE avisos.Otra TO avisos.Sistema;",
       "Falta la tabla Sistema en la base de datos de avisos.", "doesn't exist"},
      {"the column the statement names is missing", "Clave-7x;Clave-7x",
       good + "ALTER TABLE avisos.Missatgeria RENAME COLUMN IdPrograma TO Programa;",
       "ALTER TABLE avisos.Missatgeria RENAME COLUMN Programa TO IdPrograma;",
       "Falta la columna IdPrograma en la tabla Missatgeria de la base de datos de avisos.",
       "Unknown column"},
      {"a notice column is missing", "Clave-7x;Clave-7x",
       good + "ALTER TABLE avisos.Missatgeria DROP COLUMN Obligatoria;",
       "ALTER TABLE avisos.Missatgeria ADD COLUMN Obligatoria INT;",
       "Falta la columna Obligatoria en la tabla Missatgeria de la base de datos de avisos.",
       "3265"},
      {"the notice is empty", "Clave-7x;Clave-7x", rows.arg("NULL", "0", "'3.24'"), "",
       "El aviso de la base de datos de avisos está vacío: la columna Missatge de la tabla "
       "Missatgeria no tiene valor.",
       "Null"},
      {"the version is empty", "Clave-7x;Clave-7x", rows.arg("'Aviso'", "0", "NULL"), "",
       "La versión de la base de datos de avisos está vacía: la columna Ver_Velmora de la tabla "
       "Sistema no tiene valor.",
       "Null"},
      {"the update column is beyond 16 bits", "Clave-7x;Clave-7x",
       rows.arg("'Aviso'", "40000", "'3.24'"), "",
       "La columna Actualitzacio de la tabla Missatgeria de la base de datos de avisos no tiene "
       "un número entero entre -32768 y 32767.",
       "remote notice: 6,"},
  };
  DeveloperLog log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildRoutes(c.passwords);
    ASSERT_TRUE(server.sql(c.change)) << server.error().toStdString();
    // Cleared after the routes and the SQL change, so that the words looked for below can only
    // come from this read.
    log.clear();
    RemoteNotice notice;
    const std::optional<AppError> failure = readFailure(notice);
    // Undone before any check of the result: a failed ASSERT leaves the test at once and would
    // otherwise leave a table renamed for the tests that follow.
    if (!c.undo.isEmpty()) {
      ASSERT_TRUE(server.sql(c.undo)) << server.error().toStdString();
    }
    // A server that refuses or sends bad data has still answered; this is what separates these
    // failures from a silent host, which gives no failure at all.
    EXPECT_TRUE(notice.answered);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->number(), ErrorNumber::Database);
    EXPECT_EQ(failure->description(), c.told);
    const QString box = standardErrorText(*failure);
    EXPECT_EQ(box, "Se ha producido el siguiente error:\n1001, " + c.told);
    // "Mal-" is the common start of both wrong passwords, so this one entry covers the two of
    // them.
    for (const char* driverWords :
         {"[ma-", "Access denied", "doesn't exist", "Unknown column", "colección", "Null", "Mal-"})
      EXPECT_FALSE(box.contains(driverWords)) << driverWords;
    const QString logged = log.text();
    EXPECT_TRUE(logged.contains(c.logged)) << logged.toStdString();
    EXPECT_FALSE(logged.contains("Mal-1") || logged.contains("Mal-2")) << "no password logged";
  }
  // The read throws and opens no box itself; the text checked above was only composed by
  // standardErrorText.
  EXPECT_TRUE(boxes.shown.empty());
}

// A notice database that is not there, and one the user may not open: the
// server refuses both alike (1044, with the right password), and the box says
// so, not that the password is wrong.
TEST_F(RemoteNoticeFailureTest, ADatabaseTheUserMayNotOpenIsNotAWrongPassword) {
  struct Case {
    const char* name;
    QString databases;
    QString change, undo;  // SQL run before the read, and after it
  };
  // Both halves name the same database, so the fallback string meets the same refusal as the
  // primary.
  const Case cases[] = {
      {"a database that does not exist", "ninguna;ninguna", "", ""},
      {"a database the user may not read", "privada;privada",
       "CREATE DATABASE privada; CREATE TABLE privada.Missatgeria (Id INT);",
       "DROP DATABASE privada;"},
  };
  DeveloperLog log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildRoutes("Clave-7x;Clave-7x", c.databases);
    if (!c.change.isEmpty()) {
      ASSERT_TRUE(server.sql(c.change)) << server.error().toStdString();
    }
    log.clear();
    RemoteNotice notice;
    const std::optional<AppError> failure = readFailure(notice);
    // Dropped before the checks, for the server outlives this test and a second CREATE DATABASE of
    // the same name would fail.
    if (!c.undo.isEmpty()) {
      ASSERT_TRUE(server.sql(c.undo)) << server.error().toStdString();
    }
    EXPECT_TRUE(notice.answered);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->number(), ErrorNumber::Database);
    EXPECT_EQ(failure->description(),
              "El servidor de avisos no deja abrir la base de datos de avisos: no existe, o el "
              "usuario del servidor de avisos no tiene permiso para leerla.");
    EXPECT_FALSE(failure->description().contains("contraseña"));
    // The number is checked and not the words: MariaDB answers a wrong password with 1045, and
    // both messages begin with "Access denied".
    EXPECT_TRUE(log.text().contains("1044")) << log.text().toStdString();
  }
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
