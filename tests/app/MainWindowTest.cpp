/*
 * Drives the main window as a user would and checks its looks, its notices and what each command
 * sets off. The fixture's start() builds the window on a temporary program folder, with a given
 * remote notice and command line; both are dealt with at the first activation, and later
 * activations must leave them alone. Results are read from the shared project state, from the
 * recorded message boxes and from which windows are loaded. The window and that state are shared
 * by the cases of a test, so loops that start the window again unload it after each case and clear
 * what the next one compares. Anything that start() reads, such as config.ini or database rows,
 * has to be in place before the call.
 */
#include "app/MDIfrmMenu.h"
#include "app/frmVersio.h"
#include "frame/Connections.h"
#include "online/OnlineSettings.h"
#include "online/RemoteNotice.h"
#include "online/windows/frmActualizar.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "platform/IniFile.h"
#include "store/DatosProyecto.h"
#include "support/Controls.h"
#include "support/StartedProgram.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The three blanks belong to the caption. The same text is also the title of the error boxes that
// the window's commands show.
const QString kCaption = QStringLiteral("Corvanta   v 3.24");

class MainWindow : public StartedProgramTest {
 protected:
  ~MainWindow() override { FormInstance<frmVersio>::unload(); }

  QMenuBar* menuBar(MDIfrmMenu& w) { return control<QMenuBar>(&w, "MenuBar"); }
  QToolBar* toolbar(MDIfrmMenu& w) { return control<QToolBar>(&w, "Toolbar1"); }

  // The tool tip that a button shows when the mouse rests on it.
  QString tipShown(QToolBar* bar, QAction* a) {
    // No widget means that the action is not on this toolbar; the "?" then shows up in the
    // compared list instead of crashing the test.
    QWidget* button = bar->widgetForAction(a);
    if (!button) return "?";
    // A made-up hover, sent directly to the button: it is handled before sendEvent returns, so the
    // tip can be read at once without moving a real mouse or waiting.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &help);
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
  }

  // The toolbar as "caption|key|tool tip" per button, "-" for a separator.
  QStringList buttons(MDIfrmMenu& w, bool visibleOnly = false) {
    // With visibleOnly the hidden entries are left out, separators included, which is how the
    // locked toolbar is compared.
    QStringList out;
    for (QAction* a : toolbar(w)->actions()) {
      if (visibleOnly && !a->isVisible()) continue;
      out << (a->isSeparator() ? QStringLiteral("-")
                               : a->text() + "|" + a->objectName() + "|" + tipShown(toolbar(w), a));
    }
    return out;
  }
};

TEST_F(MainWindow, CaptionMenusAndToolbarInTheirOrder) {
  MDIfrmMenu& w = start();
  EXPECT_EQ(w.windowTitle(), kCaption);
  EXPECT_TRUE(boxes.shown.empty());

  // An entry that opens a menu is listed by the menu's object name, any other by the name of the
  // action itself.
  QStringList top;
  for (QAction* a : menuBar(w)->actions())
    top << (a->menu() ? a->menu()->objectName() : a->objectName()) + "|" + a->text();
  EXPECT_EQ(top, QStringList({"Gestio|Gestión", "ProjectesVUV|Proyectos", "Versio|Versión",
                              "Salir|Salir"}));
  auto items = [&](const char* menu) {
    QStringList out;
    for (QAction* a : control<QMenu>(&w, menu)->actions())
      out << a->objectName() + "|" + (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
  };
  EXPECT_EQ(items("Gestio"), QStringList({"Empresa|Empresa"}));
  EXPECT_EQ(items("ProjectesVUV"),
            QStringList({"CrearVUV|Crear", "ModificarVUV|Modificar", "EliminarVUV|Eliminar",
                         "separador0|-", "VeureVUV|Visualizar", "ImprimirVUV|Imprimir",
                         "separador1|-", "CopiarVUV|Copiar"}));

  // Ten entries, counting the three separators. "Clientes" ends in a bare "|" because it has no
  // tool tip, while all the other buttons do.
  EXPECT_EQ(buttons(w), QStringList({"Clientes|Clients|", "-", "Crear|CrearProjecte|Crear Proyecto",
                                     "Visualizar|VisualitzarProjecte|Visualizar Proyecto",
                                     "Imprimir|ImprimirProjecte|Imprimir Proyecto", "-",
                                     "Remota|Remoto|Asistencia Remota",
                                     "Actualizar|Actualitzar|Comprobar Actualizaciones", "-",
                                     "Salir|Salir|Salir"}));
  for (QAction* a : toolbar(w)->actions())
    if (!a->isSeparator()) {
      EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
    }
  EXPECT_EQ(toolbar(w)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  // The menu bar along the top edge, the toolbar right below it.
  EXPECT_EQ(menuBar(w)->mapTo(&w, QPoint()).y(), 0);
  // The toolbar's top must equal the menu bar's height, so there is neither a gap nor an overlap
  // between them.
  EXPECT_EQ(toolbar(w)->mapTo(&w, QPoint()).y(), menuBar(w)->height());
}

TEST_F(MainWindow, TheTechnicalAssistanceButtonFollowsImprimirOnlyForAssistOne) {
  // The section and the key are found whatever their case, and blanks around the value do not
  // matter. Only the value 1 adds the button: 0, a word, an empty value and an empty file all
  // leave it out.
  const std::pair<const char*, bool> cases[] = {
      {"[ATECNICA]\nAssist=1\n", true},  {"[atecnica]\nassist = 1 \n", true},
      {"[ATECNICA]\nAssist=0\n", false}, {"[ATECNICA]\nAssist=yes\n", false},
      {"[ATECNICA]\nAssist=\n", false},  {"", false},
  };
  for (auto [config, shown] : cases) {
    // Written before start(), because the toolbar is put together while the window is being built.
    folder.writeText("config.ini", config);
    MDIfrmMenu& w = start();
    const QStringList b = buttons(w);
    if (shown) {
      // An ASSERT, since at() below must not be reached with a shorter list. Eleven is the usual
      // ten entries and the added button, which takes its place in front of the separator.
      ASSERT_EQ(b.size(), 11);
      EXPECT_EQ(b.at(4), "Imprimir|ImprimirProjecte|Imprimir Proyecto");
      EXPECT_EQ(b.at(5), "A.Tècnica|ATecnica|Assistència Tècnica");
      EXPECT_EQ(b.at(6), "-");
      // Pressing it does nothing.
      toolbar(w)->findChild<QAction*>("ATecnica")->trigger();
      EXPECT_TRUE(boxes.shown.empty());
    } else {
      EXPECT_EQ(b.size(), 10) << config;
    }
    // Without this the next start() would meet the window of this case, with the toolbar of the
    // old setting.
    FormInstance<MDIfrmMenu>::unload();
  }
}

TEST_F(MainWindow, TheVersionBoxShowsDateAndVersion) {
  MDIfrmMenu& w = start();
  w.findChild<QAction*>("Versio")->trigger();
  ASSERT_TRUE(FormInstance<frmVersio>::loaded());
  frmVersio& box = FormInstance<frmVersio>::get();
  EXPECT_TRUE(box.isVisible());
  // The box must not block the main window, which is why its command can be given a second time
  // below.
  EXPECT_FALSE(box.isModal());
  EXPECT_EQ(box.windowTitle(), "Versión del Corvanta");
  EXPECT_EQ(control<QLabel>(&box, "Label1")->text(), "Fecha:");
  EXPECT_EQ(control<QLabel>(&box, "lbFecha")->text(), "15/05/19");
  EXPECT_EQ(control<QLabel>(&box, "Label2")->text(), "Versión:");
  EXPECT_EQ(control<QLabel>(&box, "lbVersion")->text(), "v 3.24");
  EXPECT_TRUE(control<QLabel>(&box, "Label1")->font().bold());
  EXPECT_FALSE(control<QLabel>(&box, "lbFecha")->font().bold());
  EXPECT_EQ(control<QLabel>(&box, "lbFecha")->font().pointSize(), 12);
  EXPECT_EQ(box.minimumSize(), box.maximumSize());  // fixed size
  // A second command brings the same box to the front.
  w.findChild<QAction*>("Versio")->trigger();
  // The same address means that the loaded box was used again and no second one was made.
  EXPECT_EQ(&FormInstance<frmVersio>::get(), &box);
}

// Builds a notice as if the server had answered; a case without an answer clears that mark
// afterwards.
RemoteNotice notice(const char* text, int16_t update, int16_t mandatory, double remote,
                    double local) {
  RemoteNotice n;
  n.answered = true;
  n.Missatge = QString::fromUtf8(text);
  n.Actualitzacio = update;
  n.Obligatoria = mandatory;
  n.VersionRemota = remote;
  n.VersionLocal = local;
  return n;
}

TEST_F(MainWindow, TheFirstActivationShowsTheNoticeOnce) {
  // Versions are compared as whole numbers, with 3.24 as 3240 and 3.3 as 3300, so 3.3 is the newer
  // one although 3 is less than 24. With an update value of 1 a box appears only if the remote
  // number is greater, so 0 against 0, a version that was not read, shows nothing. Any other
  // update value makes the text plain information, even with the mandatory mark set. A text of
  // blanks alone never gives a box.
  struct Case {
    const char* name;
    RemoteNotice notice;
    int style;  // -1: no box
    bool locked;
  };
  RemoteNotice unanswered = notice("Aviso", 0, 0, 0, 0);
  unanswered.answered = false;
  const Case cases[] = {
      {"no internet", unanswered, -1, false},
      {"information", notice("Nuevas tablas de cables", 0, 0, 0, 0), Msg::Information, false},
      {"same version", notice("Hay versión", 1, 0, 3240, 3240), -1, false},
      {"newer version", notice("Hay versión", 1, 0, 3250, 3240), Msg::Exclamation, false},
      {"3.3 is newer", notice("Hay versión", 1, 0, 3300, 3240), Msg::Exclamation, false},
      {"mandatory", notice("Actualice ya", 1, 1, 3300, 3240), Msg::Critical, true},
      {"mandatory, not newer", notice("Actualice ya", 1, 1, 3240, 3240), -1, false},
      {"version not read", notice("Hay versión", 1, 1, 0, 0), -1, false},
      {"blanks only", notice("   ", 0, 0, 0, 0), -1, false},
      {"other update value", notice("Texto", 2, 1, 3300, 3240), Msg::Information, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The assistance button is switched on so that the unlocked toolbar has its full eleven
    // entries, and the locked one must hide this button as well.
    folder.writeText("config.ini", "[ATECNICA]\nAssist=1\n");
    boxes.shown.clear();
    MDIfrmMenu& w = start(c.notice);
    if (c.style < 0) {
      EXPECT_TRUE(boxes.shown.empty());
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text, c.notice.Missatge);
      EXPECT_EQ(boxes.shown[0].title, "Sistema");
      EXPECT_EQ(boxes.shown[0].style, c.style);
    }
    if (c.locked) {
      // The separators are gone too: a locked window leaves just the update and the way out.
      EXPECT_EQ(buttons(w, true), QStringList({"Actualizar|Actualitzar|Comprobar Actualizaciones",
                                               "Salir|Salir|Salir"}));
      EXPECT_FALSE(menuBar(w)->isVisible());
      // The actions themselves have to be hidden, not just the bar that holds them, and so must
      // the entries inside the project menu.
      for (QAction* a : menuBar(w)->actions()) EXPECT_FALSE(a->isVisible());
      for (QAction* a : control<QMenu>(&w, "ProjectesVUV")->actions()) EXPECT_FALSE(a->isVisible());
    } else {
      EXPECT_EQ(buttons(w, true).size(), 11);
      EXPECT_TRUE(menuBar(w)->isVisible());
    }
    // Later activations show nothing.
    const size_t shown = boxes.shown.size();
    // Called directly, as if the window had come to the front again; the number of boxes must stay
    // as it was.
    w.MDIForm_Activate();
    EXPECT_EQ(boxes.shown.size(), shown);
    EXPECT_FALSE(w.remoteNotice().PrimeraActivacion);
    FormInstance<MDIfrmMenu>::unload();
  }
}

TEST_F(MainWindow, AFailedRemoteReadIsShownOnceTitledMenuPrincipal) {
  // The given function takes the place of the remote read. It fills in the notice through the
  // reference and then throws, so what it stored before the failure is still there for the window.
  startWithRead([](RemoteNotice& read) {
    read = notice("", 0, 0, 0, 0);
    // The box shows the error's number and its text, joined by a comma and a blank. The notice has
    // no text here, so the failure's box is the only one.
    throw AppError(-2147467259, "No se puede conectar con el servidor");
  });
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Menu principal");
  EXPECT_EQ(
      boxes.shown[0].text,
      "Se ha producido el siguiente error:\n-2147467259, No se puede conectar con el servidor");
}

// A read that fails after the notice came: the failure is shown, and the
// notice read before it still is.
TEST_F(MainWindow, ANoticeReadBeforeAFailureIsStillShown) {
  startWithRead([](RemoteNotice& read) {
    read = notice("Nuevas tablas de cables", 0, 0, 0, 0);
    throw AppError(94, "Uso no válido de Null");
  });
  // The order matters: the failure is reported first, then the notice that had already arrived.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].title, "Menu principal");
  EXPECT_EQ(boxes.shown[0].text, "Se ha producido el siguiente error:\n94, Uso no válido de Null");
  EXPECT_EQ(boxes.shown[1].title, "Sistema");
  EXPECT_EQ(boxes.shown[1].text, "Nuevas tablas de cables");
}

TEST_F(MainWindow, TheCommandLineIsActedOnOnceAtTheFirstActivation) {
  // The fields are mode, two numbers and kind, separated by commas and taken as they stand. Only
  // an exact "Nuevo" makes a new project, so "nuevo" or a leading blank does not. A new project is
  // simple if the kind is exactly "Sencillo" or missing; an existing one does not take the kind
  // from the line. A number has to fit 16 bits: 40000 and -32769 are not read and leave the 5 in
  // place, while -32768 and 32767 are the last values accepted.
  struct Case {
    const char* line;
    bool isNew;
    bool simple;
    qint16 pelmor;
    qint16 project;
  };
  // The numbers start at 5 and 6: a field that does not read leaves them.
  const Case cases[] = {
      {"Nuevo,12,0,Sencillo", true, true, 12, 0},
      {"Nuevo,12,0,Completo", true, false, 12, 0},
      {"Nuevo,12,0,sencillo", true, false, 12, 0},
      {"Nuevo,12,0", true, true, 12, 0},
      {"Nuevo,12,0, Sencillo", true, false, 12, 0},
      {"Modif,12,57,Sencillo", false, false, 12, 57},
      {"Modif,12", false, false, 12, 6},
      {"Nuevo,abc,7", true, true, 5, 7},
      {"Nuevo,40000,-32768", true, true, 5, -32768},
      {"Nuevo,-32769,32767", true, true, 5, 32767},
      {"nuevo,1,2,Sencillo", false, false, 1, 2},
      {" Nuevo,1,2,Sencillo", false, false, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    resetProjectState();
    // The state is loaded with values that differ from the expected ones, so a field that was
    // reset can be told from one that was never touched.
    runState.IdProyectoPelmor = 5;
    runState.IdVUV = 6;
    runState.CopiarProyecto = true;
    runState.projecteinterior = false;
    DatosProyecto.nomtitular = "de antes";
    MDIfrmMenu& w = start({}, c.line);
    EXPECT_TRUE(runState.DesdePelmor);
    EXPECT_EQ(runState.NuevoProyecto, c.isNew);
    EXPECT_EQ(runState.projecteinterior, c.simple);
    EXPECT_EQ(runState.IdProyectoPelmor, c.pelmor);
    EXPECT_EQ(runState.IdVUV, c.project);
    EXPECT_FALSE(runState.CopiarProyecto);
    EXPECT_EQ(DatosProyecto.nomtitular, "");  // the project in memory was reset
    // Emptying the line is how the window remembers that it has been dealt with.
    EXPECT_EQ(w.commandLine(), "");
    // A second activation does not act again.
    runState.DesdePelmor = false;
    w.MDIForm_Activate();
    EXPECT_FALSE(runState.DesdePelmor);
    FormInstance<MDIfrmMenu>::unload();
  }
}

TEST_F(MainWindow, TheCommandLineOpensTheStoredProjectOrTakesTheCompany) {
  // The rows go in through separate connections to the two database files, before start(), so the
  // program finds them as data already stored.
  Connection local("cmdline-local");
  local.openSqlite(folder.localDatabase());
  local.execute("INSERT INTO DadesVUV (idlga, nomtitular, idcliente) VALUES (57, 'ROVIRA PAU', 1)");
  local.execute("INSERT INTO DadesVUV2 (idlga, etiquetalga) VALUES (57, 'Bloc A')");
  Connection records("cmdline-records");
  records.openSqlite(folder.recordsDatabase());
  records.execute("UPDATE Empresa SET Nombre = 'INSTAL·LACIONS SOLER' WHERE IdEmpresa = 1");

  // The third field, 57, is the number of the stored project, and its owner's name proves that it
  // was loaded from the local database.
  start({}, "Modif,12,57,Completo");
  EXPECT_EQ(DatosProyecto.nomtitular, "ROVIRA PAU");
  EXPECT_FALSE(runState.NuevoProyecto);
  // A command line is acted on only at a first activation, so the second line needs a new window.
  FormInstance<MDIfrmMenu>::unload();

  // Also after a mandatory-update box the line is acted on.
  boxes.shown.clear();
  // A new project has nothing to load; it takes the company's name from the records database
  // instead. The one box is the mandatory notice, which locks the window but does not keep the
  // line from being acted on.
  start(notice("Actualice ya", 1, 1, 3300, 3240), "Nuevo,3,0");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(DatosProyecto.nomempre, "INSTAL·LACIONS SOLER");
  EXPECT_TRUE(runState.NuevoProyecto);
  EXPECT_EQ(runState.IdProyectoPelmor, 3);
}

TEST_F(MainWindow, MenuAndToolbarCommandsSetTheProjectModes) {
  // The commands that work on an existing project must clear both marks, creating sets only
  // NuevoProyecto, and copying sets only CopiarProyecto.
  struct Case {
    const char* action;
    bool toolbar;
    bool isNew;
    bool copiar;
  };
  const Case cases[] = {
      {"CrearVUV", false, true, false},      {"CrearProjecte", true, true, false},
      {"ModificarVUV", false, false, false}, {"EliminarVUV", false, false, false},
      {"VeureVUV", false, false, false},     {"VisualitzarProjecte", true, false, false},
      {"ImprimirVUV", false, false, false},  {"ImprimirProjecte", true, false, false},
      {"CopiarVUV", false, false, true},
  };
  MDIfrmMenu& w = start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Both marks start as the opposite of what is expected, so a command that forgets to set one
    // of them fails.
    runState.NuevoProyecto = !c.isNew;
    runState.CopiarProyecto = !c.copiar;
    runState.projecteinterior = true;
    // The search starts at the bar itself, so the action found is the one that belongs to that
    // menu or toolbar.
    QObject* owner = c.toolbar ? static_cast<QObject*>(toolbar(w)) : menuBar(w);
    QAction* action = owner->findChild<QAction*>(c.action);
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(runState.NuevoProyecto, c.isNew);
    EXPECT_EQ(runState.CopiarProyecto, c.copiar);
    // Only creating a project is checked for clearing this mark; the other commands are not held
    // to any value.
    if (c.isNew) {
      EXPECT_FALSE(runState.projecteinterior);
    }
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainWindow, CreateStopsAtAFailingCompanyLoadFromTheMenuButNotFromTheToolbar) {
  MDIfrmMenu& w = start();
  // Closing the connection after the start makes the next read of the company fail while the
  // window itself is sound.
  ConexionPelmor().close();  // the company record cannot be read
  w.findChild<QAction*>("CrearVUV")->trigger();
  // One box and nothing after it: the menu's command ends at the failure. The boxes are not
  // cleared before the toolbar's turn, so the three counted below are this one and two more.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, kCaption);
  EXPECT_TRUE(boxes.shown[0].text.startsWith("Se ha producido el siguiente error:\n"));
  toolbar(w)->findChild<QAction*>("CrearProjecte")->trigger();
  // The toolbar goes on to the technician window, which cannot read the
  // technicians either; the toolbar's own failure comes at its end.
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[1].title, "Técnicos");
  EXPECT_EQ(boxes.shown[2].title, kCaption);
}

TEST_F(MainWindow, RemoteAssistanceStartsTheProgramOrReportsItMissing) {
  MDIfrmMenu& w = start();
  QAction* remota = toolbar(w)->findChild<QAction*>("Remoto");
  // The program folder has no file "Remota" at this point, so the start fails and is reported with
  // its number and text.
  remota->trigger();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, kCaption);
  EXPECT_EQ(boxes.shown[0].text,
            "Se ha producido el siguiente error:\n53, No se ha encontrado el archivo");

  // The script writes its current folder to a side file and then renames it. The name "started"
  // thus appears only once the content is complete, and the wait below cannot read a half-written
  // file.
  folder.writeText("Remota", "#!/bin/sh\npwd > started.part && mv started.part started\n");
  // The file needs the right to be executed, or starting it would fail as if it were missing.
  QFile::setPermissions(folder.file("Remota"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  remota->trigger();
  // Still the one box of the first attempt, so the second start reported nothing. The script runs
  // as a process of its own, which is why its result has to be waited for.
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(waitUntil([&] { return QFile::exists(folder.file("started")); },
                        "the remote-assistance program to start"));
  // Shows that the program was started in the program folder. The canonical path is used because
  // pwd may print the folder with symbolic links resolved.
  EXPECT_EQ(folder.readText("started").trimmed(), QDir(folder.path()).canonicalPath().toUtf8());
}

TEST_F(MainWindow, UpdateOpensTheUpdateWindowOnlyWithAnAnsweringWebHost) {
  MDIfrmMenu& w = start();
  QAction* update = toolbar(w)->findChild<QAction*>("Actualitzar");
  const QString settings = onlineSettingsPath();
  // A web host on this machine that accepts connections.
  const int host = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at 0, so the system picks a free one; getsockname then reads back which, for
  // use in the settings.
  ASSERT_EQ(::bind(host, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(host, 8), 0);
  socklen_t length = sizeof address;
  ::getsockname(host, reinterpret_cast<sockaddr*>(&address), &length);
  struct Case {
    QString webHost;
    bool opens;
  };
  const Case cases[] = {{QString(), false},
                        {"127.0.0.1:" + QString::number(ntohs(address.sin_port)), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.webHost.toStdString());
    boxes.shown.clear();
    // Each case starts without the settings file, so the first one has no web host to ask.
    QFile::remove(settings);
    if (!c.webHost.isEmpty()) {
      // The default settings are written first to give a complete file, then only the host is
      // replaced with the socket above.
      ASSERT_TRUE(writeDefaultOnlineSettings(settings, true));
      storePlainOnlineValue(settings, "WEB", "Host", c.webHost);
    }
    // The timer's function holds this variable by reference, so the timer must have fired before
    // the iteration ends.
    bool opened = false;
    // Set before the command is triggered, because the update window is modal and keeps trigger()
    // from returning. The function runs inside the window's loop, notes that it is open and closes
    // it; if no window came up it does nothing and opened stays false.
    QTimer::singleShot(0, [&] {
      if (frmActualizar* f = FormInstance<frmActualizar>::ifLoaded()) {
        opened = f->isModal() && f->isVisible();
        f->close();
      }
    });
    update->trigger();
    EXPECT_EQ(opened, c.opens);
    if (c.opens) {
      EXPECT_TRUE(boxes.shown.empty());
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text,
                "Atención, para poder actualizar es necesario tener conexión a Internet ...");
      EXPECT_EQ(boxes.shown[0].title, "Info");
      EXPECT_EQ(boxes.shown[0].style, Msg::Critical);
    }
    QCoreApplication::processEvents();  // the timer of a case without the window
  }
  QFile::remove(settings);
  ::close(host);
}

TEST_F(MainWindow, ClosingItUnloadsEveryWindow) {
  // Four ways out that must all have the same effect: the two commands, the window's own close box
  // and unloading by code.
  for (const char* how : {"menu", "toolbar", "close box", "unload"}) {
    SCOPED_TRACE(how);
    MDIfrmMenu& w = start();
    // A second window is opened first, since the point is that it goes together with the main one.
    w.findChild<QAction*>("Versio")->trigger();
    ASSERT_TRUE(FormInstance<frmVersio>::loaded());
    if (QString(how) == "menu")
      menuBar(w)->findChild<QAction*>("Salir")->trigger();
    else if (QString(how) == "toolbar")
      toolbar(w)->findChild<QAction*>("Salir")->trigger();
    else if (QString(how) == "close box")
      w.close();
    else
      FormInstance<MDIfrmMenu>::unload();
    // Closing may only schedule the deletion, and no event loop is running here to carry it out,
    // so it is done now, before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormInstance<frmVersio>::loaded());
    EXPECT_FALSE(FormInstance<MDIfrmMenu>::loaded());
  }
}

}  // namespace
