/*
 * Exercises the window that edits the company row in Empresa and up to five technicians in
 * Tecnicos. Accepting checks the company's identity number, then the technicians in order, asks
 * for confirmation, writes both tables, closes both databases and ends the program, which
 * programEnds counts. A refusal or a failed write must leave the tables and the typed text alone.
 * Rows are stored before the window opens, because loading reads them, and loops unload the window
 * between rounds to make it read again.
 */
#include "RecordsTestSupport.h"
#include "frame/Connections.h"
#include "frame/IdentityNumbers.h"
#include "frame/windows/MessageBox.h"
#include "platform/FormInstance.h"
#include "records/windows/RecordsWindows.h"
#include "records/windows/frmEmpresa.h"
#include "support/Controls.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The last question before writing. It comes after the checks have passed or been waved through,
// and a No leaves both tables untouched.
const char* kConfirm = "¿Está seguro que quiere guardar los datos de la empresa y del técnico/s?";
// Follows the Yes when the save succeeds; a failed write shows its error box in this place.
const char* kRestart = "Es necesario reiniciar la aplicación para activar los cambios ...";

// Two ways of counting meet here. The controls of a technician carry an index from 0 to 4, while
// the buttons and IdTecnico run from 1 to 5: "txtNombre(1)" belongs to cmdTecnico2 and to the row
// with IdTecnico 2.
class CompanyWindowTest : public RecordsTest {
 protected:
  // Several tests have already unloaded or closed the window by the time this runs, so it must
  // also work with none loaded. It matters for those that stop at a failed ASSERT before their own
  // unload.
  ~CompanyWindowTest() override { FormInstance<frmEmpresa>::unload(); }

  // Returns a reference, which rules out a fatal assertion, so a window that did not load is
  // reported by an exception.
  frmEmpresa& open() {
    showFrmEmpresa();
    frmEmpresa* form = FormInstance<frmEmpresa>::ifLoaded();
    if (!form) throw std::runtime_error("the company window did not load");
    return *form;
  }
  QLineEdit* field(const QString& name) { return control<QLineEdit>(&form(), name); }
  // Builds the indexed control name: tech("txtDni", 4) looks for "txtDni(4)", the identity number
  // of technician 5.
  QLineEdit* tech(const char* name, int index) {
    return field(QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index));
  }
  QRadioButton* option(const char* name, int index) {
    return control<QRadioButton>(&form(),
                                 QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index));
  }
  QPushButton* button(const QString& name) { return control<QPushButton>(&form(), name); }
  frmEmpresa& form() { return *FormInstance<frmEmpresa>::ifLoaded(); }

  // The card number comes before the identity number. Both are QStrings, so a swapped pair would
  // compile and put the values in the wrong fields.
  void fillTechnician(int index, const QString& nameText, const QString& surnames,
                      const QString& carnet, const QString& dni) {
    tech("txtNombre", index)->setText(nameText);
    tech("txtApellidos", index)->setText(surnames);
    tech("txtCarnet", index)->setText(carnet);
    tech("txtDni", index)->setText(dni);
  }
  // Gives the index of the set on show, 0 to 4, or -1 for none. On the way it checks that the four
  // fields and the frame of a set appear and vanish together and that two sets are not shown at
  // once.
  int visibleSet() {
    int shown = -1;
    for (int i = 0; i < 5; ++i) {
      const bool visible = tech("txtNombre", i)->isVisibleTo(&form());
      EXPECT_EQ(tech("txtApellidos", i)->isVisibleTo(&form()), visible);
      EXPECT_EQ(tech("txtCarnet", i)->isVisibleTo(&form()), visible);
      EXPECT_EQ(tech("txtDni", i)->isVisibleTo(&form()), visible);
      EXPECT_EQ(
          control<QGroupBox>(&form(), QStringLiteral("Frame1(%1)").arg(i))->isVisibleTo(&form()),
          visible);
      if (visible) {
        EXPECT_EQ(shown, -1) << "two sets shown";
        shown = i;
      }
    }
    return shown;
  }
  // Gives the number of the highlighted button, 1 to 5, so it is one more than visibleSet() when
  // the two are in step. The others must have the application's ordinary button colour.
  int whiteButton() {
    int white = -1;
    for (int n = 1; n <= 5; ++n) {
      const QColor colour =
          button(QStringLiteral("cmdTecnico%1").arg(n))->palette().color(QPalette::Button);
      if (colour == QColor(Qt::white)) {
        EXPECT_EQ(white, -1) << "two buttons white";
        white = n;
      } else {
        EXPECT_EQ(colour, QApplication::palette().color(QPalette::Button));
      }
    }
    return white;
  }
  // Updates the row with IdEmpresa 1, so that row has to exist; after a DELETE this would change
  // nothing. Email and Certificado are set to NULL to see how missing values are shown.
  void storeCompany(const QString& townText, const QString& cp) {
    recordsExecute(
        "UPDATE Empresa SET Nombre='Electra Norte', Dni='B12345674', Registro='REI-77', "
        "Calle='Mayor', Numero='5', Piso='2', Puerta='B', Poblacion=?, CodigoPostal=?, "
        "Provincia='Barcelona', Telefono='931112233', Fax='931112234', Movil='600111222', "
        "\"Compañia\"='FECSA', Email=NULL, Certificado=NULL WHERE IdEmpresa=1",
        {townText, cp});
  }
  void storeTechnician(int number, const QVariant& nameText, const QVariant& surnames,
                       const QVariant& carnet, const QVariant& dni, const QVariant& categoria) {
    // The table columns have Dni before Carnet while the parameters have them the other way round;
    // the bound list follows the columns. Activo starts at 0, so a later save that sets it can be
    // noticed.
    recordsExecute(
        "INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet, Categoria, "
        "Activo) VALUES (?, ?, ?, ?, ?, ?, 0)",
        {number, nameText, surnames, dni, carnet, categoria});
  }
  // A company number that passes its check, so that the save goes on to the
  // technicians.
  void validCompany() { field("txtDniCif")->setText("12345678Z"); }
};

TEST_F(CompanyWindowTest, LoadShowsTheStoredCompanyAndTechnicians) {
  storeCompany("Sabadell", "08001");
  storeTechnician(1, "Ana", "Puig Roca", "C-1", "12345678Z", "E");
  // The lower-case "b" is deliberate: the comparison of the category is exact.
  storeTechnician(2, "Joan", "Vidal", "C-2", "X1234567L", "b");
  // Number 3 is left out. Technician 4 must still land in the set with index 3, which shows that
  // sets are filled by IdTecnico and not by the order of the rows.
  storeTechnician(4, "Pere", QVariant(), QVariant(), "87654321X", "B");
  // Set to a value the load does not leave behind, so the 1 checked below must come from the load.
  runState.IdTecnico = 0;
  open();

  const std::pair<const char*, const char*> expected[] = {{"txtEmpresa", "Electra Norte"},
                                                          {"txtDniCif", "B12345674"},
                                                          {"txtReic", "REI-77"},
                                                          {"txtDireccion", "Mayor"},
                                                          {"txtNum", "5"},
                                                          {"txtPiso", "2"},
                                                          {"txtPuerta", "B"},
                                                          {"txtPoblacion", "Sabadell"},
                                                          {"txtCp", "08001"},
                                                          {"txtProvincia", "Barcelona"},
                                                          {"txtTelefono", "931112233"},
                                                          {"txtFax", "931112234"},
                                                          {"txtMovil", "600111222"},
                                                          {"txtCompañia", "FECSA"},
                                                          {"txtEmail", ""},
                                                          {"txtCertificado", ""}};
  for (const auto& [name, text] : expected)
    EXPECT_EQ(field(QString::fromUtf8(name))->text(), QString::fromUtf8(text)) << name;

  EXPECT_EQ(tech("txtApellidos", 0)->text(), "Puig Roca");
  EXPECT_EQ(tech("txtNombre", 0)->text(), "Ana");
  EXPECT_EQ(tech("txtCarnet", 0)->text(), "C-1");
  EXPECT_EQ(tech("txtDni", 0)->text(), "12345678Z");
  EXPECT_TRUE(option("optEspecialista", 0)->isChecked());
  EXPECT_FALSE(option("optBasica", 0)->isChecked());
  // A category other than exactly "B" or "E" chooses nothing.
  EXPECT_EQ(tech("txtNombre", 1)->text(), "Joan");
  EXPECT_FALSE(option("optBasica", 1)->isChecked());
  EXPECT_FALSE(option("optEspecialista", 1)->isChecked());
  // No row: an empty set.
  EXPECT_EQ(tech("txtNombre", 2)->text(), "");
  EXPECT_FALSE(option("optBasica", 2)->isChecked());
  // Columns without a value read as empty texts.
  EXPECT_EQ(tech("txtNombre", 3)->text(), "Pere");
  EXPECT_EQ(tech("txtApellidos", 3)->text(), "");
  EXPECT_EQ(tech("txtCarnet", 3)->text(), "");
  EXPECT_TRUE(option("optBasica", 3)->isChecked());

  EXPECT_EQ(visibleSet(), 0);
  EXPECT_EQ(whiteButton(), 1);
  // The shown set, the white button and runState agree on the first technician after a load.
  EXPECT_EQ(runState.IdTecnico, 1);
  EXPECT_EQ(form().windowTitle(), "Empresa");
  EXPECT_EQ(form().windowFlags() & Qt::WindowCloseButtonHint, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CompanyWindowTest, LoadFillsABlankTownFromAPostcodeOfExactlyOneTown) {
  // Makes 08201 ambiguous. The cases then cover a postcode with one town, one with two and one,
  // 99999, with none; just the first may fill the field.
  recordsExecute(
      "INSERT INTO Poblaciones (IdCodigoPostal, Nombre) VALUES ('08201', "
      "'Sabadell'), ('08201', 'Sabadell Nord')");
  struct Case {
    const char* storedTown;
    const char* postcode;
    const char* shownTown;
  } cases[] = {{"", "08001", "Barcelona"},
               {"   ", "08001", "Barcelona"},
               {"Gràcia", "08001", "Gràcia"},
               {"", "08201", ""},
               {"", "99999", ""}};
  for (const Case& c : cases) {
    // The row is changed before the window opens, since the load is what is being tested.
    storeCompany(QString::fromUtf8(c.storedTown), c.postcode);
    open();
    EXPECT_EQ(field("txtPoblacion")->text().trimmed(), QString::fromUtf8(c.shownTown))
        << c.storedTown << " " << c.postcode;
    FormInstance<frmEmpresa>::unload();
  }
}

TEST_F(CompanyWindowTest, WithoutExactlyOneCompanyRowTheFieldsStayEmpty) {
  // Used twice for the second case, which gives two rows with the same IdEmpresa.
  const char* row =
      "INSERT INTO Empresa (IdEmpresa, Nombre, Dni, Poblacion, CodigoPostal) "
      "VALUES (1, 'Electra', 'B12345674', 'Sabadell', '08001')";
  struct Case {
    const char* name;
    int rows;
  } cases[] = {{"no row", 0}, {"two rows", 2}};
  for (const Case& c : cases) {
    recordsExecute("DELETE FROM Empresa");
    for (int i = 0; i < c.rows; ++i) recordsExecute(row);
    // With no single company row the load leaves this value alone, whereas a normal load sets it
    // to 1. The 3 would be lost if the load went on regardless.
    runState.IdTecnico = 3;
    open();
    for (const char* name : {"txtEmpresa", "txtDniCif", "txtPoblacion", "txtCp", "txtCompañia",
                             "txtEmail", "txtCertificado"})
      EXPECT_EQ(field(QString::fromUtf8(name))->text(), "") << c.name << " " << name;
    EXPECT_EQ(runState.IdTecnico, 3) << c.name;
    EXPECT_EQ(whiteButton(), 1);
    FormInstance<frmEmpresa>::unload();
  }
}

TEST_F(CompanyWindowTest, ACompanyRowWithoutValuesLoadsAsEmptyTexts) {
  recordsExecute("DELETE FROM Empresa");
  recordsExecute("INSERT INTO Empresa (IdEmpresa) VALUES (1)");
  // A technician whose columns are all NULL apart from the number and Activo; the load must turn
  // them into empty fields without an error box.
  storeTechnician(1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant());
  open();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(field("txtEmpresa")->text(), "");
  EXPECT_EQ(tech("txtNombre", 0)->text(), "");
  EXPECT_EQ(visibleSet(), 0);
}

TEST_F(CompanyWindowTest, ATechnicianButtonShowsItsStoredSetAndKeepsTheOthers) {
  storeTechnician(2, "Joan", "Vidal", "C-2", "X1234567L", "B");
  open();

  // Edits of technician 2, then technician 3: both sets keep their text.
  button("cmdTecnico2")->click();
  // Index 1 on show for button 2, as the two ways of counting require.
  EXPECT_EQ(visibleSet(), 1);
  EXPECT_EQ(whiteButton(), 2);
  tech("txtNombre", 1)->setText("Joan Maria");
  // The two categories exclude each other, so ticking one takes the tick from the other, as the
  // next line checks.
  option("optEspecialista", 1)->setChecked(true);
  EXPECT_FALSE(option("optBasica", 1)->isChecked());
  button("cmdTecnico3")->click();
  EXPECT_EQ(visibleSet(), 2);
  EXPECT_EQ(whiteButton(), 3);
  tech("txtNombre", 2)->setText("Marta");
  // Technician 2 is hidden by now, yet its edits are still in its fields. They last until its own
  // button is clicked again, which reads the stored row over them.
  EXPECT_EQ(tech("txtNombre", 1)->text(), "Joan Maria");

  // Clicking the shown technician again reloads it: no row, so it empties.
  button("cmdTecnico3")->click();
  EXPECT_EQ(tech("txtNombre", 2)->text(), "");
  // Back to technician 2: the stored values replace the edits.
  button("cmdTecnico2")->click();
  EXPECT_EQ(tech("txtNombre", 1)->text(), "Joan");
  EXPECT_EQ(visibleSet(), 1);
  // "B" is chosen again; the user's "E" was cleared by it.
  EXPECT_TRUE(option("optBasica", 1)->isChecked());
  EXPECT_FALSE(option("optEspecialista", 1)->isChecked());
  EXPECT_TRUE(boxes.shown.empty());
}

// A technician reloaded over the user's ticks shows the stored category
// alone: "B", "E", or neither for any other value.
TEST_F(CompanyWindowTest, AReloadedTechnicianShowsOnlyItsStoredCategory) {
  // Each case gives the stored category and the two ticks expected after a reload. Unknown, empty
  // and NULL all mean no tick.
  const struct {
    QVariant stored;
    bool basica, especialista;
  } cases[] = {{"B", true, false},
               {"E", false, true},
               {"X", false, false},
               {"", false, false},
               {QVariant(), false, false}};
  for (const auto& c : cases) {
    recordsExecute("DELETE FROM Tecnicos WHERE IdTecnico = 2");
    storeTechnician(2, "Joan", "Vidal", "C-2", "X1234567L", c.stored);
    open();
    button("cmdTecnico2")->click();
    // Both ticks are tried before the reload, because either could be the one left standing. The
    // cases without a category are the hard ones: Qt does not let setChecked(false) clear the
    // checked button of an exclusive group, so the window has to empty the pair in another way.
    for (const char* ticked : {"optBasica", "optEspecialista"}) {
      option("optBasica", 1)->setChecked(false);
      option("optEspecialista", 1)->setChecked(false);
      option(ticked, 1)->setChecked(true);
      // Clicking the button of the technician already on show works as a reload.
      button("cmdTecnico2")->click();  // reload from the database
      EXPECT_EQ(option("optBasica", 1)->isChecked(), c.basica) << c.stored.toString().toStdString();
      EXPECT_EQ(option("optEspecialista", 1)->isChecked(), c.especialista)
          << c.stored.toString().toStdString();
    }
    FormInstance<frmEmpresa>::unload();
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CompanyWindowTest, ThePostcodeTakesOnlyDigitsAndBackspace) {
  open();
  QLineEdit* cp = field("txtCp");
  // Pairs of the character and its key code, as a real key press carries both. Of the ten keys the
  // digits are 0, 8, 0, 0, 1 and 9; the letter, comma, hyphen and blank are dropped, and the 9 is
  // one digit too many.
  const std::pair<QChar, int> keys[] = {
      {'0', Qt::Key_0}, {'a', Qt::Key_A},     {'8', Qt::Key_8},     {',', Qt::Key_Comma},
      {'0', Qt::Key_0}, {'-', Qt::Key_Minus}, {' ', Qt::Key_Space}, {'0', Qt::Key_0},
      {'1', Qt::Key_1}, {'9', Qt::Key_9}};
  for (const auto& [character, key] : keys) typeKey(cp, character, key);
  EXPECT_EQ(cp->text(), "08001");  // five characters at most
  // Backspace arrives as character 8, which is not a digit, so the filter needs to let it through
  // by itself.
  typeKey(cp, QChar(8), Qt::Key_Backspace);
  EXPECT_EQ(cp->text(), "0800");
}

TEST_F(CompanyWindowTest, ThePostcodeFillsOnlyABlankTownFromOneMatchingRow) {
  recordsExecute(
      "INSERT INTO Poblaciones (IdCodigoPostal, Nombre) VALUES ('08201', "
      "'Sabadell'), ('08201', 'Sabadell Nord')");
  // Without a company row the fields start empty, so the town is blank when the first postcode is
  // set.
  recordsExecute("DELETE FROM Empresa");
  open();
  QLineEdit* cp = field("txtCp");
  QLineEdit* town = field("txtPoblacion");
  cp->setText("08201");
  EXPECT_EQ(town->text(), "");  // two towns
  cp->setText("0800");
  EXPECT_EQ(town->text(), "");
  // The two postcodes before this one left the town blank, which is why this one can still fill
  // it. After that the town is no longer blank and 28001 does not replace it.
  cp->setText("08001");
  EXPECT_EQ(town->text(), "Barcelona");
  cp->setText("28001");
  EXPECT_EQ(town->text(), "Barcelona");  // a town already there stays
  EXPECT_TRUE(boxes.shown.empty());
}

// Answers the next file dialog: chooses a file, or cancels with an empty path.
void answerFileDialog(const QString& path, QString* title) {
  // The click that opens the dialog does not return until the dialog closes, so the answer has to
  // be scheduled before it and runs inside the dialog's own event loop. The path is copied into
  // the lambda, but title is a pointer and must stay valid until the dialog has been answered.
  QTimer::singleShot(0, [path, title] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(top);
      // Passes over other windows and over a dialog that has been created but is not yet on
      // screen.
      if (!dialog || !dialog->isVisible()) continue;
      *title = dialog->windowTitle();
      if (path.isEmpty()) {
        dialog->reject();
      } else {
        dialog->selectFile(path);
        // QFileDialog makes accept() protected while QDialog has it public, so the call goes
        // through the base type. It is virtual, so QFileDialog's own version still runs and takes
        // the selected file.
        static_cast<QDialog*>(dialog)->accept();
      }
      return;
    }
    // No dialog yet, so it tries again on the next turn of the event loop. It keeps doing so until
    // one appears, and a call must therefore be followed by a click that opens one.
    answerFileDialog(path, title);
  });
}

TEST_F(CompanyWindowTest, TheCertificateButtonsChooseAndEmptyThePath) {
  // A dialog asking for an existing file accepts no other, so the file is created first.
  folder.writeText("firma.pdf", "%PDF-1.4");
  open();
  QLineEdit* path = field("txtCertificado");
  path->setText("/home/ana/anterior.pdf");
  QString title;
  // An empty path stands for a cancelled dialog; the path already in the field must survive it.
  answerFileDialog(QString(), &title);
  button("cmdBuscar")->click();
  EXPECT_EQ(title, "Seleccionar Archivo ...");
  EXPECT_EQ(path->text(), "/home/ana/anterior.pdf");

  answerFileDialog(folder.file("firma.pdf"), &title);
  button("cmdBuscar")->click();
  EXPECT_EQ(path->text(), folder.file("firma.pdf"));

  button("cmdVaciar")->click();
  EXPECT_EQ(path->text(), "");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CompanyWindowTest, TheCompanyIdentityNumberIsRequiredAndChecked) {
  // The numbers the table relies on are what the checks say they are.
  ASSERT_TRUE(ValidarNIF("12345678Z"));
  // If one of these checks changed its mind, the table below would fail in confusing ways, so the
  // test stops here first.
  ASSERT_TRUE(ValidarCIFNIE("B12345674"));
  ASSERT_TRUE(ValidarCIFNIE("X1234567L"));
  ASSERT_FALSE(ValidarCIFNIE("B12345670"));
  ASSERT_FALSE(ValidarCIFNIE("X1234567A"));

  const QString required = "El DNI/NIF/NIE/CIF de la empresa es obligatorio";
  const QString nif = "El DNI/NIF de la empresa no es correcto, quiere continuar?";
  const QString cif = "El CIF o NIE de la empresa no es correcto, quiere continuar?";
  const QString length = "El DNI/NIF/NIE/CIF de la empresa no es correcto, quiere continuar?";
  // saved tells whether the case gets as far as writing. " -. ." has nothing left once blanks,
  // dots and hyphens are taken out and counts as missing. Eight characters in "1234567Z" and
  // eleven in "123456789ZZ" both get the length question. Where a question is answered Yes, a
  // second answer is queued for the confirmation.
  struct Case {
    QString dni;
    std::vector<int> answers;
    std::vector<QString> boxes;
    bool saved;
  } cases[] = {
      {"", {}, {required}, false},
      {" -. .", {}, {required}, false},
      {"12345678Z", {Msg::No}, {kConfirm}, false},
      {"12345678z", {Msg::Yes}, {kConfirm, kRestart}, true},
      {"b-12.345.674", {Msg::Yes}, {kConfirm, kRestart}, true},
      {"X-1234567-L", {Msg::Yes}, {kConfirm, kRestart}, true},
      {"12345678A", {Msg::No}, {nif}, false},
      {"12345678A", {Msg::Yes, Msg::Yes}, {nif, kConfirm, kRestart}, true},
      {"B12345670", {Msg::No}, {cif}, false},
      {"X1234567A", {Msg::Yes, Msg::No}, {cif, kConfirm}, false},
      {"1234567Z", {Msg::No}, {length}, false},
      {"123456789ZZ", {Msg::Yes, Msg::Yes}, {length, kConfirm, kRestart}, true},
  };
  for (const Case& c : cases) {
    // A case that saves closes ConexionPelmor, so it is opened again before the window loads for
    // the next one.
    ConexionPelmor().openSqlite(folder.recordsDatabase());
    // A marker that no case types: finding it afterwards proves that nothing was written.
    recordsExecute("UPDATE Empresa SET Dni='antes' WHERE IdEmpresa=1");
    open();
    boxes.shown.clear();
    programEnds = 0;
    field("txtDniCif")->setText(c.dni);
    for (int a : c.answers) boxes.queue(a);
    button("cmdAceptar")->click();
    EXPECT_EQ(boxTexts(), c.boxes) << c.dni.toStdString();
    EXPECT_EQ(programEnds, c.saved ? 1 : 0) << c.dni.toStdString();
    const QString stored = records("SELECT Dni FROM Empresa").front().text("Dni");
    // The number is stored in capitals but keeps its separators: "b-12.345.674" becomes
    // "B-12.345.674". The separators are left out just for the check.
    EXPECT_EQ(stored, c.saved ? c.dni.toUpper() : QString("antes")) << c.dni.toStdString();
    if (!c.saved) {
      EXPECT_EQ(field("txtDniCif")->text(), c.dni);
      EXPECT_TRUE(form().isVisible() || !form().isHidden());
    }
    // Here the first box is either the "obligatorio" refusal, with a single OK, or a question with
    // Yes and No. Both are critical and titled "Error".
    if (!c.boxes.empty() && c.boxes.front() != kConfirm && c.boxes.front() != kRestart) {
      EXPECT_EQ(boxes.shown.front().title, "Error");
      EXPECT_EQ(Msg::iconOf(boxes.shown.front().style), Msg::Critical);
      EXPECT_EQ(Msg::buttonsOf(boxes.shown.front().style),
                c.boxes.front() == required ? Msg::OkOnly : Msg::YesNo);
    }
    FormInstance<frmEmpresa>::unload();
  }
}

TEST_F(CompanyWindowTest, EveryTechnicianWithDataIsCheckedInOrder) {
  const QString name = "El nombre del técnico es obligatorio";
  const QString card =
      "El carnet del técnico es obligatorio. En el caso de no tener, introduzca el DNI otra vez";
  const QString dni = "El dni del técnico es obligatorio";
  // index counts from 0 while the messages count from 1, so a wrong number at index 1 asks about
  // "tècnic 2".
  struct Tech {
    int index;
    const char* nameText;
    const char* surnames;
    const char* carnet;
    const char* dni;
  };
  // For one technician the order is name, card, then identity number, and the first gap ends the
  // save: with surnames alone just the name is reported. A name of blanks counts as missing. A
  // lone hyphen does not count as a missing identity number but fails as one of the wrong length.
  // Technicians are taken in order, so a No at tab 2 means that the missing card of tab 3 is not
  // reached, while a Yes goes on to it.
  struct Case {
    const char* what;
    std::vector<Tech> techs;
    std::vector<int> answers;
    std::vector<QString> boxes;
  } cases[] = {
      {"only surnames", {{0, "", "Puig", "", ""}}, {}, {name}},
      {"blank name", {{2, "  ", "", "C-1", "12345678Z"}}, {}, {name}},
      {"no card", {{0, "Ana", "", "", "12345678Z"}}, {}, {card}},
      {"no dni", {{0, "Ana", "", "C-1", ""}}, {}, {dni}},
      {"valid nif and nie",
       {{0, "Ana", "", "C-1", "12345678Z"}, {4, "Pau", "", "C-5", "x1234567l"}},
       {Msg::No},
       {kConfirm}},
      {"wrong nif in tab 2, no",
       {{0, "Ana", "", "C-1", "12345678Z"},
        {1, "Joan", "", "C-2", "12345678A"},
        {2, "Marta", "", "", ""}},
       {Msg::No},
       {"El DNI/NIF del tècnic 2 no és correcte, vol continuar?"}},
      {"wrong nif in tab 2, yes, then tab 3 without card",
       {{1, "Joan", "", "C-2", "12345678A"}, {2, "Marta", "", "", ""}},
       {Msg::Yes},
       {"El DNI/NIF del tècnic 2 no és correcte, vol continuar?", card}},
      {"wrong cif in tab 4",
       {{3, "Obra SL", "", "C-4", "B12345670"}},
       {Msg::Yes, Msg::No},
       {"El CIF o NIE del tècnic 4 no és correcte, vol continuar?", kConfirm}},
      {"a lone hyphen",
       {{1, "Joan", "", "C-2", "-"}},
       {Msg::No},
       {"El DNI/NIF/NIE/CIF del tècnic 2 no és correcte, vol continuar?"}},
  };
  for (const Case& c : cases) {
    open();
    boxes.shown.clear();
    // Keeps the company's own checks quiet, so the boxes that appear come from the technicians or
    // the final confirmation.
    validCompany();
    for (const Tech& t : c.techs) fillTechnician(t.index, t.nameText, t.surnames, t.carnet, t.dni);
    // The cases that reach the confirmation answer it with No, so none of them writes a row or
    // ends the program, as checked at the end of the round.
    for (int a : c.answers) boxes.queue(a);
    button("cmdAceptar")->click();
    EXPECT_EQ(boxTexts(), c.boxes) << c.what;
    // Stops at the shorter of the two lists. A difference in length has already been reported
    // above and must not lead to reading past the end.
    for (size_t i = 0; i < boxes.shown.size() && i < c.boxes.size(); ++i) {
      const ShownBox& box = boxes.shown[i];
      if (box.text == name || box.text == card || box.text == dni) {
        EXPECT_EQ(box.title, kProgramTitle) << c.what;
        EXPECT_EQ(box.style, Msg::OkOnly | Msg::Critical) << c.what;
      } else if (box.text == kConfirm) {
        EXPECT_EQ(box.title, kProgramTitle);
        // DefaultButton2 makes the second button, No, the default, so pressing Enter does not save
        // by accident.
        EXPECT_EQ(box.style, Msg::YesNo | Msg::Information | Msg::DefaultButton2);
      } else {
        EXPECT_EQ(box.title, "Error") << c.what;
        EXPECT_EQ(box.style, Msg::YesNo | Msg::Critical) << c.what;
      }
    }
    EXPECT_EQ(programEnds, 0) << c.what;
    EXPECT_TRUE(records("SELECT * FROM Tecnicos").empty()) << c.what;
    FormInstance<frmEmpresa>::unload();
  }
}

TEST_F(CompanyWindowTest, AcceptInsertsTheMissingRowsAndEndsTheProgram) {
  // With the company row gone the save has to insert one instead of updating it.
  recordsExecute("DELETE FROM Empresa");
  open();
  // Piso, Puerta, Fax and the town are not typed. The town comes from 08001, and the others must
  // end up as empty texts.
  const std::pair<const char*, const char*> typed[] = {{"txtEmpresa", "Electricidad O'Neill"},
                                                       {"txtDniCif", "b-12.345.674"},
                                                       {"txtDireccion", "Mayor"},
                                                       {"txtNum", "5"},
                                                       {"txtCp", "08001"},
                                                       {"txtProvincia", "Barcelona"},
                                                       {"txtTelefono", "931112233"},
                                                       {"txtMovil", "600 11 22 33"},
                                                       {"txtReic", "REI'7"},
                                                       {"txtCompañia", "FECSA d'Endesa"},
                                                       {"txtEmail", "info@oneill.es"},
                                                       {"txtCertificado", "/home/ana/cert.pdf"}};
  for (const auto& [name, text] : typed)
    field(QString::fromUtf8(name))->setText(QString::fromUtf8(text));
  // Indexes 1 and 2 are filled while the first set is the one on show, so hidden sets are saved
  // too. The first set stays empty and gets no row.
  fillTechnician(1, "Joan", "", "c-2", "x1234567l");
  option("optBasica", 1)->setChecked(true);
  // No category is ticked for this technician, which must be stored as an empty text, not as NULL.
  fillTechnician(2, "Marta d'Or", "Soler", "c-3", "12345678Z");
  boxes.queue(Msg::Yes);
  button("cmdAceptar")->click();

  // One confirmation and one notice: the identity numbers pass once separators and case are
  // disregarded, so no question comes before them.
  EXPECT_EQ(boxTexts(), (std::vector<QString>{kConfirm, kRestart}));
  EXPECT_EQ(boxes.shown.back().style, Msg::OkOnly | Msg::Information);
  EXPECT_EQ(boxes.shown.back().title, kProgramTitle);
  EXPECT_EQ(programEnds, 1);
  // The databases are closed before the end.
  EXPECT_FALSE(ConexionPelmor().isOpen());
  EXPECT_FALSE(ConexionLocal().isOpen());

  const Rows company = records("SELECT * FROM Empresa");
  ASSERT_EQ(company.size(), 1u);
  const Row& e = company.front();
  ASSERT_EQ(e.columnCount(), 25);
  // The apostrophe in the company name is replaced by an acute accent, while the ones in Registro
  // and Compañia stay. DireccionCompleta joins street, number, floor and door with blanks, so
  // "Mayor", "5" and two empty parts give "Mayor 5" followed by two blanks.
  const std::pair<const char*, const char*> stored[] = {{"Nombre", "Electricidad O´Neill"},
                                                        {"Dni", "B-12.345.674"},
                                                        {"DireccionCompleta", "Mayor 5  "},
                                                        {"Calle", "Mayor"},
                                                        {"Numero", "5"},
                                                        {"Piso", ""},
                                                        {"Puerta", ""},
                                                        {"Poblacion", "Barcelona"},
                                                        {"CodigoPostal", "08001"},
                                                        {"Provincia", "Barcelona"},
                                                        {"Telefono", "931112233"},
                                                        {"Fax", ""},
                                                        {"Movil", "600 11 22 33"},
                                                        {"Registro", "REI'7"},
                                                        {"EIC", ""},
                                                        {"Compañia", "FECSA d'Endesa"},
                                                        {"Reservado1", ""},
                                                        {"Reservado5", ""},
                                                        {"Email", "info@oneill.es"},
                                                        {"Certificado", "/home/ana/cert.pdf"},
                                                        {"TextoEIC", ""}};
  EXPECT_EQ(e.whole("IdEmpresa"), 1);
  for (const auto& [column, text] : stored) {
    // Columns the user left empty must hold a text, which the comparison of texts alone would not
    // settle.
    EXPECT_FALSE(e.isNull(QString::fromUtf8(column))) << column;
    EXPECT_EQ(e.text(QString::fromUtf8(column)), QString::fromUtf8(text)) << column;
  }

  const Rows tecnicos = records("SELECT * FROM Tecnicos ORDER BY IdTecnico");
  ASSERT_EQ(tecnicos.size(), 2u);
  EXPECT_EQ(tecnicos[0].whole("IdTecnico"), 2);
  EXPECT_EQ(tecnicos[0].text("Nombre"), "Joan");
  // Empty surnames are stored as one blank, and the same blank appears in the field of the window,
  // as the last line of the test checks.
  EXPECT_EQ(tecnicos[0].text("Apellidos"), " ");
  // Identity number and card are put in capitals, "c-2" to "C-2"; the name keeps its case.
  EXPECT_EQ(tecnicos[0].text("Dni"), "X1234567L");
  EXPECT_EQ(tecnicos[0].text("Carnet"), "C-2");
  EXPECT_EQ(tecnicos[0].text("Categoria"), "B");
  // Saving a technician writes -1 to Activo.
  EXPECT_EQ(tecnicos[0].whole("Activo"), -1);
  EXPECT_EQ(tecnicos[1].whole("IdTecnico"), 3);
  EXPECT_EQ(tecnicos[1].text("Nombre"), "Marta d'Or");
  EXPECT_EQ(tecnicos[1].text("Apellidos"), "Soler");
  EXPECT_FALSE(tecnicos[1].isNull("Categoria"));
  EXPECT_EQ(tecnicos[1].text("Categoria"), "");
  EXPECT_EQ(tech("txtApellidos", 1)->text(), " ");
}

TEST_F(CompanyWindowTest, AcceptUpdatesStoredRowsAndLeavesTheOthers) {
  // The window has no fields for these two columns, so an update has to leave what they hold; a
  // new company row gets empty texts there instead.
  recordsExecute("UPDATE Empresa SET Reservado1='suyo', Reservado5='también' WHERE IdEmpresa=1");
  storeTechnician(1, "Ana", "Puig", "C-1", "12345678Z", "B");
  storeTechnician(2, "Joan", "Vidal", "C-2", "X1234567L", "B");
  open();
  validCompany();
  field("txtEmpresa")->setText("Nova SL");
  tech("txtNombre", 0)->setText("Anna");
  option("optEspecialista", 0)->setChecked(true);
  // An emptied technician is not deleted.
  fillTechnician(1, "", "", "", "");
  boxes.queue(Msg::Yes);
  button("cmdAceptar")->click();
  EXPECT_EQ(programEnds, 1);

  const Rows company = records("SELECT * FROM Empresa");
  ASSERT_EQ(company.size(), 1u);
  EXPECT_EQ(company[0].text("Nombre"), "Nova SL");
  EXPECT_EQ(company[0].text("Reservado1"), "suyo");
  EXPECT_EQ(company[0].text("Reservado5"), "también");
  const Rows tecnicos = records("SELECT * FROM Tecnicos ORDER BY IdTecnico");
  ASSERT_EQ(tecnicos.size(), 2u);
  EXPECT_EQ(tecnicos[0].text("Nombre"), "Anna");
  EXPECT_EQ(tecnicos[0].text("Categoria"), "E");
  EXPECT_EQ(tecnicos[0].whole("Activo"), -1);
  EXPECT_EQ(tecnicos[1].text("Nombre"), "Joan");
  EXPECT_EQ(tecnicos[1].whole("Activo"), 0);
}

TEST_F(CompanyWindowTest, AFailingWriteLeavesTheRecordsAsTheyWere) {
  recordsExecute("UPDATE Empresa SET Nombre='Antes' WHERE IdEmpresa=1");
  // Refuses just technician 3. The company and technician 1 are acceptable to the database, so a
  // change to them that was not undone would be found below.
  recordsExecute(
      "CREATE TRIGGER refuse_third BEFORE INSERT ON Tecnicos WHEN NEW.IdTecnico = 3 "
      "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
  open();
  validCompany();
  field("txtEmpresa")->setText("Después");
  fillTechnician(0, "Ana", "", "C-1", "12345678Z");
  // Index 2 is the technician with IdTecnico 3, the one the trigger refuses.
  fillTechnician(2, "Marta", "", "C-3", "12345678Z");
  boxes.queue(Msg::Yes);
  button("cmdAceptar")->click();

  // The first box is the confirmation, so the error is the second one and takes the place of the
  // restart notice.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].title, "Empresa");
  EXPECT_TRUE(boxes.shown[1].text.startsWith("Se ha producido el siguiente error:\n"));
  EXPECT_TRUE(boxes.shown[1].text.contains("rechazado"));
  EXPECT_EQ(programEnds, 0);
  // Unlike after a successful save the connection stays open and the window stays loaded with the
  // typed text, so the user can try again.
  EXPECT_TRUE(ConexionPelmor().isOpen());
  EXPECT_EQ(records("SELECT Nombre FROM Empresa").front().text("Nombre"), "Antes");
  EXPECT_TRUE(records("SELECT * FROM Tecnicos").empty());
  EXPECT_EQ(field("txtEmpresa")->text(), "Después");
  EXPECT_TRUE(FormInstance<frmEmpresa>::loaded());
}

TEST_F(CompanyWindowTest, CancelClosesWithoutWriting) {
  open();
  field("txtEmpresa")->setText("Cambiada");
  button("cmdCancelar")->click();
  processDeletes();
  EXPECT_FALSE(FormInstance<frmEmpresa>::loaded());
  EXPECT_TRUE(boxes.shown.empty());
  // The starting row has an empty name; "Cambiada" was typed but must not reach it, and no
  // question is asked about the lost change.
  EXPECT_EQ(records("SELECT Nombre FROM Empresa").front().text("Nombre"), "");
  EXPECT_EQ(programEnds, 0);
}

}  // namespace
