/*
 * Checks the search for the records database at a first start, from the bare folder search up to
 * the start-up that calls it. Each test lays out small folder trees as pretended disks, hands them
 * to the search through InterceptedEnd, and then reads the result from the settings in memory,
 * from vuv.ini and from the recorded message boxes. InterceptedEnd also counts the requests to end
 * the program instead of letting them through, so it has to live before the search starts. The
 * window tests queue the press of "Aceptar" first, because the window then blocks in its own loop.
 */
#include "FirstRunHelper.h"
#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "app/frmConfigura.h"
#include "frame/AppState.h"
#include "frame/Connections.h"
#include "platform/FormInstance.h"
#include "platform/IniFile.h"
#include "support/Controls.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {

// Compared character for character, so the line break and the run of blanks after it are part of
// the expected message.
const QString kFound = QStringLiteral(
    "Se han modificado los parámetros de Configuración.\n            Necesita reiniciar la "
    "aplicación");
const QString kNotFound = QStringLiteral(
    "Atención, se ha producido el siguiente error:\nNo se ha encontrado la Base de Datos del "
    "Pelmor+");

class FirstRunSearch : public ::testing::Test {
 protected:
  // The members below are already built when this body runs, so the temporary folder exists here.
  // The current folder is moved there because the search looks in the program's own folder before
  // any disk, and a test must not find a database lying where the tests were started.
  FirstRunSearch() {
    appSettings().RutaIni = program.file("vuv.ini");
    QDir::setCurrent(program.path());
  }
  // The window is a single shared instance that would outlive the test; it goes here, before the
  // folders and the box recorder are destroyed.
  ~FirstRunSearch() override { FormInstance<frmConfigura>::unload(); }

  // A fixture disk: folders and files under a root of the temporary folder.
  QString disk(const QString& name, const QStringList& files) {
    const QString root = disks.path() + "/" + name + "/";
    QDir().mkpath(root);
    for (const QString& f : files) {
      // The path() of an entry is everything before its last slash. "Quisbel/Quisbel.mdb"
      // therefore creates the folder Quisbel, and "a/b/c/" with its closing slash creates all
      // three folders and no file.
      QDir().mkpath(QFileInfo(root + f).path());
      // Opening for writing is enough to create the file; it stays empty, since the search goes by
      // names alone.
      if (!f.endsWith('/')) QFile(root + f).open(QIODevice::WriteOnly);
    }
    // The closing slash stays on, so tests can append a relative path directly.
    return root;
  }
  // Reads the file anew at each call, so it shows what was really stored and not what the settings
  // hold in memory.
  QString ini(const char* key) { return LeerIni(program.file("vuv.ini"), "BASE DE DATOS", key); }

  TempProgramFolder program;
  QTemporaryDir disks;
  ScriptedBoxes boxes;
};

TEST_F(FirstRunSearch, FindsTheShallowestDatabaseAndStoresBothPaths) {
  // Both names must match, without regard to case: the file and the folder Quisbel directly above
  // it. In "shallow" the copy under c lies one level higher than the one under a/b and wins,
  // although a comes first by name. "dotmdb" has a folder whose name ends like a database, which
  // must still be entered, and "hidden" has a dot folder and a dot file, which must both be passed
  // over.
  struct Case {
    const char* name;
    QStringList files;
    const char* found;  // relative to the disk's root, "" when none
  };
  const Case cases[] = {
      {"depth", {"Obras/Quisbel/Quisbel.mdb", "Obras/otra/leeme.txt"}, "Obras/Quisbel/Quisbel.mdb"},
      {"root", {"Quisbel/Quisbel.mdb", "a/b/c/"}, "Quisbel/Quisbel.mdb"},
      {"case", {"x/QUISBEL/QUISBEL.MDB"}, "x/QUISBEL/QUISBEL.MDB"},
      {"shallow", {"a/b/Quisbel/Quisbel.mdb", "c/Quisbel/Quisbel.mdb"}, "c/Quisbel/Quisbel.mdb"},
      {"dotmdb", {"p.mdb/Quisbel/Quisbel.mdb"}, "p.mdb/Quisbel/Quisbel.mdb"},
      {"hidden", {".oculta/Quisbel/Quisbel.mdb", "v/Quisbel/.Quisbel.mdb"}, ""},
      {"other", {"Quisbel/Otro.mdb", "Pelmor/Quisbel.mdb"}, ""},
  };
  for (const Case& c : cases) {
    const QString root = disk(c.name, c.files);
    const QString found = BuscarFichero(root, "Quisbel.mdb");
    // The empty case is handled apart because root + "" would expect the root itself instead of no
    // result.
    EXPECT_EQ(found, QString(c.found).isEmpty() ? QString() : root + c.found) << c.name;
  }
}

// Depth decides only within one disk: the copy three folders down on C is taken although D has one
// right under its root.
TEST_F(FirstRunSearch, TheFirstDiskInMountOrderWinsWhateverTheDepth) {
  const QString c = disk("C", {"a/b/c/Quisbel/Quisbel.mdb"});
  const QString d = disk("D", {"Quisbel/Quisbel.mdb"});
  InterceptedEnd end({c, d});
  EXPECT_EQ(ConfigurarRutaBD(), 1);
  EXPECT_EQ(appSettings().RutaBaseDatosPelmor, c + "a/b/c/Quisbel/Quisbel.mdb");
  EXPECT_EQ(ini("RutaPelmorBD"), c + "a/b/c/Quisbel/Quisbel.mdb");
  // The second path is the first without its ".mdb" ending, so it names the program beside the
  // database.
  EXPECT_EQ(ini("RutaPelmor"), c + "a/b/c/Quisbel/Quisbel");
}

TEST_F(FirstRunSearch, TheProgramFolderIsLookedAtFirstAndStoredAsAnAbsolutePath) {
  // The current folder is the program's, so this copy must be taken before the one on the disk,
  // which would also match. The stored path has to be absolute, or it would stop working from
  // another current folder.
  program.writeText("Quisbel/Quisbel.mdb", "");
  const QString c = disk("C", {"Quisbel/Quisbel.mdb"});
  InterceptedEnd end({c});
  EXPECT_EQ(ConfigurarRutaBD(), 1);
  EXPECT_EQ(ini("RutaPelmorBD"), QDir(program.path()).absolutePath() + "/Quisbel/Quisbel.mdb");
  EXPECT_EQ(ini("RutaPelmor"), QDir(program.path()).absolutePath() + "/Quisbel/Quisbel");
}

TEST_F(FirstRunSearch, TheSiblingProgramPathChangesOnlyTheFileName) {
  // The folder obra.mdb shows that only the last part of the path is rewritten: QUISBEL.MDB
  // becomes Quisbel, while ".mdb" higher up and the folder's capitals stay as found.
  const QString c = disk("C", {"obra.mdb/QUISBEL/QUISBEL.MDB"});
  InterceptedEnd end({c});
  EXPECT_EQ(ConfigurarRutaBD(), 1);
  EXPECT_EQ(ini("RutaPelmor"), c + "obra.mdb/QUISBEL/Quisbel");
}

TEST_F(FirstRunSearch, TheWindowSearchesShowsTheMessageAndEndsTheProgram) {
  // A bar of -1 means that its position is not checked, as when nothing is found.
  struct Case {
    bool present;
    QString text;
    int style;
    int bar;
  };
  const Case cases[] = {{true, kFound, Msg::OkOnly, 100}, {false, kNotFound, Msg::Critical, -1}};
  for (const Case& c : cases) {
    boxes.shown.clear();
    // Without the file at the start, its existence at the end of the case tells whether this
    // search wrote it: it must appear after a find and stay absent after a failure.
    QFile::remove(program.file("vuv.ini"));
    const QString root =
        disk(c.present ? "yes" : "no",
             c.present ? QStringList{"o/Quisbel/Quisbel.mdb"} : QStringList{"o/p/q/"});
    InterceptedEnd end({root});
    frmConfigura& w = FormInstance<frmConfigura>::get();
    EXPECT_EQ(w.windowTitle(), "Inicializar Software");
    EXPECT_EQ(control<QLabel>(&w, "Label1")->text(), "La aplicación se ejecuta por primera vez");
    EXPECT_EQ(control<QLabel>(&w, "Label2")->text(), "Pulse Aceptar para iniciar la configuración");
    EXPECT_EQ(control<QPushButton>(&w, "Command1")->text(), "Aceptar");
    EXPECT_EQ(w.size(), QSize(384, 161));
    auto* bar = control<QProgressBar>(&w, "ProgressBar1");
    EXPECT_EQ(bar->maximum(), 100);

    // Queued before exec(), which does not return until the window closes; the press is delivered
    // by the window's own loop.
    pressAceptarWhenShown();
    w.exec();
    EXPECT_EQ(end.ends, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, c.text);
    EXPECT_EQ(boxes.shown[0].title, "Corvanta");
    EXPECT_EQ(boxes.shown[0].style, c.style);
    if (c.bar >= 0) {
      EXPECT_EQ(bar->value(), c.bar);
    }
    EXPECT_EQ(QFile::exists(program.file("vuv.ini")), c.present);
    // The next case needs a newly built window, with its bar back at the start.
    FormInstance<frmConfigura>::unload();
  }
}

TEST_F(FirstRunSearch, TheDisksOfThisMachineAreWritableLocalFolders) {
  // Takes away any replacement roots, so fixedDrives() lists the real machine. The checks hold for
  // any machine, and an empty list passes too.
  setSearchRoots(std::nullopt);
  const QStringList roots = fixedDrives();
  for (const QString& root : roots) {
    SCOPED_TRACE(root.toStdString());
    EXPECT_TRUE(root.endsWith('/'));
    EXPECT_TRUE(QFileInfo(root).isDir());
    for (const char* pseudo : {"/proc", "/sys", "/dev", "/run"})
      EXPECT_FALSE(root.startsWith(QString(pseudo) + "/")) << pseudo;
    // A disk listed twice would be searched twice.
    EXPECT_EQ(roots.count(root), 1);
  }
}

TEST_F(FirstRunSearch, TheWindowRefusesEveryOtherWayOfClosing) {
  InterceptedEnd end;
  frmConfigura& w = FormInstance<frmConfigura>::get();
  w.show();
  // False means that the close event was refused. reject() is tried as well because it is the way
  // the Escape key takes in a dialog, and it does not depend on the close event.
  EXPECT_FALSE(w.close());
  w.reject();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(end.ends, 0);
}

TEST_F(FirstRunSearch, AFirstStartRunsTheSearchAndStopsTheLoad) {
  // The program folder holds no records database: the disk's one is found.
  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  QFile::remove(folder.file("vuv.ini"));
  // Together with the missing vuv.ini this makes a first start, and it leaves the disk below as
  // the one place with a match.
  QDir(folder.file("Quisbel")).removeRecursively();
  const QString root = disk("C", {"Obras/Quisbel/Quisbel.mdb"});
  InterceptedEnd end({root});
  pressAceptarWhenShown();
  // False tells the caller not to go on. The result is then read from the second folder's vuv.ini,
  // not from the one the fixture had set.
  EXPECT_FALSE(IniciarAplicacion());
  EXPECT_EQ(end.ends, 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, kFound);
  EXPECT_EQ(LeerIni(folder.file("vuv.ini"), "BASE DE DATOS", "RutaPelmorBD"),
            root + "Obras/Quisbel/Quisbel.mdb");
  // Nothing of the load after the search ran.
  EXPECT_FALSE(ConexionPelmor().isOpen());
  // The main window already exists when the search runs, but it is still hidden and its caption
  // has no version yet.
  ASSERT_TRUE(FormInstance<MDIfrmMenu>::loaded());
  EXPECT_EQ(FormInstance<MDIfrmMenu>::get().windowTitle(), "Corvanta");
  EXPECT_FALSE(FormInstance<MDIfrmMenu>::get().isVisible());
  // The fixture unloads only the first-run window, so this one has to be unloaded here.
  FormInstance<MDIfrmMenu>::unload();
}

}  // namespace
