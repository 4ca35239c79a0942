// A whole building designed through the program's windows: every supply
// class, two pages of meters, one meter moved and one deleted; saved, then
// opened again from the command line.

#include <QRadioButton>

#include "../../../editor/app/SequenceFixture.h"
#include "../../dwellings/EditorDriver.h"
#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "branches/premises/PremisesEditors.h"
#include "branches/premises/frmVuvLocalComercial.h"
#include "branches/premises/frmVuvLocalIndustrial.h"
#include "branches/premises/frmVuvParkings.h"
#include "editor/frmTipoContador.h"
#include "editor/frmVuvCgp.h"
#include "editor/frmVuvIgm.h"
#include "editor/frmVuvInicial.h"
#include "editor/frmVuvTerra.h"
#include "editorkit/MeterBoard.h"
#include "platform/NumberText.h"

namespace {

namespace drv = editor_driver;

const QString kMono = QStringLiteral("Monofásica");
const QString kTri = QStringLiteral("Trifásica");

// What a board position names: its class, its row and its record, as texts.
QStringList positionContents(int i) {
  const auto& p = DatosProyecto;
  const int kind = p.TablaContadores[i][0];
  const int r = p.TablaContadores[i][1];
  auto n = [](double v) { return NumberText::plain(v); };
  // Class first, row second, then the description: the test relies on indexes 0, 1 and 2 of this
  // list. Because the row is included, comparing two lists also detects a record that has changed
  // rows.
  QStringList out{n(kind), n(r)};
  switch (kind) {
    case MeterCommonServices:
      out << p.DescripcioSC[r] << n(p.WattsSC[r]) << n(p.IgaSC[r]) << p.SeccioSC[r]
          << n(p.LongitudSC[r]) << n(p.CParcialSC[r]) << n(p.MAdmissibleSC[r]);
      break;
    case MeterDwelling:
      out << p.DescripcioV[r] << n(p.KwV[r]) << n(p.IgaV[r]) << p.SeccioV[r] << n(p.LongitudV[r])
          << n(p.CParcialV[r]) << n(p.MAdmissibleV[r]);
      break;
    // Area-based classes give their whole record, while the two cases above give a selection of
    // columns.
    default: {
      const AreaRecord x = areaRecordLists(kind)->get(r);
      out << x.Descripcio << n(x.Metros) << n(x.Watts) << n(x.Ampers) << n(x.Iga) << x.Seccio
          << x.VentForz << n(x.TensioLinia) << x.MTipus << n(x.Longitud) << n(x.MomentKW)
          << n(x.CParcial) << x.TipusCable << n(x.TensioNominal) << x.SenseTub << n(x.Aillament)
          << n(x.Encastat) << n(x.SenseEncastat) << n(x.ConEnterrat) << n(x.ConNeutre)
          << n(x.ConProtec) << x.Disjuntor << n(x.Fusible) << n(x.Tall) << n(x.Caixa) << x.Comentari
          << n(x.MAdmissible);
    }
  }
  return out;
}

class WholeBuilding : public SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    // These flags are static and outlive a window, so a value left by an earlier test would
    // otherwise carry over into this one.
    frmVuvLocalComercial::PotenciaManual = false;
    frmVuvLocalIndustrial::PotenciaManual = false;
    frmVuvParkings::PotenciaManual = false;
  }
  void TearDown() override {
    // Editors are unloaded before the base class takes down the rest of the program's windows and
    // state.
    FormInstance<frmVuvParkings>::unload();
    FormInstance<frmVuvLocalComercial>::unload();
    FormInstance<frmVuvLocalIndustrial>::unload();
    FormInstance<frmVuvViviendas>::unload();
    FormInstance<frmVuvServiciosComunes>::unload();
    SequenceTest::TearDown();
  }

  static void choose(QComboBox* list, const QString& text) { drv::pick(list, text); }

  frmVuvInicial& board() { return FormInstance<frmVuvInicial>::get(); }

  // A click on the meter button of a position (turning to its page first),
  // then the class and "Añadir" (or "Modificar" for a done position) in the
  // supply-class choice.
  void openAt(int position, int supplyClass) {
    // A page holds 18 positions: position 17 gives 17 / 18 + 1 = 1 and position 18 gives 2. The
    // loop turns forward only, so a position on an earlier page than the current one cannot be
    // reached from here.
    frmVuvInicial& b = board();
    while (position / 18 + 1 > runState.PaginaContadores) in<QPushButton>(&b, "cmdUp")->click();
    // The temporary byte array lives until the end of this full expression, which covers the
    // lookup that reads its characters.
    auto* button =
        in<QPushButton>(&b, QStringLiteral("cmdCONTADORS(%1)").arg(position).toUtf8().constData());
    EXPECT_TRUE(button->isVisible()) << position;
    // A click on a disabled button does nothing in Qt, so this check names the real cause before
    // the missing choice window is noticed.
    EXPECT_TRUE(button->isEnabled()) << position;
    button->click();
    frmTipoContador* choice = FormInstance<frmTipoContador>::ifLoaded();
    // A failed ASSERT leaves only this function, not the test. That is why each caller checks its
    // editor pointer again.
    ASSERT_NE(choice, nullptr);
    // The option buttons are numbered by supply class, so the class value completes the control's
    // name.
    control<QRadioButton>(choice, QStringLiteral("Option%1").arg(supplyClass))->setChecked(true);
    // ContadorConDatos is read after the button's click, when it tells whether the chosen position
    // already has a record.
    click(choice, runState.ContadorConDatos ? "cmdModificar" : "cmdAñadir");
    drv::closeLimitsWindow();
  }

  void accept(QWidget* editor) {
    // Accepting may bring up the voltage drop limits window, so it is closed afterwards to keep it
    // out of the next step.
    click(editor, "cmdAceptar");
    drv::closeLimitsWindow();
  }

  void addCommonServices(int position) {
    openAt(position, MeterCommonServices);
    QWidget* w = FormInstance<frmVuvServiciosComunes>::ifLoaded();
    ASSERT_NE(w, nullptr);
    // The text fields are filled directly, while choose goes through the driver's pick to select
    // list entries.
    in<QLineEdit>(w, "C1(3)")->setText("Escalera");
    in<QLineEdit>(w, "PotPrev(0)")->setText("5");
    choose(in<QComboBox>(w, "TensionLineaVUV"), "400");
    choose(in<QComboBox>(w, "Monofasica"), kTri);
    choose(in<QComboBox>(w, "ICPM"), "16");
    in<QLineEdit>(w, "Longitud")->setText("10");
    accept(w);
  }

  void addCarPark(int position, const QString& description, const QString& ventilation,
                  const QString& area) {
    openAt(position, MeterCarPark);
    QWidget* w = FormInstance<frmVuvParkings>::ifLoaded();
    ASSERT_NE(w, nullptr);
    in<QLineEdit>(w, "G1(0)")->setText(description);
    choose(in<QComboBox>(w, "TensionLineaVUV(0)"), "230");
    choose(in<QComboBox>(w, "Monofasica(0)"), kMono);
    // The ventilation answer is set before the area. The load depends on both, as the two car
    // parks in the test show.
    choose(in<QComboBox>(w, "Combo1(0)"), ventilation);
    in<QLineEdit>(w, "G1(1)")->setText(area);
    choose(in<QComboBox>(w, "ICPMParking"), "32");
    in<QLineEdit>(w, "Longitud(0)")->setText("12");
    accept(w);
  }

  // A shop or a workshop: through "Datos Anteriores" after the first.
  template <class Editor>
  void addPremises(int position, int supplyClass, const QString& description, const QString& area,
                   const QString& rating) {
    openAt(position, supplyClass);
    QWidget* w = FormInstance<Editor>::ifLoaded();
    ASSERT_NE(w, nullptr);
    // The button is enabled once the class has an earlier record to copy. Shops and workshops
    // count separately, so the first workshop is entered in full even though four shops precede
    // it.
    auto* previous = in<QPushButton>(w, "cmdDatosAnterior");
    if (previous->isEnabled()) {
      previous->click();
      drv::closeLimitsWindow();
      // Set after the copy, which would otherwise bring back the previous record's area. The
      // rating argument is not used on this path, so callers pass an empty text for copied
      // premises.
      in<QLineEdit>(w, "A1(1)")->setText(area);
    } else {
      choose(in<QComboBox>(w, "TensionLineaVUV(0)"), "400");
      choose(in<QComboBox>(w, "Monofasica(0)"), kTri);
      in<QLineEdit>(w, "A1(1)")->setText(area);
      // The protection list has a different name in each of the two editors; the other controls
      // used here are named alike.
      const char* list = supplyClass == MeterCommercialPremises ? "ICPMLocalC(0)" : "ICPMLocalI(0)";
      choose(in<QComboBox>(w, list), rating);
      in<QLineEdit>(w, "Longitud(0)")->setText("18");
      in<QComboBox>(w, "Tipus")->setEditText("TOXFREE ZH RZ1-K AS");
      in<QLineEdit>(w, "Disjuntor(0)")->setText("40A 30mA");
    }
    // Written last on both paths, so a copied record gets its own description in place of the one
    // it was copied from.
    in<QLineEdit>(w, "A1(0)")->setText(description);
    accept(w);
  }

  void addDwelling(int position, const QString& description) {
    openAt(position, MeterDwelling);
    QWidget* w = FormInstance<frmVuvViviendas>::ifLoaded();
    ASSERT_NE(w, nullptr);
    choose(in<QComboBox>(w, "TensionLinea"), "230");
    choose(in<QComboBox>(w, "Monofasica"), kMono);
    choose(in<QComboBox>(w, "IGA"), "25");
    in<QLineEdit>(w, "Longitud")->setText("15");
    in<QLineEdit>(w, "V1(0)")->setText(description);
    accept(w);
  }

  Connection& local() {
    // Opened at the first query, which comes after the save, and reused for the later ones.
    if (!local_.isOpen()) local_.openSqlite(folder.localDatabase());
    return local_;
  }
  // A connection apart from the program's own: in SQLite it sees what has been committed to the
  // file, so the checks do not read the project in memory.
  Connection local_{"whole-building-check"};
};

TEST_F(WholeBuilding, IsDesignedSavedAndOpenedAgainWithEveryRecordInItsPlace) {
  MDIfrmMenu& menu = start();
  menu.findChild<QAction*>("CrearVUV")->trigger();
  // The windows follow one another: accepting the technicians leads to the owner, then to the
  // general data, and from there to the board.
  click(FormInstance<frmTecnicos>::ifLoaded(), "cmdAceptar");
  frmTitular& titular = FormInstance<frmTitular>::get();
  choose(in<QComboBox>(&titular, "cboTitular"), "ALBA SL");
  in<QLineEdit>(&titular, "txtDireccionEmp")->setText("Rambla");
  in<QLineEdit>(&titular, "txtNumEmp")->setText("9");
  in<QLineEdit>(&titular, "txtPoblacionEmp")->setText("Reus");
  in<QLineEdit>(&titular, "txtCpEmp")->setText("43201");
  in<QLineEdit>(&titular, "txtProvinciaEmp")->setText("Tarragona");
  click(&titular, "cmdAceptar");

  // 1 common services, 2 car parks, 4 shops, 2 workshops and 12 dwellings.
  frmMain& general = FormInstance<frmMain>::get();
  in<QRadioButton>(&general, "Option4")->click();
  in<QLineEdit>(&general, "txtEtiqueta")->setText("Edificio Rambla");
  in<QLineEdit>(&general, "txtNumServiciosComunes")->setText("1");
  in<QLineEdit>(&general, "txtNumParkings")->setText("2");
  in<QLineEdit>(&general, "txtNumLocalesComerciales")->setText("4");
  in<QLineEdit>(&general, "txtNumLocalesIndustriales")->setText("2");
  in<QLineEdit>(&general, "txtNumViviendas")->setText("12");
  // The form adds the five counts itself: 1 + 2 + 4 + 2 + 12 = 21.
  EXPECT_EQ(in<QLineEdit>(&general, "txtTotalContadores")->text(), "21");
  click(&general, "cmdAceptar");
  ASSERT_EQ(runState.TotalContadores, 21);

  frmVuvInicial& b = board();
  in<QPushButton>(&b, "cmdCGP")->click();
  frmVuvCgp& cgp = FormInstance<frmVuvCgp>::get();
  in<QRadioButton>(&cgp, "Option1")->click();
  // setEditText types a value into an editable list, so the value need not be among its entries.
  in<QComboBox>(&cgp, "InBase")->setEditText("250");
  in<QComboBox>(&cgp, "Esquema")->setEditText("9");
  click(&cgp, "cmdAceptar");
  in<QPushButton>(&b, "cmdIGM")->click();
  in<QComboBox>(&FormInstance<frmVuvIgm>::get(), "IGM")->setEditText("160");
  click(&FormInstance<frmVuvIgm>::get(), "cmdAceptar");
  in<QPushButton>(&b, "cmdTERRA")->click();
  in<QComboBox>(&FormInstance<frmVuvTerra>::get(), "TERRA")->setEditText("35");
  click(&FormInstance<frmVuvTerra>::get(), "cmdAceptar");

  // Positions are filled in ascending order, as openAt requires: 0 common services, 1 and 2 car
  // parks, 3 to 6 shops, 7 and 8 workshops, 9 to 20 dwellings.
  addCommonServices(0);
  addCarPark(1, "Garaje -1", "SI", "300");
  addCarPark(2, "Garaje -2", "NO", "250");
  addPremises<frmVuvLocalComercial>(3, MeterCommercialPremises, "Farmacia", "60", "25");
  addPremises<frmVuvLocalComercial>(4, MeterCommercialPremises, "Panadería", "400", "");
  // An empty description on purpose: the stored record is expected to hold "." instead.
  addPremises<frmVuvLocalComercial>(5, MeterCommercialPremises, "", "90", "");
  addPremises<frmVuvLocalComercial>(6, MeterCommercialPremises, "Bar", "120", "");
  addPremises<frmVuvLocalIndustrial>(7, MeterIndustrialPremises, "Taller", "100", "63");
  addPremises<frmVuvLocalIndustrial>(8, MeterIndustrialPremises, "Imprenta", "80", "");
  // Four dwellings to a floor: i = 0 gives "1º 1ª" at position 9 and i = 11 gives "3º 4ª" at
  // position 20.
  for (int i = 0; i < 12; ++i)
    addDwelling(9 + i, QStringLiteral("%1º %2ª").arg(i / 4 + 1).arg(i % 4 + 1));

  const auto& model = b.model();
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(model.positions[i].boardState, BoardButtonState::Done) << i;
    EXPECT_TRUE(model.positions[i].trashVisible) << i;
  }
  // Position 20 lies on page 20 / 18 + 1 = 2, where the last openAt left the board.
  EXPECT_EQ(runState.PaginaContadores, 2);
  // The shop of 400 m² carries its full 40000 W into its current (68,00 A),
  // and the copied records keep their own descriptions.
  EXPECT_EQ(DatosProyecto.AmpersLC[1], 68);
  EXPECT_EQ(DatosProyecto.DescripcioLC[2], ".");
  // The fourth shop was given no rating, so its 25 A can only have come down through the copies
  // from the first one.
  EXPECT_EQ(DatosProyecto.IgaLC[3], 25);
  // 300 m² with ventilation gives 6000 W, which is 20 W per m². At that rate 250 m² would give
  // 5000 W, so the 3450 W of the second park shows that the answer "NO" takes effect.
  EXPECT_EQ(DatosProyecto.WattsP[0], 6000);
  EXPECT_EQ(DatosProyecto.WattsP[1], 3450);

  // Move the second car park onto the first dwelling (two classes trade
  // places) and delete the second shop.
  b.cmdCONTADORS_MouseDown(2, Qt::RightButton);
  b.cmdCONTADORS_DragOver(9, 2);
  b.cmdCONTADORS_DragDrop(9, 2);
  EXPECT_EQ(model.positions[9].label, "Garaje -2");
  EXPECT_EQ(model.positions[2].label, "1º 1ª");
  boxes.shown.clear();
  // The answer must be queued before the deletion, because the question is asked and answered
  // inside that call. Clearing the list first makes the count below cover this one box.
  boxes.queue(Msg::Yes);
  b.cmdEliminaContador_Click(4);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The question shows the description in capitals, although it was entered as "Panadería".
  EXPECT_EQ(boxes.shown[0].text, "¿Está seguro de eliminar el contador de PANADERÍA ?");
  ASSERT_EQ(runState.TotalContadores, 20);
  // Later positions close up by one: the shop "." moves from 5 to 4, and the car park dropped on 9
  // is now at 8.
  EXPECT_EQ(model.positions[4].label, ".");
  EXPECT_EQ(model.positions[8].label, "Garaje -2");

  // The reference for the rest of the test, taken before the save. Both the database rows and the
  // reopened project are held against it.
  std::vector<QStringList> before;
  for (int i = 0; i < 20; ++i) before.push_back(positionContents(i));
  EXPECT_EQ(before[3][2], "Farmacia");
  EXPECT_EQ(before[4][2], ".");
  EXPECT_EQ(before[5][2], "Bar");
  EXPECT_EQ(before[8][2], "Garaje -2");

  // The total load, then save.
  click(&b, "cmdFinalitzar");
  frmCarregaTotal& total = FormInstance<frmCarregaTotal>::get();
  in<QComboBox>(&total, "cboSeccion")->setEditText("4x95");
  in<QLineEdit>(&total, "txtLongitud")->setText("25");
  in<QComboBox>(&total, "cboTipoCable")->setEditText("TOXFREE ZH RZ1-K AS");
  in<QComboBox>(&total, "InCartuix")->setEditText("250");
  boxes.shown.clear();
  boxes.queue(Msg::Yes);
  click(&total, "cmdAceptar");
  ASSERT_FALSE(boxes.shown.empty());
  // Only the last box is checked, so messages shown before the save question do not matter here.
  EXPECT_EQ(boxes.shown.back().text, "¿Quiere guardar el proyecto?");
  const qint16 id = runState.IdVUV;
  // The id links the saved rows of each table to this project and is needed to open it again, so
  // the test stops without one.
  ASSERT_GT(id, 0);

  // The saved meters and records.
  const Rows meters = local().select(
      "SELECT IdContador, TipoContador, SubTipoContador FROM Contador WHERE idlga = ? "
      "ORDER BY IdContador",
      {id});
  ASSERT_EQ(meters.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(meters[i].whole("IdContador"), i);
    // The first two entries of the remembered texts are the class and the row within the class.
    EXPECT_EQ(meters[i].whole("TipoContador"), before[i][0].toInt());
    EXPECT_EQ(meters[i].whole("SubTipoContador"), before[i][1].toInt());
  }
  const Rows shops = local().select(
      "SELECT SubTipoContador, DescripcioLC, MetrosLC, WattsLC, AmpersLC, IgaLC, SeccioLC, "
      "LongitudLC, TipusCableLC, DisjuntorLC, MAdmissibleLC FROM LocalComercial "
      "WHERE idlga = ? ORDER BY SubTipoContador",
      {id});
  ASSERT_EQ(shops.size(), 3u);
  // The current follows the area at 0.17 A per m²: 60 gives 10.2, 90 gives 15.3 and 120 gives
  // 20.4. The deleted shop of 400 m² had 68 by the same rate.
  const struct {
    const char* description;
    int metres;
    double amperes;
  } expectedShops[] = {{"Farmacia", 60, 10.2}, {".", 90, 15.3}, {"Bar", 120, 20.4}};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    // Rows run 0, 1, 2 without a gap, so deleting the shop in row 1 has moved the later shops up a
    // row.
    EXPECT_EQ(shops[r].whole("SubTipoContador"), r);
    EXPECT_EQ(shops[r].text("DescripcioLC"), QString::fromUtf8(expectedShops[r].description));
    EXPECT_EQ(shops[r].whole("MetrosLC"), expectedShops[r].metres);
    EXPECT_NEAR(shops[r].number("AmpersLC"), expectedShops[r].amperes, 1e-9);
    // The same for the three shops whatever their area, because it follows the 25 A protection: √3
    // × 400 V × 25 A is about 17320 W.
    EXPECT_EQ(shops[r].number("WattsLC"), 17320);
    EXPECT_EQ(shops[r].whole("IgaLC"), 25);
    EXPECT_EQ(shops[r].text("SeccioLC"), "4x6+6TT");
    EXPECT_EQ(shops[r].whole("LongitudLC"), 18);
    EXPECT_EQ(shops[r].text("TipusCableLC"), "TOXFREE ZH RZ1-K AS");
    EXPECT_EQ(shops[r].text("DisjuntorLC"), "40A 30mA");
    EXPECT_NEAR(shops[r].number("MAdmissibleLC"), 17.32, 1e-9);
  }
  const Rows parks = local().select(
      "SELECT DescripcioP, MetrosP, WattsP, VentForzP, IgaP FROM Parking WHERE idlga = ? "
      "ORDER BY SubTipoContador",
      {id});
  // Ordered by row within the class, not by board position, so the moved car park still comes
  // second.
  ASSERT_EQ(parks.size(), 2u);
  EXPECT_EQ(parks[0].text("DescripcioP"), "Garaje -1");
  EXPECT_EQ(parks[0].text("VentForzP"), "SI");
  EXPECT_EQ(parks[0].number("WattsP"), 6000);
  EXPECT_EQ(parks[1].text("DescripcioP"), "Garaje -2");
  EXPECT_EQ(parks[1].text("VentForzP"), "NO");
  EXPECT_EQ(parks[1].whole("MetrosP"), 250);
  const Rows works = local().select(
      "SELECT DescripcioLI, MetrosLI, WattsLI, AmpersLI, IgaLI, SeccioLI FROM LocalIndustrial "
      "WHERE idlga = ? ORDER BY SubTipoContador",
      {id});
  ASSERT_EQ(works.size(), 2u);
  EXPECT_EQ(works[0].text("DescripcioLI"), "Taller");
  EXPECT_EQ(works[0].text("SeccioLI"), "4x25+16TT");
  // Close to √3 × 400 V × 63 A, from the rating entered for the first workshop.
  EXPECT_EQ(works[0].number("WattsLI"), 43650);
  EXPECT_EQ(works[1].text("DescripcioLI"), "Imprenta");
  EXPECT_EQ(works[1].number("AmpersLI"), 17.6);  // 80 m² rises to the minimum 10350 W
  EXPECT_EQ(local().scalar("SELECT COUNT(*) FROM Vivenda WHERE idlga = ?", {id}).toInt(), 12);
  EXPECT_EQ(local().scalar("SELECT COUNT(*) FROM ServeisComuns WHERE idlga = ?", {id}).toInt(), 1);

  // Opened again from the command line: every position names the same record.
  unloadSequenceWindows();
  // Memory is emptied before the restart, so the comparison below can only succeed with data read
  // back from the database.
  resetProjectState();
  start(QStringLiteral("Modif,12,%1,Completo").arg(id));
  ASSERT_EQ(runState.TotalContadores, 20);
  // Compares class, row and record texts together, so a record that came back under another
  // position or row would fail too.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(positionContents(i), before[i]) << i;
  // Reopening passes through the same two windows as a new project before the board is used.
  click(&FormInstance<frmTecnicos>::get(), "cmdAceptar");
  click(&FormInstance<frmTitular>::get(), "cmdAceptar");
  const auto& reopened = board().model();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(reopened.positions[i].boardState, BoardButtonState::Done) << i;
    EXPECT_EQ(reopened.positions[i].label, before[i][2]) << i;
  }
  // The place of the former last meter: 20 remain after the deletion, at positions 0 to 19.
  EXPECT_EQ(reopened.positions[20].boardState, BoardButtonState::Blank);

  // The moved car park opens in its own editor with its own record.
  openAt(8, MeterCarPark);
  QWidget* w = FormInstance<frmVuvParkings>::ifLoaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Parkings Modificación");
  EXPECT_EQ(in<QLineEdit>(w, "G1(0)")->text(), "Garaje -2");
  EXPECT_EQ(in<QComboBox>(w, "Combo1(0)")->currentText(), "NO");
  // The load comes back as 3450 W, matching the "NO" above rather than the ventilated rate.
  EXPECT_EQ(in<QLineEdit>(w, "G1(2)")->text(), "3450");
}

}  // namespace
