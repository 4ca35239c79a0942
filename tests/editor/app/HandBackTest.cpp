/*
 * Checks what the sibling program receives when a run ends early. A run is started with a
 * comma-separated line, one of the windows before the board is cancelled, and handBack() gives the
 * argument the sibling was started with. The same argument is also built directly from the run
 * state, and two further cases cover a run without a line and a sibling program that is gone.
 */
#include "SequenceFixture.h"

#include "editor/VolverAPelmor.h"
#include "store/ProjectSave.h"

namespace {

class HandBack : public SequenceTest {};

// Each cancel exit before the board, for a new simple project and for a
// modified full one: the sibling program gets "Nuevo,...,0,Sencillo" or
// "Modif,...,number,Completo" and the run ends.
TEST_F(HandBack, EveryCancelExitStartsTheSiblingWithWhatBecameOfTheProject) {
  // A stored project 345.
  start();
  // Initialising comes first, since the fields set next are what gets stored under number 345 for
  // the "Modif" lines to open.
  InicializarProyecto();
  DatosProyecto.nomtitular = "ROVIRA PAU";
  DatosProyecto.idcliente = 7;
  DatosProyecto.numcarnet = "E-4004";
  GrabarCabeceraProyecto(345);
  struct Case {
    const char* line;
    int exit;  // 0 technician, 1 owner and site, 2 general data
    const char* expected;
  };
  // A new project goes back with number 0 whatever number came in, here 99, while a modified one
  // keeps its 345. The type is not simply echoed: a line without one returns "Sencillo", and the
  // last row sends "Sencillo" but returns "Completo".
  const Case cases[] = {
      {"Nuevo,12,99,Sencillo", 0, "1|Nuevo,12,0,Sencillo|"},
      {"Nuevo,12,99,Sencillo", 1, "1|Nuevo,12,0,Sencillo|"},
      {"Nuevo,12,99", 2, "1|Nuevo,12,0,Sencillo|"},
      {"Nuevo,-3,99,Completo", 2, "1|Nuevo,-3,0,Completo|"},
      {"Modif,12,345,Completo", 0, "1|Modif,12,345,Completo|"},
      {"Modif,12,345,Sencillo", 1, "1|Modif,12,345,Completo|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " exit " + std::to_string(c.exit));
    // Arguments left by the previous case would otherwise pass for this one's.
    QFile::remove(folder.file("sibling dir/args.txt"));
    unloadSequenceWindows();
    resetProjectState();
    start(c.line);
    auto* tecnicos = FormInstance<frmTecnicos>::ifLoaded();
    ASSERT_NE(tecnicos, nullptr);
    QWidget* window = tecnicos;
    // Each later exit is reached by accepting the windows before it: one for exit 1, two for exit
    // 2.
    if (c.exit >= 1) {
      click(tecnicos, "cmdAceptar");
      window = &FormInstance<frmTitular>::get();
      // A new project has no owner yet, so the first in the list is taken.
      if (runState.NuevoProyecto) in<QComboBox>(window, "cboTitular")->setCurrentIndex(0);
    }
    if (c.exit == 2) {
      click(window, "cmdAceptar");
      window = &FormInstance<frmMain>::get();
    }
    click(window, "cmdCancelar");
    EXPECT_EQ(handBack(), QString::fromUtf8(c.expected));
    EXPECT_FALSE(FormInstance<MDIfrmMenu>::loaded());
  }
  // The boxes are not emptied between cases, so a message from any of them fails the test here.
  for (const ShownBox& b : boxes.shown)
    ADD_FAILURE() << b.title.toStdString() << ": " << b.text.toStdString();
}

TEST_F(HandBack, TheArgumentIsOneFieldListInPlainDecimal) {
  // 32767 is the largest qint16 and must appear without a thousands separator; -5 keeps its sign.
  const struct {
    bool isNew, simple;
    qint16 pelmor, number;
    const char* argument;
  } cases[] = {{true, false, 12, 42, "Nuevo,12,42,Completo"},
               {true, true, 12, 0, "Nuevo,12,0,Sencillo"},
               {false, false, -5, 345, "Modif,-5,345,Completo"},
               {false, true, 0, 32767, "Modif,0,32767,Sencillo"}};
  for (const auto& c : cases) {
    // Type, kind and Pelmor number are read from the run state; only the project number is passed
    // in.
    runState.NuevoProyecto = c.isNew;
    runState.projecteinterior = c.simple;
    runState.IdProyectoPelmor = c.pelmor;
    EXPECT_EQ(handBackArgument(c.number), QString::fromUtf8(c.argument));
  }
}

TEST_F(HandBack, ARunTheUserStartedOnlyClosesTheWindow) {
  MDIfrmMenu& menu = start();
  menu.findChild<QAction*>("CrearVUV")->trigger();
  EXPECT_FALSE(menu.isEnabled());
  click(&FormInstance<frmTecnicos>::get(), "cmdCancelar");
  EXPECT_FALSE(FormInstance<frmTecnicos>::loaded());
  EXPECT_TRUE(FormInstance<MDIfrmMenu>::loaded());
  EXPECT_TRUE(menu.isEnabled());
  // Empty means the sibling was not started.
  EXPECT_EQ(handBack(300), "");
}

TEST_F(HandBack, AMissingSiblingProgramIsReportedAndTheWindowStaysOpen) {
  // Removed before the run, so that starting it on cancel fails.
  QFile::remove(sibling);
  start("Nuevo,12,0,Completo");
  boxes.shown.clear();
  click(&FormInstance<frmTecnicos>::get(), "cmdCancelar");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Técnicos");
  EXPECT_EQ(boxes.shown[0].text,
            "Se ha producido el siguiente error:\n53, No se ha encontrado el archivo");
  // The failed start must leave both windows open.
  EXPECT_TRUE(FormInstance<frmTecnicos>::loaded());
  EXPECT_TRUE(FormInstance<MDIfrmMenu>::loaded());
}

}  // namespace
