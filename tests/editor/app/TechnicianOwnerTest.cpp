/*
 * Drives the technician window and the owner window through their controls and checks what
 * acceptance leaves in DatosProyecto and runState. Accepting a technician opens the owner window,
 * and accepting an owner opens frmMain; a refused acceptance shows an error box and leaves its
 * window open. The expected values rest on the rows SequenceTest inserts, with their blanks,
 * missing values and gap in the technician numbers. Windows are reached through FormInstance, so a
 * test unloads one when it needs a fresh opening and must then fetch its controls again.
 */
#include "SequenceFixture.h"

#include <QKeyEvent>

namespace {

class TechnicianAndOwner : public SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    start();
    runState.NuevoProyecto = true;
    boxes.shown.clear();
  }
  // findText gives -1 for a text not in the list, and setting that index clears the selection, so
  // a misspelt text shows up only in later checks.
  static void choose(QWidget& w, const char* list, const QString& text) {
    auto* combo = in<QComboBox>(&w, list);
    combo->setCurrentIndex(combo->findText(text));
  }
};

// Licence numbers are compared without outer blanks but with case kept, and no match falls back to
// the first entry. "E-2002" finds the row stored as " E-2002 ", while "e-2002" finds none and
// gives index 0.
TEST_F(TechnicianAndOwner, TheProjectsTechnicianIsPreselectedByLicenceNumber) {
  const struct {
    const char* numcarnet;
    const char* selected;
  } cases[] = {
      {"", "ANA PUIG SOLER"},        // a new project: the first technician
      {"E-2002", "JOAN FERRER"},     // blanks around either value do not matter
      {"e-2002", "ANA PUIG SOLER"},  // capitals do
      {"E-4004", "MARTA VIDAL"},     // numbers may have gaps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.numcarnet);
    // Unloading first and setting the number before the window is shown judges each case on a
    // fresh opening.
    FormInstance<frmTecnicos>::unload();
    DatosProyecto.numcarnet = QString::fromUtf8(c.numcarnet);
    showFrmTecnicos();
    frmTecnicos& w = FormInstance<frmTecnicos>::get();
    EXPECT_EQ(w.windowTitle(), "Técnicos");
    auto* list = in<QComboBox>(&w, "cboTecnico");
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), QString::fromUtf8(c.selected));
  }
  EXPECT_TRUE(boxes.shown.empty());

  // Accepting another technician takes its licence number as stored.
  frmTecnicos& w = FormInstance<frmTecnicos>::get();
  // The last case left the window open on index 2; index 1 is technician 2. Trimming serves only
  // the comparison, so the blanks survive in the stored number.
  in<QComboBox>(&w, "cboTecnico")->setCurrentIndex(1);
  click(&w, "cmdAceptar");
  EXPECT_EQ(runState.IdTecnico, 2);
  EXPECT_EQ(DatosProyecto.numcarnet, " E-2002 ");
  EXPECT_TRUE(FormInstance<frmTitular>::loaded());
}

TEST_F(TechnicianAndOwner, AcceptanceChecksTellWhatIsMissing) {
  showFrmTecnicos();
  frmTecnicos& tecnicos = FormInstance<frmTecnicos>::get();
  auto* list = in<QComboBox>(&tecnicos, "cboTecnico");
  // Typed keys change nothing; the arrow keys move the list.
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, "M");
  // A plain QComboBox would jump to the entry beginning with M, at index 2; staying at 0 shows
  // that the key had no effect.
  QApplication::sendEvent(list, &typed);
  EXPECT_EQ(list->currentIndex(), 0);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(list, &down);
  EXPECT_EQ(list->currentIndex(), 1);
  list->setCurrentIndex(-1);
  click(&tecnicos, "cmdAceptar");
  showFrmTitular();
  click(&FormInstance<frmTitular>::get(), "cmdAceptar");

  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "Falta seleccionar el Técnico");
  EXPECT_EQ(boxes.shown[1].text, "Falta SELECCIONAR Cliente");
  for (const ShownBox& b : boxes.shown) {
    EXPECT_EQ(b.title, "Error");
    EXPECT_EQ(b.style, Msg::OkOnly | Msg::Critical);
  }
  EXPECT_TRUE(FormInstance<frmTecnicos>::loaded());
  EXPECT_TRUE(FormInstance<frmTitular>::loaded());
  EXPECT_FALSE(FormInstance<frmMain>::loaded());
}

// Choosing clients one after another: each shows its own record, a column
// without a value an empty box, nothing of the client before.
TEST_F(TechnicianAndOwner, EachChosenClientShowsOnlyItsOwnRecord) {
  showFrmTitular();
  frmTitular& w = FormInstance<frmTitular>::get();
  EXPECT_EQ(in<QComboBox>(&w, "cboViaEmp")->currentText(), "Calle");
  EXPECT_EQ(in<QComboBox>(&w, "cboTitular")->currentIndex(), -1);
  // Position k here belongs to shown[k] in the cases, so both lists and the loop bound of 10 must
  // change together.
  const char* boxesOrder[] = {"txtDni",  "txtVia",      "txtDireccion", "txtNum",
                              "txtPiso", "txtPuerta",   "txtPoblacion", "txtEmail",
                              "txtCp",   "txtProvincia"};
  // The full record comes first, so leftovers would show in the next two: client 3 has no e-mail
  // where client 7 had one. A street type that is NULL or "Ninguna" appears as "Calle".
  const struct {
    const char* client;
    const char* shown[10];
    const char* telephone;
  } cases[] = {
      {"ROVIRA PAU",
       {"12345678Z", "Avenida", "Major", "12", "1", "2", "Reus", "pau@rovira.cat", "43201",
        "Tarragona"},
       " 977 12-34.56 "},
      {"ALBA SL",
       {"B12345678", "Calle", "Nou", "3", "", "", "Lleida", "", "25001", "Lleida"},
       "973000000"},
      {"CASA BUIDA", {"", "Calle", "", "", "", "", "", "", "", ""}, ""},
  };
  auto* list = in<QComboBox>(&w, "cboTitular");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.client);
    list->setCurrentIndex(list->findText(c.client));
    for (int k = 0; k < 10; ++k)
      EXPECT_EQ(in<QLineEdit>(&w, boxesOrder[k])->text(), QString::fromUtf8(c.shown[k]))
          << boxesOrder[k];
    // The telephone is still as stored here; its blanks and punctuation go only at acceptance.
    EXPECT_EQ(w.ownerTelephone(), QString::fromUtf8(c.telephone));
    EXPECT_EQ(DatosProyecto.nomtitular, c.client);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TechnicianAndOwner, PostcodesTownKeysAndTheCopyToTheSite) {
  showFrmTitular();
  frmTitular& w = FormInstance<frmTitular>::get();
  auto* cp = in<QLineEdit>(&w, "txtCpEmp");
  auto* town = in<QLineEdit>(&w, "txtPoblacionEmp");

  // Copying while no client is chosen empties the site and chooses "Calle".
  choose(w, "cboViaEmp", "Rambla");
  in<QLineEdit>(&w, "txtDireccionEmp")->setText("Vella");
  click(&w, "cmdCopiarTitEmp");
  EXPECT_EQ(in<QComboBox>(&w, "cboViaEmp")->currentText(), "Calle");
  EXPECT_EQ(in<QLineEdit>(&w, "txtDireccionEmp")->text(), "");

  // "812" finds no town while typed, so "Poble" stays; acceptance pads it to 00812, whose single
  // town supplies the key. Without a matching town the key is the typed town in capitals, a hyphen
  // and the postcode, which leaves just "-" when both are empty.
  const struct {
    const char* typed;
    const char* townTyped;
    const char* townShown;
    const char* stored;
    const char* key;
  } cases[] = {
      {"43201", "x", "Reus", "43201", "REUS-43201"},            // one town: shown and its key
      {"17800", "Olot", "Olot", "17800", "OLOT-17800"},         // two towns: the typed one stays
      {"812", "Poble", "Poble", "00812", "POBLE PETIT-00812"},  // five digits at acceptance
      {"99999", "Lloc", "Lloc", "99999", "LLOC-99999"},         // no town: typed town and postcode
      {"", "", "", "", "-"},                                    // empty site
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    frmTitular& current = FormInstance<frmTitular>::get();
    auto* list = in<QComboBox>(&current, "cboTitular");
    list->setCurrentIndex(list->findText("ROVIRA PAU"));
    // Acceptance unloads the window, so pointers from the round before no longer hold and both
    // boxes are fetched again.
    cp = in<QLineEdit>(&current, "txtCpEmp");
    town = in<QLineEdit>(&current, "txtPoblacionEmp");
    // The town goes in before the postcode, because the postcode may overwrite it: 43201 turns "x"
    // into "Reus".
    town->setText(QString::fromUtf8(c.townTyped));
    cp->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(town->text(), QString::fromUtf8(c.townShown));
    click(&current, "cmdAceptar");
    EXPECT_FALSE(FormInstance<frmTitular>::loaded());
    EXPECT_EQ(DatosProyecto.cpemp, QString::fromUtf8(c.stored));
    EXPECT_EQ(DatosProyecto.idpobemp, QString::fromUtf8(c.key));
    // Acceptance opened frmMain; unloading it ties the loaded() check at the end to the last
    // acceptance alone.
    FormInstance<frmMain>::unload();
    showFrmTitular();
  }

  // The copy takes the owner's address; the telephone is stored without
  // blanks, hyphens and dots; every acceptance empties the site-map path.
  frmTitular& again = FormInstance<frmTitular>::get();
  auto* owners = in<QComboBox>(&again, "cboTitular");
  owners->setCurrentIndex(owners->findText("ROVIRA PAU"));
  click(&again, "cmdCopiarTitEmp");
  EXPECT_EQ(in<QComboBox>(&again, "cboViaEmp")->currentText(), "Avenida");
  EXPECT_EQ(in<QLineEdit>(&again, "txtPoblacionEmp")->text(), "Reus");
  DatosProyecto.rutaemplaza = "/tmp/plano.png";
  click(&again, "cmdAceptar");
  // The street type is stored abbreviated: "Avenida" in the list becomes "avda." in the project.
  EXPECT_EQ(DatosProyecto.viaemp, "avda.");
  EXPECT_EQ(DatosProyecto.direccioemp, "Major");
  EXPECT_EQ(DatosProyecto.telefontitular, "977123456");
  EXPECT_EQ(DatosProyecto.rutaemplaza, "");
  EXPECT_EQ(DatosProyecto.idcliente, 7);
  EXPECT_TRUE(FormInstance<frmMain>::loaded());
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
