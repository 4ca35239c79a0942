/*
 * Drives the client register window through its named controls and compares the grid, the edit
 * panel, the message boxes and the rows of Clientes with the expected ones. Tests put their rows
 * in with SQL before opening the form, since loading fills the grid; later refreshes come from a
 * change of the search text or a finished action. Answers to questions are queued in boxes before
 * the click that raises them, and boxes.shown is cleared between steps so that a comparison sees
 * the texts of one step. The form lives in FormInstance, outside the fixture, so the fixture
 * unloads it at the end and the next test starts with a fresh one.
 */
#include "RecordsTestSupport.h"
#include "frame/windows/MessageBox.h"
#include "platform/FormInstance.h"
#include "records/windows/RecordsWindows.h"
#include "records/windows/frmClientes.h"
#include "support/Controls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>

namespace {

// Keeps no pointer to the form or to a control. The helpers look them up by name at the moment of
// use, so a test can unload the form and open it again without holding stale pointers.
class ClientRegisterTest : public RecordsTest {
 protected:
  // The body of a derived destructor runs before the base's, so the form is gone before
  // RecordsTest takes down what it set up. It also covers a test that a failed ASSERT ended early.
  ~ClientRegisterTest() override { FormInstance<frmClientes>::unload(); }

  // Throws instead of using ASSERT, because gtest's fatal assertions need a function that returns
  // void and this one returns a reference. The exception fails the running test.
  frmClientes& open() {
    showFrmClientes();
    frmClientes* form = FormInstance<frmClientes>::ifLoaded();
    if (!form) throw std::runtime_error("the client register did not load");
    return *form;
  }
  // Dereferences what ifLoaded() gives without a check, so open() has to come first, and so do the
  // lookups below that go through it.
  frmClientes& form() { return *FormInstance<frmClientes>::ifLoaded(); }
  QLineEdit* field(const QString& name) { return control<QLineEdit>(&form(), name); }
  QPushButton* button(const QString& name) { return control<QPushButton>(&form(), name); }
  QTableWidget* grid() { return control<QTableWidget>(&form(), "MSHFlexGrid1"); }
  QComboBox* via() { return control<QComboBox>(&form(), "cboVia"); }

  // The defaults are empty texts, not NULL. A test that wants NULL in a column passes QVariant(),
  // as the street type tests do.
  void insertClient(int id, const QVariant& titular, const QVariant& dni = "",
                    const QVariant& townText = "", const QVariant& cp = "",
                    const QVariant& via = "Calle", const QVariant& email = "") {
    // The seven bound values follow the order of the question marks: id, name, identity number,
    // town, postcode, then street type and email at the end. Address, province and telephones are
    // the same for each client inserted here, so tests can tell copied values from empty ones.
    recordsExecute(
        "INSERT INTO Clientes (IdCliente, Titular, Dni, Direccion, Numero, Piso, "
        "Puerta, Poblacion, CodigoPostal, Provincia, Telefono, Fax, Movil, Via, Email) "
        "VALUES (?, ?, ?, 'Mayor', '5', '2', 'B', ?, ?, 'BARCELONA', '931112233', "
        "'931112234', '600111222', ?, ?)",
        {id, titular, dni, townText, cp, via, email});
  }

  // The numbers in the grid's "Id" column, without the header and the last "0" row.
  std::vector<QString> listedIds() {
    std::vector<QString> ids;
    // An empty result still has two rows, the header and the last one: with rowCount() 2 the test
    // 1 + 1 < 2 fails and the list comes back empty. A missing cell gives an empty text, which
    // shows up as a wrong number instead of a crash.
    for (int r = 1; r + 1 < grid()->rowCount(); ++r)
      ids.push_back(grid()->item(r, 0) ? grid()->item(r, 0)->text() : QString());
    return ids;
  }
  // Unlike listedIds() this also looks at the last row, so "0" can be found too. The result is a
  // grid row, where 1 is the first client, or -1 when the number is not there.
  int rowOf(const QString& id) {
    for (int r = 1; r < grid()->rowCount(); ++r)
      if (grid()->item(r, 0) && grid()->item(r, 0)->text() == id) return r;
    return -1;
  }
  // A mouse click on a row of the grid.
  void clickRow(int row) {
    QTableWidgetItem* item = grid()->item(row, 0);
    // A row of -1, which rowOf() gives for an unknown number, has no item and stops here. The
    // fatal assertion leaves just this helper; the calling test records the failure and runs on.
    ASSERT_NE(item, nullptr);
    // visualItemRect() answers in viewport coordinates, so a row scrolled out of sight would put
    // the click outside the viewport. The scrolling has to come before the rectangle is asked for.
    grid()->scrollToItem(item);
    const QPoint at = grid()->visualItemRect(item).center();
    QWidget* viewport = grid()->viewport();
    // Item views get their mouse events through the viewport, so both events go there and not to
    // the grid. The last button argument is the state after the event: left held for the press,
    // none for the release.
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns after the handlers have run, so the selection can be checked on the line
    // after a click without running an event loop.
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
  }
  void select(const QString& id) { clickRow(rowOf(id)); }

  // Answers for cmdModificar and checks that copy and delete agree with it, so one call vouches
  // for the three buttons moving together.
  bool actionsEnabled() {
    const bool on = button("cmdModificar")->isEnabled();
    EXPECT_EQ(button("cmdCopiar")->isEnabled(), on);
    EXPECT_EQ(button("cmdEliminar")->isEnabled(), on);
    return on;
  }
  bool panelShown() {
    // txtTitular is taken as the measure and the other controls are held against it, so a panel
    // shown in part fails whichever answer the caller expects. isVisibleTo() asks whether a
    // control would show if the form did, which works even when the form itself is not on screen.
    const bool shown = field("txtTitular")->isVisibleTo(&form());
    for (const char* name :
         {"lbTitulo", "Label5", "Label1", "Label4", "Label17", "Label13", "Label8", "Label2",
          "Label12", "Label6", "Label11", "Label7", "Label14", "Label15"})
      EXPECT_EQ(control<QLabel>(&form(), name)->isVisibleTo(&form()), shown) << name;
    for (const char* name :
         {"txtDniCif", "txtEmail", "txtDireccion", "txtNumero", "txtPiso", "txtPuerta", "txtCp",
          "txtPoblacion", "txtProvincia", "txtTelefono", "txtFax", "txtMovil"})
      EXPECT_EQ(field(name)->isVisibleTo(&form()), shown) << name;
    EXPECT_EQ(via()->isVisibleTo(&form()), shown);
    EXPECT_EQ(button("cmdAceptar")->isVisibleTo(&form()), shown);
    EXPECT_EQ(button("cmdDescartar")->isVisibleTo(&form()), shown);
    // The browsing controls go the opposite way: with the panel open the grid and the add button
    // are disabled and cmdCancelar is hidden, which leaves accept and discard as the ways on.
    EXPECT_EQ(button("cmdCancelar")->isVisibleTo(&form()), !shown);
    EXPECT_EQ(grid()->isEnabled(), !shown);
    EXPECT_EQ(button("cmdAñadir")->isEnabled(), !shown);
    // The field that carries the selected number stays hidden in both states; tests read it to
    // learn what is selected.
    EXPECT_FALSE(field("txtIdCliente")->isVisibleTo(&form()));
    return shown;
  }
  Row storedClient(int id) {
    const Rows rows = records("SELECT * FROM Clientes WHERE IdCliente = ?", {id});
    // Demands exactly one row, so a number given twice fails here just as a missing client does.
    if (rows.size() != 1) throw std::runtime_error("no single stored client");
    return rows.front();
  }
};

TEST_F(ClientRegisterTest, LoadListsEveryClientInTheGrid) {
  insertClient(1, "MUÑOZ GARCÍA, JOSÉ", "12345678Z", "BARCELONA", "08001");
  // A row that another program wrote with empty columns.
  recordsExecute("INSERT INTO Clientes (IdCliente, Titular) VALUES (2, 'SOLO NOMBRE')");
  // This row has neither name nor identity number, unlike row 2, which has a name and must still
  // be listed.
  recordsExecute("INSERT INTO Clientes (IdCliente) VALUES (3)");
  open();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(form().windowTitle(), "Clientes");
  EXPECT_EQ(form().windowFlags() & Qt::WindowCloseButtonHint, 0);

  ASSERT_EQ(grid()->columnCount(), 9);
  const char* titles[] = {"Id",   "Dni",    "Titular",   "Dirección", "Nº",
                          "Piso", "Puerta", "Población", "Teléfono"};
  // The titles are ordinary cells of row 0, so they count in rowCount() and the clients begin at
  // row 1.
  for (int c = 0; c < 9; ++c) {
    EXPECT_EQ(grid()->item(0, c)->text(), QString::fromUtf8(titles[c]));
    EXPECT_TRUE(grid()->item(0, c)->font().bold());
  }
  // A client without a name or an identity number is not listed.
  EXPECT_EQ(listedIds(), (std::vector<QString>{"1", "2"}));
  EXPECT_EQ(grid()->item(1, 2)->text(), "MUÑOZ GARCÍA, JOSÉ");
  EXPECT_EQ(grid()->item(1, 7)->text(), "BARCELONA");
  EXPECT_EQ(grid()->item(2, 1)->text(), "");
  // Two clients are listed, in rows 1 and 2, which puts the extra "0" row at 3.
  EXPECT_EQ(grid()->item(3, 0)->text(), "0");
  // 2940 / 15 makes 196 pixels for the name column.
  EXPECT_EQ(grid()->columnWidth(2), 2940 / 15);

  // ModoModificar is also the mode at rest, with no panel open and nothing selected. The mode
  // alone therefore does not tell that a client is being edited.
  EXPECT_EQ(form().clientMode(), frmClientes::ModoModificar);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(actionsEnabled());
  EXPECT_TRUE(field("txtBusqueda")->isEnabled());
}

TEST_F(ClientRegisterTest, SearchMatchesTypedTextLiterallyWithoutRegardToCase) {
  insertClient(1, "MUÑOZ GARCÍA, JOSÉ", "12345678Z");
  insertClient(2, "100% RENOVABLES SL", "B12345674");
  insertClient(3, "CASA_NOVA SL", "");
  insertClient(4, "CASANOVA", "");
  insertClient(5, "O'NEILL ELECTRIC", "X1234567L");
  insertClient(6, "ÀNGELS BOSCH", "");
  open();
  // The text may stand anywhere in the name or the identity number: "x1234" finds client 5 by its
  // number. Case is ignored for accented letters too, but accents count, so "GARCIA" does not find
  // "GARCÍA". The signs % and _ are wildcards in SQL LIKE and must lose that meaning here: "%" as
  // a wildcard would list all six clients, and "casa_" would bring CASANOVA along with CASA_NOVA.
  struct Case {
    const char* typed;
    std::vector<QString> ids;
  } cases[] = {
      {"", {"1", "2", "3", "4", "5", "6"}},
      {"muñoz", {"1"}},
      {"García, josé", {"1"}},
      {"GARCIA", {}},
      {"àngels", {"6"}},
      {"%", {"2"}},
      {"100%", {"2"}},
      {"_", {"3"}},
      {"casa_", {"3"}},
      {"o'neill", {"5"}},
      {"'", {"5"}},
      {"\"", {}},
      {"x1234", {"5"}},
      {"b123", {"2"}},
      {"zzz", {}},
  };
  for (const Case& c : cases) {
    field("txtBusqueda")->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(listedIds(), c.ids) << c.typed;
    // The "0" row closes the grid even when no client matches, as for "zzz".
    EXPECT_EQ(grid()->item(grid()->rowCount() - 1, 0)->text(), "0") << c.typed;
  }
  EXPECT_TRUE(boxes.shown.empty());

  // A change of the search text drops the selection.
  field("txtBusqueda")->setText("");
  // The cleared search has just brought back the full list; after "zzz" there was no row of client
  // 4 to click.
  select("4");
  EXPECT_TRUE(actionsEnabled());
  EXPECT_EQ(field("txtIdCliente")->text(), "4");
  EXPECT_EQ(field("txtTitular")->text(), "CASANOVA");
  // CASANOVA contains a "c" and stays in the list, so the selection goes because the text changed
  // and not because its row vanished.
  field("txtBusqueda")->setText("c");
  EXPECT_FALSE(actionsEnabled());
  EXPECT_EQ(field("txtIdCliente")->text(), "");
}

TEST_F(ClientRegisterTest, AddStoresTheNextNumberAndTheFieldsAsTheRulesSay) {
  open();
  // The new number is the highest stored one plus one: 1 in an empty table, 8 after 1 and 7. The
  // gap from 2 to 6 is not filled.
  struct Case {
    std::vector<int> existing;
    int expected;
  } cases[] = {{{}, 1}, {{1, 7}, 8}};
  for (const Case& c : cases) {
    recordsExecute("DELETE FROM Clientes");
    for (int id : c.existing) insertClient(id, QStringLiteral("CLIENTE %1").arg(id));
    // The rows were changed by SQL without the form knowing. QLineEdit reports a change just when
    // the text differs, so a number is typed and taken away again to make the list read the table
    // anew.
    field("txtBusqueda")->setText(QString::number(c.expected));  // any refresh
    field("txtBusqueda")->setText("");
    boxes.shown.clear();

    button("cmdAñadir")->click();
    EXPECT_EQ(form().clientMode(), frmClientes::ModoAnadir);
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(actionsEnabled());
    EXPECT_FALSE(field("txtBusqueda")->isEnabled());
    // DatosProyecto lives outside the form; its client number stands at -1 once an addition has
    // begun.
    EXPECT_EQ(DatosProyecto.idcliente, -1);

    // The values carry outer blanks, apostrophes, dots, a hyphen and accented letters on purpose.
    // An apostrophe pasted raw into an SQL text would end the string, and the accented letters
    // show that capitals are not limited to plain ASCII.
    field("txtTitular")->setText("  Ángel d'Ors i Muñoz ");
    field("txtDniCif")->setText(" 12.345.678-z ");
    field("txtDireccion")->setText(" Sant Joan d'Horta ");
    field("txtNumero")->setText("5 bis");
    field("txtPoblacion")->setText("l'Hospitalet");
    field("txtCp")->setText("08901");
    field("txtProvincia")->setText("Barcelona");
    field("txtEmail")->setText("  angel@example.com ");
    button("cmdAceptar")->click();

    EXPECT_EQ(boxTexts(), std::vector<QString>{"Cliente Añadido"});
    EXPECT_EQ(boxes.shown.back().title, "Clientes");
    EXPECT_EQ(boxes.shown.back().style, Msg::OkOnly | Msg::Information);
    const Row row = storedClient(c.expected);
    // The fields follow different rules. Name, town and province are put in capitals, and the name
    // keeps its outer blanks. The identity number loses blanks, dots and hyphens and gets
    // capitals, so " 12.345.678-z " becomes "12345678Z". Street and number stay as typed, and the
    // email is trimmed but keeps its case.
    EXPECT_EQ(row.text("Titular"), "  ÁNGEL D'ORS I MUÑOZ ");
    EXPECT_EQ(row.text("Dni"), "12345678Z");
    EXPECT_EQ(row.text("Direccion"), " Sant Joan d'Horta ");
    EXPECT_EQ(row.text("Numero"), "5 bis");
    EXPECT_EQ(row.text("Poblacion"), "L'HOSPITALET");
    EXPECT_EQ(row.text("CodigoPostal"), "08901");
    EXPECT_EQ(row.text("Provincia"), "BARCELONA");
    EXPECT_EQ(row.text("Email"), "angel@example.com");
    // Fields left untouched must arrive as empty texts. isNull() is asked as well, because
    // comparing the text alone might not tell an empty text from NULL.
    for (const char* column : {"Piso", "Puerta", "Telefono", "Fax", "Movil"}) {
      EXPECT_FALSE(row.isNull(column)) << column;
      EXPECT_EQ(row.text(column), "") << column;
    }

    // Back to browsing: refreshed, nothing selected, panel emptied.
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(actionsEnabled());
    EXPECT_EQ(form().clientMode(), frmClientes::ModoModificar);
    // The new client is listed without another search, so the save itself refreshed the grid.
    EXPECT_NE(rowOf(QString::number(c.expected)), -1);
    EXPECT_EQ(field("txtTitular")->text(), "");
    EXPECT_EQ(field("txtIdCliente")->text(), "");
  }
}

TEST_F(ClientRegisterTest, TheSaveAsksAboutIdentityNumbersThatFailTheirCheck) {
  const QString nif = "El DNI/NIF no és correcte, vol continuar?";
  const QString cif = "El CIF o NIE no és correcte, vol continuar?";
  const QString length = "El DNI/NIF/NIE/CIF no és correcte, vol continuar?";
  // The member boxes lists the expected texts in order and shares its name with the fixture's
  // recorder, so c.boxes and boxes in the loop are different things. The question depends on the
  // cleaned number: nine characters led by a digit get the nif text, nine led by a letter the cif
  // text, and another length, zero included, the length text. "x-1234567-l" cleans to nine
  // characters and passes.
  struct Case {
    QString typed;
    std::vector<int> answers;
    std::vector<QString> boxes;
    QString stored;  // empty: nothing stored
  } cases[] = {
      {"12345678Z", {}, {"Cliente Añadido"}, "12345678Z"},
      {"x-1234567-l", {}, {"Cliente Añadido"}, "X1234567L"},
      {"B 1234 5674", {}, {"Cliente Añadido"}, "B12345674"},
      {"12345678A", {Msg::No}, {nif}, ""},
      {"12345678a", {Msg::Yes}, {nif, "Cliente Añadido"}, "12345678A"},
      {"B12345670", {Msg::No}, {cif}, ""},
      {"X1234567A", {Msg::Yes}, {cif, "Cliente Añadido"}, "X1234567A"},
      {"1234", {Msg::No}, {length}, ""},
      {"", {Msg::No}, {length}, ""},
  };
  open();
  for (const Case& c : cases) {
    recordsExecute("DELETE FROM Clientes");
    boxes.shown.clear();
    button("cmdAñadir")->click();
    field("txtTitular")->setText("CLIENTE");
    field("txtDniCif")->setText(c.typed);
    // The click runs the save with its questions to the end before returning, so the answers must
    // be waiting beforehand.
    for (int a : c.answers) boxes.queue(a);
    button("cmdAceptar")->click();
    EXPECT_EQ(boxTexts(), c.boxes) << c.typed.toStdString();
    // A case that does not start with the success box starts with a question, whose title and
    // buttons are checked here.
    if (c.boxes.front() != "Cliente Añadido") {
      EXPECT_EQ(boxes.shown.front().title, "Error");
      EXPECT_EQ(boxes.shown.front().style, Msg::YesNo | Msg::Critical);
    }
    const Rows rows = records("SELECT Dni FROM Clientes");
    if (c.stored.isEmpty()) {
      EXPECT_TRUE(rows.empty()) << c.typed.toStdString();
      // The panel stays open as it was.
      EXPECT_TRUE(panelShown());
      // The field still holds the text as typed, not its cleaned form.
      EXPECT_EQ(field("txtDniCif")->text(), c.typed);
      // While the panel is open cmdAñadir is disabled, and click() on a disabled button does
      // nothing. Without the discard the next case could not begin its addition.
      button("cmdDescartar")->click();
    } else {
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].text("Dni"), c.stored) << c.typed.toStdString();
    }
  }
  // An empty identity number answered Yes stores an empty text.
  recordsExecute("DELETE FROM Clientes");
  // The table was just emptied, so the new client gets number 1, which is the one read back below.
  button("cmdAñadir")->click();
  field("txtTitular")->setText("SIN DNI");
  boxes.queue(Msg::Yes);
  button("cmdAceptar")->click();
  EXPECT_EQ(storedClient(1).text("Dni"), "");
  EXPECT_FALSE(storedClient(1).isNull("Dni"));
}

TEST_F(ClientRegisterTest, AnEmptyNameIsRefusedButABlankOneIsNot) {
  open();
  button("cmdAñadir")->click();
  // A valid identity number keeps its question out of the way; the one box expected is the one
  // about the name.
  field("txtDniCif")->setText("12345678Z");
  button("cmdAceptar")->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "El Titular no puede estar vacio");
  EXPECT_EQ(boxes.shown[0].title, "Clientes");
  EXPECT_EQ(boxes.shown[0].style, Msg::OkOnly | Msg::Critical);
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(records("SELECT * FROM Clientes").empty());

  // The refusal left the panel open, so the same addition goes on without another click on
  // cmdAñadir. Three blanks pass as a name and are stored untrimmed.
  field("txtTitular")->setText("   ");
  button("cmdAceptar")->click();
  EXPECT_EQ(boxes.shown.back().text, "Cliente Añadido");
  EXPECT_EQ(storedClient(1).text("Titular"), "   ");
}

TEST_F(ClientRegisterTest, ModifyShowsTheStoredClientAndUpdatesIt) {
  // A bystander: its name is checked at the end to show that the update touched just the chosen
  // client.
  insertClient(1, "OTRO", "87654321X");
  insertClient(4, "VIDAL, JOAN", "12345678Z", "", "08001", " Avenida ", "joan@example.com");
  recordsExecute("UPDATE Clientes SET Fax = NULL WHERE IdCliente = 4");
  open();

  // With nothing selected the button is disabled and a click would do nothing. Enabling it by hand
  // reaches the check inside the handler itself.
  button("cmdModificar")->setEnabled(true);
  button("cmdModificar")->click();
  EXPECT_EQ(boxTexts(), std::vector<QString>{"No ha seleccionado ningún Cliente"});
  EXPECT_EQ(boxes.shown[0].title, "Clientes");
  EXPECT_EQ(boxes.shown[0].style, Msg::OkOnly | Msg::Critical);
  boxes.shown.clear();

  select("4");
  button("cmdModificar")->click();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(actionsEnabled());
  EXPECT_FALSE(field("txtBusqueda")->isEnabled());
  EXPECT_EQ(field("txtIdCliente")->text(), "4");
  EXPECT_EQ(field("txtTitular")->text(), "VIDAL, JOAN");
  EXPECT_EQ(field("txtDniCif")->text(), "12345678Z");
  // The NULL fax is shown as an empty text, and it reads as empty after the save as well.
  EXPECT_EQ(field("txtFax")->text(), "");
  EXPECT_EQ(field("txtEmail")->text(), "joan@example.com");
  // The stored town was empty: the postcode brings it.
  EXPECT_EQ(field("txtPoblacion")->text(), "Barcelona");
  EXPECT_EQ(field("txtCp")->text(), "08001");

  field("txtTelefono")->setText("977000000");
  field("txtTitular")->setText("Vidal, Joan Maria");
  button("cmdAceptar")->click();
  EXPECT_EQ(boxTexts(), std::vector<QString>{"Cliente Actualitzado"});
  EXPECT_EQ(boxes.shown[0].title, "Clientes");
  const Row row = storedClient(4);
  EXPECT_EQ(row.text("Titular"), "VIDAL, JOAN MARIA");
  EXPECT_EQ(row.text("Telefono"), "977000000");
  // The town filled in as "Barcelona" goes through the same capitals rule as a typed one.
  EXPECT_EQ(row.text("Poblacion"), "BARCELONA");
  EXPECT_EQ(row.text("Fax"), "");
  EXPECT_EQ(storedClient(1).text("Titular"), "OTRO");
  // Still two rows: the save updated client 4 and did not add another.
  EXPECT_EQ(records("SELECT * FROM Clientes").size(), 2u);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(actionsEnabled());
}

TEST_F(ClientRegisterTest, CopySavesTheSelectedClientUnderTheNextNumber) {
  insertClient(3, "VIDAL, JOAN", "12345678Z", "SABADELL", "08201", "Plaza", "joan@example.com");
  // The highest number here is 9, so the copies become 10 and 11 whichever client is copied.
  insertClient(9, "SIN VIA", "12345678Z", "", "08001", QVariant());
  open();

  button("cmdCopiar")->setEnabled(true);
  button("cmdCopiar")->click();
  // The copy has its own wording and title, "Clients", different from those of modify and delete;
  // the texts are compared letter by letter.
  EXPECT_EQ(boxTexts(), std::vector<QString>{"No ha seleccionat cap Client"});
  EXPECT_EQ(boxes.shown[0].title, "Clients");
  EXPECT_EQ(boxes.shown[0].style, Msg::OkOnly | Msg::Critical);
  boxes.shown.clear();

  select("3");
  button("cmdCopiar")->click();
  EXPECT_EQ(boxTexts(), std::vector<QString>{"Cliente Añadido"});
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(actionsEnabled());
  const Row copy = storedClient(10);
  // Both rows are read after the copy, so the comparison would also notice if copying had altered
  // the original.
  const Row original = storedClient(3);
  for (const char* column : {"Titular", "Dni", "Direccion", "Numero", "Piso", "Puerta", "Poblacion",
                             "CodigoPostal", "Provincia", "Telefono", "Fax", "Movil"})
    EXPECT_EQ(copy.text(column), original.text(column)) << column;
  // The email is the exception: client 3 has one and its copy has none, which is why Email is
  // missing from the columns compared above.
  EXPECT_EQ(copy.text("Email"), "");

  // Without a stored street type the copy takes "Calle"; an empty stored
  // town comes from the postcode.
  boxes.shown.clear();
  select("9");
  button("cmdCopiar")->click();
  const Row second = storedClient(11);
  EXPECT_EQ(second.text("Titular"), "SIN VIA");
  EXPECT_EQ(second.text("Poblacion"), "BARCELONA");
  EXPECT_EQ(records("SELECT * FROM Clientes").size(), 4u);
}

TEST_F(ClientRegisterTest, CopyAsksTheIdentityQuestionOfAnAddition) {
  // In a Spanish DNI the letter follows from the number modulo 23: 12345678 leaves 14, which gives
  // Z. The A stored here therefore fails the check and raises the question.
  insertClient(3, "VIDAL, JOAN", "12345678A");
  open();
  select("3");
  boxes.queue(Msg::No);
  button("cmdCopiar")->click();
  EXPECT_EQ(boxTexts(), std::vector<QString>{"El DNI/NIF no és correcte, vol continuar?"});
  EXPECT_EQ(records("SELECT * FROM Clientes").size(), 1u);
  // A copy does not open the panel, so a refusal leaves the window browsing with nothing added.
  EXPECT_FALSE(panelShown());
}

TEST_F(ClientRegisterTest, DeleteAsksAndRemovesTheSelectedClient) {
  insertClient(2, "Muñoz, Ana", "12345678Z");
  insertClient(5, "OTRO", "87654321X");
  open();

  button("cmdEliminar")->setEnabled(true);
  button("cmdEliminar")->click();
  EXPECT_EQ(boxTexts(), std::vector<QString>{"No ha seleccionado ningún Cliente"});
  EXPECT_EQ(boxes.shown[0].title, "Clientes");
  boxes.shown.clear();

  // The question shows the name in capitals although "Muñoz, Ana" is stored in mixed case, with
  // two blanks on either side of it.
  const QString question = "Atención, el Cliente  MUÑOZ, ANA  se eliminará. ¿Continuar?";
  select("2");
  boxes.queue(Msg::No);
  button("cmdEliminar")->click();
  EXPECT_EQ(boxTexts(), std::vector<QString>{question});
  EXPECT_EQ(boxes.shown[0].title, kProgramTitle);
  EXPECT_EQ(boxes.shown[0].style, Msg::YesNo | Msg::Question);
  EXPECT_EQ(records("SELECT * FROM Clientes").size(), 2u);
  // After a No the buttons are off, yet the hidden number is still 2 and the mode still
  // ModoEliminar. Neither of these two shows that a row can be acted on; the buttons do. This is
  // why the client is selected again before the second try.
  EXPECT_FALSE(actionsEnabled());
  EXPECT_EQ(field("txtIdCliente")->text(), "2");
  EXPECT_EQ(form().clientMode(), frmClientes::ModoEliminar);
  boxes.shown.clear();

  select("2");
  boxes.queue(Msg::Yes);
  button("cmdEliminar")->click();
  EXPECT_EQ(boxTexts(), (std::vector<QString>{question, "Cliente Eliminado"}));
  EXPECT_EQ(boxes.shown[1].title, "Clientes");
  EXPECT_EQ(boxes.shown[1].style, Msg::OkOnly | Msg::Information);
  const Rows left = records("SELECT IdCliente FROM Clientes");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].whole("IdCliente"), 5);
  // The grid has dropped the deleted client without a new search.
  EXPECT_EQ(listedIds(), std::vector<QString>{"5"});
}

TEST_F(ClientRegisterTest, TheLastRowSelectsNumberZero) {
  insertClient(1, "UNO", "12345678Z");
  open();
  // The extra row can be clicked like a client and puts 0 in the hidden number. That is not the
  // same as no selection, so the "no ha seleccionado" messages do not appear below.
  clickRow(grid()->rowCount() - 1);
  EXPECT_EQ(field("txtIdCliente")->text(), "0");
  // There is no client 0 to show, so modify neither opens the panel nor raises a box.
  button("cmdModificar")->click();
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(boxes.shown.empty());

  // The row is clicked again before each action, so no step leans on the selection or the buttons
  // that the one before it left behind.
  clickRow(grid()->rowCount() - 1);
  button("cmdCopiar")->click();
  // Number 0 brings no name, and the copy stops at the same check for an empty name as an
  // addition.
  EXPECT_EQ(boxTexts(), std::vector<QString>{"El Titular no puede estar vacio"});
  boxes.shown.clear();

  clickRow(grid()->rowCount() - 1);
  boxes.queue(Msg::Yes);
  button("cmdEliminar")->click();
  // With an empty name the two blanks on either side meet, four in a row. The delete reports
  // success although it finds no row, and the one stored client remains.
  EXPECT_EQ(boxTexts(), (std::vector<QString>{"Atención, el Cliente    se eliminará. ¿Continuar?",
                                              "Cliente Eliminado"}));
  EXPECT_EQ(records("SELECT * FROM Clientes").size(), 1u);
}

// A row drawn selected always has its client selected and the three actions
// enabled, however it became selected; with the actions off no row is drawn
// selected (after an addition, a discard, a cancelled delete, a search).
TEST_F(ClientRegisterTest, ARowDrawnSelectedAlwaysEnablesTheActions) {
  insertClient(1, "PRIMERO");
  insertClient(2, "SEGUNDO");
  open();
  // Asks the grid's selection model, that is, what is drawn as selected, independently of the
  // form's own idea of the selection.
  const auto selectedRows = [&] { return grid()->selectionModel()->selectedRows().size(); };
  // Compares both directions at once: a drawn row with the buttons off fails, and so do enabled
  // buttons without a drawn row. The trace puts the name of the step into the failure message.
  const auto agree = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(selectedRows() > 0, actionsEnabled());
    if (selectedRows() > 0) {
      const int row = grid()->selectionModel()->selectedRows().front().row();
      EXPECT_EQ(field("txtIdCliente")->text(), grid()->item(row, 0)->text());
    }
  };
  agree("load");

  button("cmdAñadir")->click();
  field("txtTitular")->setText("TERCERO");
  field("txtDniCif")->setText("12345678Z");
  button("cmdAceptar")->click();
  ASSERT_EQ(boxTexts(), std::vector<QString>{"Cliente Añadido"});
  agree("Cliente Añadido");

  // The keyboard selects the row under the current one.
  grid()->setFocus();
  // Selects a row from code, without a mouse event, so the form has to follow the selection itself
  // and not just clicks.
  grid()->setCurrentCell(rowOf("1"), 0);
  EXPECT_TRUE(actionsEnabled());
  EXPECT_EQ(field("txtIdCliente")->text(), "1");
  // Client 2 stands in the row below client 1, so one step down must load its number and name into
  // the fields.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(grid(), &down);
  agree("key down");
  EXPECT_EQ(field("txtIdCliente")->text(), "2");
  EXPECT_EQ(field("txtTitular")->text(), "SEGUNDO");

  boxes.queue(Msg::No);
  button("cmdEliminar")->click();
  agree("cancelled delete");

  select("1");
  agree("click");
  button("cmdModificar")->click();
  button("cmdDescartar")->click();
  agree("discard");

  select("2");
  // "SEG" keeps the selected client SEGUNDO in the list, so a row left drawn as selected would
  // show up here.
  field("txtBusqueda")->setText("SEG");
  agree("search");
}

// A name longer than its column shows on one line, cut with an ellipsis,
// and whole in a tip; a name that fits shows no tip.
TEST_F(ClientRegisterTest, ALongNameIsCutOnOneLineAndShownWholeInATip) {
  const QString longName = QStringLiteral(
      "COMUNIDAD DE PROPIETARIOS DEL EDIFICIO DE LA AVENIDA DE LA CONSTITUCION NUMERO CIENTO");
  insertClient(1, longName);
  insertClient(2, "CORTO");
  open();
  // The tip depends on how much room the cell really has, so the form is shown and its pending
  // layout events are run before cells are measured.
  form().show();
  QCoreApplication::processEvents();
  const int cut = rowOf("1");
  const int whole = rowOf("2");
  QTableWidgetItem* item = grid()->item(cut, 2);
  ASSERT_NE(item, nullptr);
  // The cell keeps the full text; the shortening is a matter of drawing.
  EXPECT_EQ(item->text(), longName);
  // One line, cut at its end.
  EXPECT_FALSE(grid()->wordWrap());
  EXPECT_EQ(grid()->textElideMode(), Qt::ElideRight);

  // Sends the tool tip event straight to the viewport instead of waiting for a resting mouse. The
  // old tip is hidden first, so that a visible one belongs to the cell asked about.
  const auto tipAt = [&](int row) {
    QToolTip::hideText();
    const QRect place = grid()->visualItemRect(grid()->item(row, 2));
    QHelpEvent help(QEvent::ToolTip, place.center(),
                    grid()->viewport()->mapToGlobal(place.center()));
    QCoreApplication::sendEvent(grid()->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // (A tip fades out after a while: the name that fits is asked first.)
  EXPECT_EQ(tipAt(whole), QString());
  EXPECT_EQ(tipAt(cut), longName);
  QToolTip::hideText();
}

TEST_F(ClientRegisterTest, ThePostcodeFillsTheTownOnlyFromOneRowAndOnlyWhenBlank) {
  // 08201 gets two towns and so is ambiguous; 25999 gets one, with blanks around it that must be
  // trimmed before it is shown.
  recordsExecute(
      "INSERT INTO Poblaciones (IdCodigoPostal, Nombre) VALUES ('08201', "
      "'Sabadell'), ('08201', 'Sabadell Nord'), ('25999', '  Vilanova  ')");
  open();
  button("cmdAñadir")->click();
  QLineEdit* cp = field("txtCp");
  QLineEdit* town = field("txtPoblacion");
  // The incomplete "0800" matches nothing and changes nothing, a town of one blank counts as
  // blank, and "Terrassa" stays although 08001 belongs to Barcelona.
  struct Case {
    const char* townBefore;
    const char* postcode;
    const char* townAfter;
  } cases[] = {{"", "08201", ""},
               {"", "0800", ""},
               {"", "25999", "Vilanova"},
               {" ", "08001", "Barcelona"},
               {"Terrassa", "08001", "Terrassa"}};
  for (const Case& c : cases) {
    // The last two cases both use 08001. Without emptying the field first, setting the same text
    // again would be no change and the lookup would not run.
    cp->setText("");
    town->setText(QString::fromUtf8(c.townBefore));
    cp->setText(c.postcode);
    EXPECT_EQ(town->text(), QString::fromUtf8(c.townAfter)) << c.postcode;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ClientRegisterTest, DiscardClosesThePanelWithoutSaving) {
  insertClient(1, "UNO", "12345678Z");
  open();
  select("1");
  button("cmdModificar")->click();
  field("txtTitular")->setText("CAMBIADO");
  button("cmdDescartar")->click();
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(actionsEnabled());
  EXPECT_EQ(field("txtTitular")->text(), "");
  EXPECT_EQ(form().clientMode(), frmClientes::ModoModificar);
  EXPECT_EQ(storedClient(1).text("Titular"), "UNO");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ClientRegisterTest, AFailedSaveStoresNothingAndKeepsThePanel) {
  // setup brings about the failure and inText is a piece of the error expected in the box. In the
  // second case the highest number is 32767, the top of a signed 16-bit range, so the next one,
  // 32768, does not fit.
  struct Case {
    const char* what;
    const char* setup;
    const char* inText;
  } cases[] = {
      {"refused insert",
       "CREATE TRIGGER refuse_client BEFORE INSERT ON Clientes BEGIN SELECT RAISE(ABORT, "
       "'rechazado'); END",
       "rechazado"},
      {"numbers used up", "INSERT INTO Clientes (IdCliente, Titular) VALUES (32767, 'ULTIMO')",
       "6, "},
  };
  for (const Case& c : cases) {
    // The trigger outlives its case. The second setup is itself an insert into Clientes and would
    // be refused if the trigger were still there.
    recordsExecute("DROP TRIGGER IF EXISTS refuse_client");
    recordsExecute("DELETE FROM Clientes");
    recordsExecute(c.setup);
    open();
    boxes.shown.clear();
    button("cmdAñadir")->click();
    field("txtTitular")->setText("NUEVO");
    field("txtDniCif")->setText("12345678Z");
    button("cmdAceptar")->click();
    ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
    EXPECT_EQ(boxes.shown[0].title, "Clientes");
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Se ha producido el siguiente error:\n")) << c.what;
    EXPECT_TRUE(boxes.shown[0].text.contains(c.inText)) << c.what;
    EXPECT_TRUE(records("SELECT * FROM Clientes WHERE Titular = 'NUEVO'").empty()) << c.what;
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(field("txtTitular")->text(), "NUEVO");
    // The failed save leaves the panel open, so the form is unloaded and the next round loads a
    // new one in the browsing state.
    FormInstance<frmClientes>::unload();
  }
}

TEST_F(ClientRegisterTest, TheStreetTypeListFollowsTheStoredName) {
  // Stored in lower case with outer blanks, this must still be matched to the entry "Plaza".
  insertClient(1, "PLAZA MINUSCULA", "12345678Z", "", "", " plaza ");
  insertClient(2, "SIN TIPO", "12345678Z", "", "", "Xyz");
  insertClient(3, "NULO", "12345678Z", "", "", QVariant());
  insertClient(4, "DESCONOCIDO", "12345678Z", "", "", "Xyz");
  open();
  ASSERT_GT(via()->count(), 10);
  // The first entry is remembered instead of being written out, since it is what an unknown type
  // such as "Xyz" falls back to.
  const QString first = via()->itemText(0);
  // Load and every clear show "Carrer".
  EXPECT_EQ(via()->currentText(), "Carrer");

  // Modify: the entry of the stored name, the first entry when there is none.
  struct Modify {
    const char* id;
    QString shown;
  } modifies[] = {{"1", "Plaza"}, {"2", first}, {"3", "Calle"}};
  for (const Modify& m : modifies) {
    select(m.id);
    button("cmdModificar")->click();
    EXPECT_EQ(via()->currentText(), m.shown) << m.id;
    button("cmdDescartar")->click();
    EXPECT_EQ(via()->currentText(), "Carrer");
  }
  // Saving without touching the list replaces the stored "Xyz" by the first entry. That changes
  // client 2 for good, so client 4 keeps an unknown type for the copies below.
  select("2");
  button("cmdModificar")->click();
  button("cmdAceptar")->click();
  EXPECT_EQ(storedClient(2).text("Via"), first);

  // Copy: the stored name when Vias holds exactly one row of it, else "Calle".
  struct Copy {
    const char* id;
    int copyId;
    const char* stored;
  } copies[] = {{"1", 5, "Plaza"}, {"4", 6, "Calle"}, {"3", 7, "Calle"}};
  for (const Copy& c : copies) {
    select(c.id);
    button("cmdCopiar")->click();
    EXPECT_EQ(storedClient(c.copyId).text("Via"), c.stored) << c.id;
  }

  // An addition keeps the type chosen in the list.
  button("cmdAñadir")->click();
  EXPECT_EQ(via()->currentText(), "Carrer");
  field("txtTitular")->setText("NUEVO");
  field("txtDniCif")->setText("12345678Z");
  via()->setCurrentIndex(via()->findText("Rambla"));
  button("cmdAceptar")->click();
  EXPECT_EQ(storedClient(8).text("Via"), "Rambla");
}

TEST_F(ClientRegisterTest, CancelClosesTheWindow) {
  open();
  button("cmdCancelar")->click();
  // Qt can put off deleting a closed window until the event loop runs, so pending deletions are
  // carried out before loaded() is asked.
  processDeletes();
  EXPECT_FALSE(FormInstance<frmClientes>::loaded());
}

}  // namespace
