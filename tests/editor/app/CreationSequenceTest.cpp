/*
 * Drives the program's windows from the first technician choice to the saved project, then reads
 * the database to see what the save left there. Two shared helpers do the walking: one fills the
 * windows up to the total load, the other fills the total load itself, and each test then queues
 * the answer to the save question and clicks "Aceptar". State passes between windows through the
 * globals DatosProyecto and runState, so a test that starts the program twice unloads the windows
 * and resets that state in between. The tests differ in how the project gets its number: from the
 * counter, from the stored project, or from the command line.
 */
#include "SequenceFixture.h"

#include "editor/frmVuvCgp.h"
#include "editor/frmVuvIgm.h"
#include "editor/frmVuvInicial.h"
#include "editor/frmVuvTerra.h"
#include "store/ProjectSave.h"

#include <QDate>

namespace {

// Holds the steps and database checks the tests share. The steps depend on order: the total load
// window exists only after the board has been finished, and its figures come from the meters
// entered before that.
class CreationSequence : public SequenceTest {
 protected:
  // Chooses an entry of a list as the user does: selected, then clicked.
  static void choose(QComboBox* list, const QString& text) {
    // A wrong text gives index -1 and the assertion leaves only this helper, so the calling test
    // goes on with the list unchanged and its later checks fail too. Setting the index alone does
    // not emit activated, which Qt reserves for a choice by the user; it is emitted by hand so
    // that handlers connected to it run.
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
  }

  // Technician 2, owner ROVIRA PAU, a typed site, two dwellings and one
  // common-services meter, the head of the line, and the total load up to
  // its "Aceptar" (not clicked).
  frmCarregaTotal& enterProjectUpToTheTotalLoad() {
    // ASSERT macros need a void function and this one returns a reference, so a missing window is
    // reported by EXPECT and the walk is then ended by an exception, which the test framework
    // records as a failure.
    frmTecnicos* tecnicos = FormInstance<frmTecnicos>::ifLoaded();
    EXPECT_NE(tecnicos, nullptr);
    if (!tecnicos) throw std::runtime_error("no technician window");
    auto* cboTecnico = in<QComboBox>(tecnicos, "cboTecnico");
    EXPECT_EQ(cboTecnico->currentText(), "ANA PUIG SOLER");
    // Index 1 is the second technician; the saved record must later carry that one's name and card
    // number, not those of the entry preselected here.
    cboTecnico->setCurrentIndex(1);
    click(tecnicos, "cmdAceptar");
    EXPECT_FALSE(FormInstance<frmTecnicos>::loaded());

    frmTitular& titular = FormInstance<frmTitular>::get();
    choose(in<QComboBox>(&titular, "cboTitular"), "ROVIRA PAU");
    EXPECT_EQ(in<QLineEdit>(&titular, "txtPoblacion")->text(), "Reus");
    choose(in<QComboBox>(&titular, "cboViaEmp"), "Plaza");
    // The blanks around the street are deliberate: the save is expected to store "Mercadal"
    // without them.
    in<QLineEdit>(&titular, "txtDireccionEmp")->setText(" Mercadal ");
    in<QLineEdit>(&titular, "txtNumEmp")->setText("5");
    in<QLineEdit>(&titular, "txtPoblacionEmp")->setText("Olot");
    in<QLineEdit>(&titular, "txtCpEmp")->setText("17800");  // two towns: the typed one stays
    in<QLineEdit>(&titular, "txtProvinciaEmp")->setText("Girona");
    click(&titular, "cmdAceptar");

    frmMain& general = FormInstance<frmMain>::get();
    EXPECT_TRUE(in<QRadioButton>(&general, "Option5")->isChecked());
    in<QLineEdit>(&general, "txtEtiqueta")->setText("Bloc A");
    in<QLineEdit>(&general, "txtNumViviendas")->setText("2");
    in<QLineEdit>(&general, "txtNumServiciosComunes")->setText("1");
    // The total is worked out from the two counts as they are typed, 2 + 1 = 3, before the window
    // is accepted; accepting it then carries the 3 into runState.
    EXPECT_EQ(in<QLineEdit>(&general, "txtTotalContadores")->text(), "3");
    click(&general, "cmdAceptar");
    EXPECT_FALSE(FormInstance<frmMain>::loaded());
    EXPECT_EQ(runState.TotalContadores, 3);

    frmVuvInicial& board = FormInstance<frmVuvInicial>::get();
    EXPECT_TRUE(board.isVisible());
    // The three board editors are filled and accepted one after another. Their values are typed
    // into the edit part of the lists, and they come back in the saved record as cgpinbase 250,
    // cgpesquema 9, igmin 160 and terra 35.
    in<QPushButton>(&board, "cmdCGP")->click();
    frmVuvCgp& cgp = FormInstance<frmVuvCgp>::get();
    in<QRadioButton>(&cgp, "Option1")->click();
    in<QComboBox>(&cgp, "InBase")->setEditText("250");
    in<QComboBox>(&cgp, "Esquema")->setEditText("9");
    click(&cgp, "cmdAceptar");
    in<QPushButton>(&board, "cmdIGM")->click();
    frmVuvIgm& igm = FormInstance<frmVuvIgm>::get();
    in<QComboBox>(&igm, "IGM")->setEditText("160");
    click(&igm, "cmdAceptar");
    in<QPushButton>(&board, "cmdTERRA")->click();
    frmVuvTerra& terra = FormInstance<frmVuvTerra>::get();
    in<QComboBox>(&terra, "TERRA")->setEditText("35");
    click(&terra, "cmdAceptar");

    // The branch records as the branch editors leave them, and the board
    // marked through its display operations.
    ProjectData& p = DatosProyecto;
    // position is the place on the board, while row counts within one kind, because dwellings and
    // common services have separate arrays. The third meter therefore has position 2 but row 0.
    const struct {
      int position, kind, row;
      const char* description;
    } meters[] = {{0, MeterDwelling, 0, "1º 1ª"},
                  {1, MeterDwelling, 1, "1º 2ª"},
                  {2, MeterCommonServices, 0, "Escala"}};
    for (const auto& m : meters) {
      if (m.kind == MeterDwelling) {
        p.DescripcioV[m.row] = QString::fromUtf8(m.description);
        p.LongitudV[m.row] = 14;
        p.KwV[m.row] = 9.2;
        p.SeccioV[m.row] = "2x10";
      } else {
        p.DescripcioSC[m.row] = QString::fromUtf8(m.description);
        p.LongitudSC[m.row] = 20;
        p.WattsSC[m.row] = 3450;
        p.SeccioSC[m.row] = "4x6";
      }
      // This table links a board position to its data: the kind tells which arrays to read and the
      // row tells where in them. Position 1 gives {MeterDwelling, 1}, so its description is
      // DescripcioV[1].
      p.TablaContadores[m.position][0] = static_cast<qint16>(m.kind);
      p.TablaContadores[m.position][1] = static_cast<qint16>(m.row);
      // The marking call receives only the description, so the current meter has to be set before
      // it.
      runState.ContadorActual = static_cast<qint16>(m.position);
      MarcarContadorCorrecto(QString::fromUtf8(m.description));
    }

    // Finishing the board opens the total load and leaves the board loaded but disabled behind it;
    // it goes away only once the project is saved.
    in<QPushButton>(&board, "cmdFinalitzar")->click();
    EXPECT_FALSE(board.isEnabled());
    return FormInstance<frmCarregaTotal>::get();
  }

  // 2 dwellings of 9,2 kW (coefficient 2) and 3.450 W of common services:
  // 21,85 kW, 37,1 A at 400 V and cos 0,85.
  void completeTotalLoad(frmCarregaTotal& total) {
    // The sums are 2 x 9,2 + 3,45 = 21,85 kW and 21850 / (1,732 x 400 x 0,85) = 37,1 A. A meter
    // left out of the table would show up here first.
    EXPECT_EQ(in<QLineEdit>(&total, "txtPotenciaTotal")->text(), "21,85");
    EXPECT_EQ(in<QLineEdit>(&total, "txtIntensidadTotal")->text(), "37,1");
    // The 35 is only the starting value: once 4x16 has been chosen and the project saved, the
    // protective conductor is expected as 16.
    EXPECT_EQ(in<QLineEdit>(&total, "txtConductProtec")->text(), "35");  // the earthing section
    EXPECT_TRUE(in<QRadioButton>(&total, "optAl")->isChecked());
    // The section has to be chosen before the voltage drop is checked, since the drop depends on
    // it. The choice also fills in the neutral and the tube diameter.
    choose(in<QComboBox>(&total, "cboSeccion"), "4x16");
    EXPECT_EQ(in<QLineEdit>(&total, "txtConductNeutre")->text(), "16");
    EXPECT_EQ(in<QLineEdit>(&total, "txtDiametroTubo")->text(), "75");
    in<QLineEdit>(&total, "txtLongitud")->setText("30");
    // The moment is power times length, 21,85 x 30 = 655,5, shown with two decimals.
    EXPECT_EQ(in<QLineEdit>(&total, "txtMoment")->text(), "655,50");
    EXPECT_EQ(in<QLineEdit>(&total, "txtCParcial")->text(), "0,7316");  // aluminium
    choose(in<QComboBox>(&total, "cboTipoCable"), "TOXFREE ZH RZ1-K AS");
    // Changing the metal must recalculate the drop at once with nothing else touched: 0,7316 / 1,6
    // = 0,4572, copper conducting 1,6 times as well in these figures.
    in<QRadioButton>(&total, "optCU")->click();
    EXPECT_EQ(in<QLineEdit>(&total, "txtCParcial")->text(), "0,4572");  // copper
    // The largest admissible power follows from the fuse: 1,732 x 400 V x 63 A = 43,65 kW, well
    // above the 21,85 kW of the load.
    choose(in<QComboBox>(&total, "InCartuix"), "63");
    EXPECT_EQ(in<QLineEdit>(&total, "txtMaxAdmissible")->text(), "43,65");
    in<QTextEdit>(&total, "txtObservaciones")->setPlainText("  Línia nova  ");
  }

  // Opens the connection at first use and keeps it for the rest of the test. The checks thus read
  // the database itself, not the values the program still holds in memory.
  Connection& local() {
    if (!local_.isOpen()) local_.openSqlite(folder.localDatabase());
    return local_;
  }
  // A query without a result fails the test but still returns an empty row, so the column checks
  // that follow run and report as well instead of stopping the test.
  Row row(const QString& sql, const QVariantList& values = {}) {
    const auto r = local().selectOne(sql, values);
    EXPECT_TRUE(r.has_value()) << sql.toStdString();
    return r.value_or(Row());
  }
  // The type of the expected literal decides the comparison, so 400.0 and 400 are not the same
  // request: a double is compared within 1e-9, an int after conversion to int, and anything else
  // as text. A stored fraction checked against an int literal would lose its decimals unnoticed.
  void checkColumns(const Row& r, const std::vector<std::pair<const char*, QVariant>>& expected) {
    for (const auto& [column, value] : expected) {
      // Adds the column name to a failure message; without it a mismatch would show two values and
      // not where they belong.
      SCOPED_TRACE(column);
      const QVariant stored = r.value(QString::fromUtf8(column));
      if (value.typeId() == QMetaType::Double)
        EXPECT_NEAR(stored.toDouble(), value.toDouble(), 1e-9);
      else if (value.typeId() == QMetaType::Int)
        EXPECT_EQ(stored.toInt(), value.toInt());
      else
        EXPECT_EQ(stored.toString(), value.toString());
    }
  }

  // Has a name of its own, different from the one used to prepare the counter, so that the two
  // stay separate connections.
  Connection local_{"sequence-check"};
};

// Follows a new project from the command line to its record. The 7 given there must not become the
// project number; the number has to come from the counter.
TEST_F(CreationSequence, NewProjectFromTheSiblingIsSavedUnderTheNextNumberAndHandedBack) {
  {
    // The counter is set to 41 before the program starts, so the next number is 42, which neither
    // a fresh counter nor the 7 of the command line could produce. The inner block ends this
    // connection before the program runs.
    Connection counter("sequence-counter");
    counter.openSqlite(folder.localDatabase());
    counter.execute("UPDATE NumProyectoVUV SET ultimolga = 41 WHERE Id = 1");
  }
  start("Nuevo,12,7,Completo");
  frmCarregaTotal& total = enterProjectUpToTheTotalLoad();
  completeTotalLoad(total);
  // Drops the boxes shown along the way, so that the count below covers only the save.
  boxes.shown.clear();
  // The answer has to be queued before the click, because the question is asked and answered while
  // the click is being handled.
  boxes.queue(Msg::Yes);
  click(&total, "cmdAceptar");

  ASSERT_EQ(boxes.shown.size(), 1u) << boxes.shown.back().text.toStdString();
  EXPECT_EQ(boxes.shown[0].text, "¿Quiere guardar el proyecto?");
  EXPECT_EQ(boxes.shown[0].title, "VUV");
  EXPECT_EQ(boxes.shown[0].style, Msg::YesNo | Msg::Critical);

  // Saved under 42; the program now knows the project by that number, and
  // the sibling program gets it.
  EXPECT_EQ(local().scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id = 1").toInt(), 42);
  EXPECT_EQ(runState.IdVUV, 42);
  // The reply repeats the command line with the third field changed from 7 to 42; this is how the
  // caller learns the number that was issued.
  EXPECT_EQ(handBack(), "1|Nuevo,12,42,Completo|");
  EXPECT_FALSE(FormInstance<frmCarregaTotal>::loaded());
  EXPECT_FALSE(FormInstance<frmVuvInicial>::loaded());

  EXPECT_EQ(local().scalar("SELECT COUNT(*) FROM DadesVUV").toInt(), 1);
  // The calculated figures are stored as rounded on screen: 37.1 and 0.4572 must match within
  // 1e-9, which the unrounded results would not. The technician's card number keeps its outer
  // blanks, unlike the typed street.
  checkColumns(row("SELECT * FROM DadesVUV WHERE idlga = 42"),
               {{"numcarnet", " E-2002 "},
                {"nomtitular", "ROVIRA PAU"},
                {"idcliente", 7},
                {"dnititular", "12345678Z"},
                {"direcciotitular", "Major"},
                {"poblaciotitular", "Reus"},
                {"cptitular", "43201"},
                {"provinciatitular", "Tarragona"},
                {"fechalga", QDate::currentDate().toString("dd/MM/yyyy")},
                {"tensiolga", 400.0},
                {"tensioprincipal", "400/230"},
                {"cgpinbase", 250},
                {"cgpincartiux", 63},
                {"cgpesquema", 9},
                {"igmin", 160},
                {"terra", 35},
                {"caigudatensiolga", 1.0},
                {"maxserveiscomuns", 1},
                {"maxparkings", 0},
                {"maxvivendas", 2},
                {"potenciatotal", 21.85},
                {"intensitattotal", 37.1},
                {"secciototal", "4x16"},
                {"longituttotal", 30},
                {"momenttotal", 655.5},
                {"caigudaparcialtotal", 0.4572},
                {"diametretubtotal", 75},
                {"tipuscabletotal", "TOXFREE ZH RZ1-K AS"},
                {"tensionominalaillamenttotal", 1000},
                {"sensetubprotectortotal", 0},
                {"encastattotal", 0},
                {"aillamentinstalaciototal", 500},
                {"conducteneutretotal", 16},
                {"conducteprotectotal", 16},
                {"tipusinstalacio", 1},
                {"CableCUAL", 1}});
  // The second half of the record lies under the same number. The street type is stored in short
  // form, "Plaza" as "pl.", and the town key joins the town in capitals with the postcode, giving
  // "OLOT-17800".
  checkColumns(row("SELECT * FROM DadesVUV2 WHERE idlga = 42"),
               {{"viatitular", "avda."},
                {"numtitular", "12"},
                {"pistitular", "1"},
                {"portatitular", "2"},
                {"idpobtitular", "REUS-43201"},
                {"telefontitular", "977123456"},
                {"viaemp", "pl."},
                {"direccioemp", "Mercadal"},
                {"numemp", "5"},
                {"poblacioemp", "Olot"},
                {"idpobemp", "OLOT-17800"},
                {"cpemp", "17800"},
                {"provinciaemp", "Girona"},
                {"telfempre", "977000111"},
                {"nomtecnic", "  joan "},
                {"cognomstecnic", "ferrer"},
                {"rutaemplaza", ""},
                {"etiquetalga", "Bloc A"},
                {"emailtitular", "pau@rovira.cat"}});
  // The rows are compared by index below, so the order is fixed by the query; the size is asserted
  // first to keep that indexing within bounds.
  const Rows meters = local().select(
      "SELECT IdContador, TipoContador, SubTipoContador FROM Contador "
      "WHERE idlga = 42 ORDER BY IdContador");
  ASSERT_EQ(meters.size(), 3u);
  // Each line is position, kind and row as written into TablaContadores: the common-services meter
  // at position 2 is {2, 1, 0}.
  const int expected[3][3] = {{0, 5, 0}, {1, 5, 1}, {2, 1, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(meters[i].whole("IdContador"), expected[i][0]);
    EXPECT_EQ(meters[i].whole("TipoContador"), expected[i][1]);
    EXPECT_EQ(meters[i].whole("SubTipoContador"), expected[i][2]);
  }
  EXPECT_EQ(local().scalar("SELECT COUNT(*) FROM Vivenda WHERE idlga = 42").toInt(), 2);
  EXPECT_EQ(local().scalar("SELECT COUNT(*) FROM ServeisComuns WHERE idlga = 42").toInt(), 1);
}

// Saves a project in one run and reopens it in a second one. The change must land in the same
// record, without a second project or another number being created.
TEST_F(CreationSequence, ProjectCreatedFromTheMenuIsModifiedFromTheCommandLineUnderItsNumber) {
  MDIfrmMenu& menu = start();
  menu.findChild<QAction*>("CrearVUV")->trigger();
  EXPECT_FALSE(menu.isEnabled());
  frmCarregaTotal& total = enterProjectUpToTheTotalLoad();
  completeTotalLoad(total);
  boxes.queue(Msg::Yes);
  click(&total, "cmdAceptar");
  EXPECT_TRUE(menu.isEnabled());
  EXPECT_EQ(runState.IdVUV, 1);
  EXPECT_EQ(handBack(300), "");  // a run the user started hands nothing back

  // Stands in for leaving the program and starting it again. With windows or globals left over,
  // the values checked below could come from memory and would prove nothing about loading.
  unloadSequenceWindows();
  resetProjectState();
  start("Modif,12,1,Completo");
  frmTecnicos& tecnicos = FormInstance<frmTecnicos>::get();
  // The stored technician is preselected, not the first of the list as in a new project.
  EXPECT_EQ(in<QComboBox>(&tecnicos, "cboTecnico")->currentText(), "JOAN FERRER");
  click(&tecnicos, "cmdAceptar");
  frmTitular& titular = FormInstance<frmTitular>::get();
  EXPECT_EQ(in<QComboBox>(&titular, "cboTitular")->currentText(), "ROVIRA PAU");
  // The stored short form "pl." has to be turned back into the list entry.
  EXPECT_EQ(in<QComboBox>(&titular, "cboViaEmp")->currentText(), "Plaza");
  EXPECT_EQ(in<QLineEdit>(&titular, "txtDireccionEmp")->text(), "Mercadal");
  click(&titular, "cmdAceptar");
  EXPECT_FALSE(FormInstance<frmMain>::loaded());  // the board opens directly

  frmVuvInicial& board = FormInstance<frmVuvInicial>::get();
  // No meter is entered again: the board can be finished straight away because the meters were
  // loaded with the project.
  in<QPushButton>(&board, "cmdFinalitzar")->click();
  frmCarregaTotal& again = FormInstance<frmCarregaTotal>::get();
  EXPECT_EQ(again.windowTitle(), "Carga Total del Edificio Modificación");
  EXPECT_EQ(in<QComboBox>(&again, "cboSeccion")->currentText(), "4x16");
  EXPECT_EQ(in<QComboBox>(&again, "InCartuix")->currentText(), "63");
  EXPECT_TRUE(in<QRadioButton>(&again, "optCU")->isChecked());
  EXPECT_EQ(in<QLineEdit>(&again, "txtCParcial")->text(), "0,4572");
  // Only the length changes. The moment becomes 21,85 x 40 = 874, and the drop 0.6097; scaling the
  // rounded 0.4572 by 40/30 would give 0.6096, so it has to be recalculated from unrounded
  // figures.
  in<QLineEdit>(&again, "txtLongitud")->setText("40");
  boxes.queue(Msg::Yes);
  click(&again, "cmdAceptar");

  EXPECT_EQ(handBack(), "1|Modif,12,1,Completo|");
  // One record and a counter still at 1 show that modifying a project takes no new number.
  EXPECT_EQ(local().scalar("SELECT COUNT(*) FROM DadesVUV").toInt(), 1);
  EXPECT_EQ(local().scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id = 1").toInt(), 1);
  checkColumns(row("SELECT * FROM DadesVUV WHERE idlga = 1"), {{"longituttotal", 40},
                                                               {"momenttotal", 874.0},
                                                               {"caigudaparcialtotal", 0.6097},
                                                               {"secciototal", "4x16"},
                                                               {"CableCUAL", 1},
                                                               {"nomtitular", "ROVIRA PAU"}});
  // The meters are replaced on saving; if they were added again there would be six.
  EXPECT_EQ(local().scalar("SELECT COUNT(*) FROM Contador WHERE idlga = 1").toInt(), 3);
}

// The sibling program opens a project this program never stored ("Modif"
// with number 7) on a database whose counter is behind the stored projects 1
// and 2: its save writes 7 and moves the counter past it, and a project
// created afterwards takes 8, every stored project kept.
TEST_F(CreationSequence, AProjectSavedUnderANumberOfTheCommandLineIsNeverIssuedAgain) {
  start();
  // Stores two projects directly under chosen numbers, without windows, starting each from freshly
  // initialised data.
  for (const auto& [number, owner] :
       {std::pair<qint16, const char*>{1, "PRIMERO"}, {2, "SEGUNDO"}}) {
    InicializarProyecto();
    DatosProyecto.nomtitular = QString::fromUtf8(owner);
    GrabarCabeceraProyecto(number);
  }
  // With the counter at 0, simply adding one would issue 1 and hit a stored project.
  local().execute("UPDATE NumProyectoVUV SET ultimolga = 0 WHERE Id = 1");
  unloadSequenceWindows();
  resetProjectState();

  start("Modif,12,7,Completo");
  ASSERT_TRUE(FormInstance<frmTecnicos>::loaded());
  // The number is taken over although no such project is stored, and the run still counts as a
  // modification, so the save must write under 7 and not ask the counter.
  EXPECT_EQ(runState.IdVUV, 7);
  EXPECT_FALSE(runState.NuevoProyecto);
  // A simple project, whose total load asks for no line data.
  DatosProyecto.nomtitular = "SIETE";
  // The flag makes the reply say "Sencillo" although the command line said "Completo". The
  // technician is set by hand because the total load is opened directly, past the windows that
  // would set it.
  runState.projecteinterior = true;
  runState.IdTecnico = 1;
  showFrmCarregaTotal();
  frmCarregaTotal& modified = FormInstance<frmCarregaTotal>::get();
  boxes.queue(Msg::Yes);
  click(&modified, "cmdAceptar");
  EXPECT_EQ(handBack(), "1|Modif,12,7,Sencillo|");
  EXPECT_EQ(local().scalar("SELECT nomtitular FROM DadesVUV WHERE idlga = 7").toString(), "SIETE");
  // Saving under a given number lifts the counter from 0 to 7, which is what keeps later projects
  // clear of it.
  EXPECT_EQ(local().scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id = 1").toInt(), 7);

  // Project 7 deleted: its number stays spent.
  local().execute("DELETE FROM DadesVUV WHERE idlga = 7");
  // Both halves of the record go, leaving 2 as the highest stored number. Taking the highest plus
  // one would now issue 3, so the 8 expected below can only come from the counter.
  local().execute("DELETE FROM DadesVUV2 WHERE idlga = 7");
  unloadSequenceWindows();
  resetProjectState();
  MDIfrmMenu& menu = start();
  menu.findChild<QAction*>("CrearVUV")->trigger();
  frmCarregaTotal& total = enterProjectUpToTheTotalLoad();
  completeTotalLoad(total);
  boxes.queue(Msg::Yes);
  click(&total, "cmdAceptar");
  EXPECT_EQ(runState.IdVUV, 8);
  EXPECT_EQ(local().scalar("SELECT nomtitular FROM DadesVUV WHERE idlga = 8").toString(),
            "ROVIRA PAU");
  // The two early projects still carry their owners, so neither was overwritten by the later
  // saves.
  EXPECT_EQ(local().scalar("SELECT nomtitular FROM DadesVUV WHERE idlga = 1").toString(),
            "PRIMERO");
  EXPECT_EQ(local().scalar("SELECT nomtitular FROM DadesVUV WHERE idlga = 2").toString(),
            "SEGUNDO");
  EXPECT_EQ(local().scalar("SELECT ultimolga FROM NumProyectoVUV WHERE Id = 1").toInt(), 8);
}

}  // namespace
