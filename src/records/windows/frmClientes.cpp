/*
 * Runs the client register: a search box and a grid, with a panel of fields that is shown only
 * while a client is added or modified. Choosing a row copies the client's number into the hidden
 * txtIdCliente, which tells the later actions whom they work on. Añadir and Modificar open the
 * panel and set ModoCliente, and guardar reads it to choose between adding and updating. Copiar
 * fills the same fields and calls guardar without opening the panel. After a save or a deletion
 * the search runs again, which refills the grid and drops the chosen client. The main window stays
 * disabled from loading until the close is accepted.
 */
#include "records/windows/frmClientes.h"
#include "frame/windows/AcceptCancelKeys.h"
#include "frame/windows/MainWindow.h"

#include "frame/AppState.h"
#include "frame/windows/CargarDatos.h"
#include "frame/windows/Combos.h"
#include "frame/windows/Icons.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"
#include "records/ClientRecords.h"
#include "records/Towns.h"
#include "records/windows/RecordsShared.h"
#include "store/DatosProyecto.h"
#include "store/StreetTypes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {
const QString kCaption = QStringLiteral("Clientes");

void noClientSelected(const QString& text, const QString& title) {
  MsgBox(text, Msg::OkOnly | Msg::Critical, title);
}
}  // namespace

frmClientes::frmClientes()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("frmClientes"));
  // Qt deletes the window once a close is accepted, so a pointer to it must not be used after
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kCaption);
  setFont(WindowLayout::font(8.25));
  setFixedSize(WindowLayout::px(12720), WindowLayout::px(9840));
  // The order matters: centring needs the fixed size set above, and Form_Load writes to controls
  // that must exist by then.
  buildControls();
  centreOverMainWindow(this);
  Form_Load();
}

frmClientes::~frmClientes() = default;

// The window is the label's parent and deletes it, as it does the other controls made here.
QLabel* frmClientes::addLabel(const QString& name, const QString& text, int x, int y, int width) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  label->setFont(WindowLayout::font(12));
  label->setGeometry(x, y, width, 26);
  return label;
}

QLineEdit* frmClientes::addField(const QString& name, int maxLength, bool centred, int x, int y,
                                 int width) {
  auto* field = new QLineEdit(this);
  field->setObjectName(name);
  // Zero keeps Qt's own limit. A limit applies to texts written from code as well as to typed
  // ones.
  if (maxLength > 0) field->setMaxLength(maxLength);
  field->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
  field->setFont(WindowLayout::font(12));
  field->setGeometry(x, y, width, 26);
  return field;
}

// The connections are made last, so that nothing done while building sets off a handler. The
// labels that belong to the panel are gathered in panelLabels, since MostrarPanelCliente shows and
// hides them as a group; Label3 stays out because it belongs to the search.
void frmClientes::buildControls() {
  Label3 = addLabel(QStringLiteral("Label3"), QStringLiteral("Buscar un Cliente"), 20, 10, 170);
  txtBusqueda = addField(QStringLiteral("txtBusqueda"), 0, false, 190, 10, 636);

  MSHFlexGrid1 = new QTableWidget(this);
  MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
  MSHFlexGrid1->setGeometry(20, 44, WindowLayout::px(12100), WindowLayout::px(4320));
  MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Whole rows are needed by the itemSelectionChanged handler below: selectedRows() lists a row
  // only when all its cells are selected.
  MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);

  // A button with its picture, in the bold font of the given size.
  const auto pictureButton = [this](const QString& name, const QString& text, ButtonPicture picture,
                                    double points, const QRect& place) {
    auto* button = new QPushButton(buttonIcon(picture), text, this);
    button->setObjectName(name);
    button->setFont(WindowLayout::font(points, true));
    button->setGeometry(place);
    return button;
  };
  const auto actionButton = [&](const QString& name, const QString& text, ButtonPicture picture,
                                int x) {
    return pictureButton(name, text, picture, 9.75, QRect(x, 340, 110, 40));
  };
  cmdAnadir =
      actionButton(QStringLiteral("cmdAñadir"), QStringLiteral("Añadir"), ButtonPicture::Add, 20);
  cmdModificar = actionButton(QStringLiteral("cmdModificar"), QStringLiteral("Modificar"),
                              ButtonPicture::Modify, 136);
  cmdEliminar = actionButton(QStringLiteral("cmdEliminar"), QStringLiteral("Eliminar"),
                             ButtonPicture::Delete, 252);
  cmdCopiar =
      actionButton(QStringLiteral("cmdCopiar"), QStringLiteral("Copiar"), ButtonPicture::Copy, 368);

  lbTitulo = new QLabel(QStringLiteral("DATOS CLIENTE"), this);
  lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
  lbTitulo->setFont(WindowLayout::font(15.75));
  lbTitulo->setGeometry(20, 386, 300, 30);
  Shape1 = new QFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFrameShape(QFrame::Box);
  // The frame spans 420 to 590 vertically. The five rows of fields start at 428 and are 32 apart,
  // so the last one ends at 556 + 26 = 582, inside the frame.
  Shape1->setGeometry(10, 420, 828, 170);

  // Row 1: identity number.
  panelLabels << addLabel(QStringLiteral("Label5"), QStringLiteral("DNI / CIF"), 20, 428, 90);
  txtDniCif = addField(QStringLiteral("txtDniCif"), 50, true, 110, 428, 200);
  // Row 2: name and e-mail.
  panelLabels << addLabel(QStringLiteral("Label1"), QStringLiteral("Titular"), 20, 460, 90);
  txtTitular = addField(QStringLiteral("txtTitular"), 0, false, 110, 460, 420);
  panelLabels << addLabel(QStringLiteral("Label4"), QStringLiteral("E-Mail"), 540, 460, 65);
  txtEmail = addField(QStringLiteral("txtEmail"), 0, false, 605, 460, 225);
  // Row 3: street type, street, number, floor, door.
  panelLabels << addLabel(QStringLiteral("Label17"), QStringLiteral("Dirección"), 20, 492, 90);
  cboVia = new QComboBox(this);
  cboVia->setObjectName(QStringLiteral("cboVia"));
  cboVia->setFont(WindowLayout::font(12));
  cboVia->setEditable(false);
  cboVia->setGeometry(110, 492, 130, 26);
  txtDireccion = addField(QStringLiteral("txtDireccion"), 0, false, 245, 492, 300);
  panelLabels << addLabel(QStringLiteral("Label13"), QStringLiteral("Núm."), 550, 492, 50);
  txtNumero = addField(QStringLiteral("txtNumero"), 5, true, 600, 492, 50);
  panelLabels << addLabel(QStringLiteral("Label8"), QStringLiteral("Piso"), 655, 492, 40);
  txtPiso = addField(QStringLiteral("txtPiso"), 5, true, 695, 492, 45);
  panelLabels << addLabel(QStringLiteral("Label2"), QStringLiteral("Puerta"), 745, 492, 50);
  txtPuerta = addField(QStringLiteral("txtPuerta"), 5, true, 795, 492, 38);
  // Row 4: postcode, town, province.
  panelLabels << addLabel(QStringLiteral("Label12"), QStringLiteral("Cód.Postal"), 20, 524, 90);
  txtCp = addField(QStringLiteral("txtCp"), 5, true, 110, 524, 70);
  panelLabels << addLabel(QStringLiteral("Label6"), QStringLiteral("Población"), 190, 524, 90);
  txtPoblacion = addField(QStringLiteral("txtPoblacion"), 25, false, 280, 524, 220);
  panelLabels << addLabel(QStringLiteral("Label11"), QStringLiteral("Provincia"), 510, 524, 85);
  txtProvincia = addField(QStringLiteral("txtProvincia"), 25, false, 595, 524, 235);
  // Row 5: telephone, fax, mobile.
  panelLabels << addLabel(QStringLiteral("Label7"), QStringLiteral("Teléfono"), 20, 556, 90);
  txtTelefono = addField(QStringLiteral("txtTelefono"), 50, true, 110, 556, 160);
  panelLabels << addLabel(QStringLiteral("Label14"), QStringLiteral("FAX"), 280, 556, 45);
  txtFax = addField(QStringLiteral("txtFax"), 50, true, 325, 556, 160);
  panelLabels << addLabel(QStringLiteral("Label15"), QStringLiteral("Móvil"), 495, 556, 60);
  txtMovil = addField(QStringLiteral("txtMovil"), 50, true, 555, 556, 160);

  const auto bigButton = [&](const QString& name, const QString& text, ButtonPicture picture,
                             int x) {
    return pictureButton(name, text, picture, 12, QRect(x, 600, 125, 46));
  };
  cmdAceptar = bigButton(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"),
                         ButtonPicture::Accept, 440);
  // Reads "Cancelar" like cmdCancelar, but leaves only the panel, while the other closes the
  // window. MostrarPanelCliente shows one of the two at a time.
  cmdDescartar = bigButton(QStringLiteral("cmdDescartar"), QStringLiteral("Cancelar"),
                           ButtonPicture::Cancel, 570);
  cmdCancelar = bigButton(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"),
                          ButtonPicture::Cancel, 710);
  // The panel's pair while it is shown, else the window's own "Cancelar".
  setAcceptCancelKeys(this, cmdAceptar, cmdDescartar, cmdCancelar);

  // Holds the chosen client's number and is never shown. Modificar, Copiar, Eliminar and guardar
  // take an empty text here to mean that no client is chosen.
  txtIdCliente = addField(QStringLiteral("txtIdCliente"), 0, false, 0, 0, 10);
  txtIdCliente->setVisible(false);

  connect(txtBusqueda, &QLineEdit::textChanged, this,
          [this] { runWindowEvent(this, [&] { txtBusqueda_Change(); }); });
  // A click that changes the selection reaches the handler through both signals. It only copies
  // cells and enables buttons, so running twice does no harm.
  connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this] { MSHFlexGrid1_Click(); });
  // A row selected from the keyboard selects its client as a click does.
  connect(MSHFlexGrid1, &QTableWidget::itemSelectionChanged, this, [this] {
    // The signal also comes when a selection is cleared. Without this test, the handler would then
    // enable the actions with no row selected.
    if (!MSHFlexGrid1->selectionModel()->selectedRows().isEmpty()) MSHFlexGrid1_Click();
  });
  connect(cmdAnadir, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [&] { cmdAnadir_Click(); }); });
  connect(cmdModificar, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [&] { cmdModificar_Click(); }); });
  connect(cmdAceptar, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [&] { cmdAceptar_Click(); }); });
  connect(cmdCopiar, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [&] { cmdCopiar_Click(); }); });
  connect(cmdEliminar, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [&] { cmdEliminar_Click(); }); });
  // Runs for changes typed by the user. Code that fills the field through setTextThenRun blocks
  // this signal and calls the handler itself.
  connect(txtCp, &QLineEdit::textChanged, this,
          [this] { runWindowEvent(this, [&] { txtCp_Change(); }); });
  connect(cmdDescartar, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [&] { cmdDescartar_Click(); }); });
  connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

// Covers the three actions that need a chosen client. Añadir needs none and is switched by
// MostrarPanelCliente instead.
void frmClientes::setActionsEnabled(bool enabled) {
  cmdModificar->setEnabled(enabled);
  cmdCopiar->setEnabled(enabled);
  cmdEliminar->setEnabled(enabled);
  if (!enabled) clearGridSelection();
}

void frmClientes::clearGridSelection() {
  // The grid draws no row selected while no client is selected: a row drawn
  // selected always has its actions enabled.
  const QSignalBlocker quiet(MSHFlexGrid1);
  // The blocker silences only the grid's own signals. Its selection model is a separate object and
  // still tells the view to redraw the rows.
  MSHFlexGrid1->clearSelection();
  MSHFlexGrid1->setCurrentItem(nullptr);
}

void frmClientes::Form_Load() {
  // The title bar offers no close (see the window flags): the window is left
  // through its "Cancelar".
  CargarComboVias(cboVia, streetTypesByName());
  // Called directly for the first fill, because the search text has not changed yet and no signal
  // has come.
  txtBusqueda_Change();
  ModoCliente = ModoModificar;
  MostrarPanelCliente(false);
  ActivarRuedaRaton(MSHFlexGrid1);
  // Paired with the enabling in Form_QueryUnload. Every way out of the window has to pass through
  // there, or the main window would stay disabled.
  MainWindow::enable(false);
}

void frmClientes::closeEvent(QCloseEvent* event) {
  // The window offers no close of its own: a close asked for by the window
  // system (a key or the title bar) is refused.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  // A close() called from code, as in cmdCancelar_Click, is not spontaneous and so gets this far.
  Form_QueryUnload();
  event->accept();
}

void frmClientes::Form_QueryUnload() { MainWindow::enable(true); }

void frmClientes::cmdCancelar_Click() { close(); }

// Also called by guardar and cmdEliminar_Click to read the grid again under the text still in the
// search box. The chosen client is dropped before the fill, since its row may be gone or in
// another place afterwards.
void frmClientes::txtBusqueda_Change() {
  txtIdCliente->clear();
  setActionsEnabled(false);
  prepareClientSearch();
  const QString typed = txtBusqueda->text();
  {
    // The fill leaves its last row current; no client is selected after it.
    const QSignalBlocker quiet(MSHFlexGrid1);
    CargarDatos([&](QStringList& names) { return searchClients(typed, names); }, MSHFlexGrid1);
  }
  clearGridSelection();
}

// Takes only the number (column 0) and the name (column 2) from the grid. The number is what
// loadClient needs later, and the name is quoted in the question cmdEliminar_Click asks, although
// txtTitular is hidden at that time.
void frmClientes::MSHFlexGrid1_Click() {
  StepRunner steps(windowTitle());
  const int row = MSHFlexGrid1->currentRow();
  const auto cell = [this, row](int column) {
    const QTableWidgetItem* item = MSHFlexGrid1->item(row, column);
    // A cell never filled has no item, and neither has row -1. Both give an empty text, which the
    // actions then treat as no client chosen.
    return item ? item->text() : QString();
  };
  steps.run([&] { txtIdCliente->setText(cell(0)); });
  steps.run([&] { txtTitular->setText(cell(2)); });
  steps.run([&] { setActionsEnabled(true); });
  steps.finish();
}

// Switches between the two states of the window. While the panel is open, the grid, the search and
// Añadir are disabled, so the client being edited cannot be exchanged for another. Modificar,
// Copiar and Eliminar are not handled here: callers that open the panel must also call
// setActionsEnabled(false).
void frmClientes::MostrarPanelCliente(bool Visible) {
  lbTitulo->setVisible(Visible);
  Shape1->setVisible(Visible);
  cmdAceptar->setVisible(Visible);
  cmdDescartar->setVisible(Visible);
  for (QLabel* label : panelLabels) label->setVisible(Visible);
  // The element type is written out because the list mixes QLineEdit and QComboBox pointers, from
  // which no common type would be deduced.
  for (QWidget* field : std::initializer_list<QWidget*>{
           txtDniCif, txtTitular, txtEmail, cboVia, txtDireccion, txtNumero, txtPiso, txtPuerta,
           txtCp, txtPoblacion, txtProvincia, txtTelefono, txtFax, txtMovil})
    field->setVisible(Visible);
  cmdCancelar->setVisible(!Visible);
  MSHFlexGrid1->setEnabled(!Visible);
  cmdAnadir->setEnabled(!Visible);
  txtBusqueda->setEnabled(!Visible);
}

// Empties the panel's fields but not txtIdCliente, which txtBusqueda_Change clears.
void frmClientes::LimpiarCliente() {
  SeleccionarCombo(cboVia, QStringLiteral("Carrer"));
  // Reaches beyond this window: the shared project data loses its client number whenever the panel
  // is cleared, thus on adding, on cancelling and after a save.
  DatosProyecto.idcliente = -1;
  // setTextThenRun keeps textChanged quiet, so the one field here with a handler of its own, the
  // postcode, has it called by hand.
  for (QLineEdit* field :
       {txtTitular, txtDniCif, txtDireccion, txtNumero, txtPiso, txtPuerta, txtPoblacion, txtCp,
        txtProvincia, txtTelefono, txtFax, txtEmail, txtMovil})
    setTextThenRun(field, QString(), [this, field] {
      if (field == txtCp) txtCp_Change();
    });
}

void frmClientes::cmdAnadir_Click() {
  ModoCliente = ModoAnadir;
  LimpiarCliente();
  MostrarPanelCliente(true);
  setActionsEnabled(false);
  txtBusqueda->setEnabled(false);
  // Must come last: anything the code wrote to a control after this reading would count as a
  // change made by the user.
  panelAsOpened_ = fieldValues(this);
}

bool frmClientes::hasUnsavedChanges() const {
  // The panel's title stands for the whole panel. isVisibleTo tells whether it would show with the
  // window, so the answer holds even while the window itself is hidden. The reading from an
  // earlier opening does no harm, as it is compared only while the panel is open.
  return lbTitulo->isVisibleTo(this) && fieldValues(this) != panelAsOpened_;
}

void frmClientes::fillFromClient(const Client& client, bool withEmail) {
  // The town must stay ahead of the postcode. txtCp_Change leaves a filled town alone, so a stored
  // town is kept even when the lookup would give another name for that postcode. With the order
  // turned round, the lookup could run against an empty town or the previous client's.
  const std::pair<QLineEdit*, QString> fields[] = {{txtIdCliente, QString::number(client.id)},
                                                   {txtTitular, client.holder},
                                                   {txtDniCif, client.identityNumber},
                                                   {txtDireccion, client.street},
                                                   {txtNumero, client.number},
                                                   {txtPiso, client.floor},
                                                   {txtPuerta, client.door},
                                                   {txtPoblacion, client.town},
                                                   {txtCp, client.postcode},
                                                   {txtProvincia, client.province},
                                                   {txtTelefono, client.telephone},
                                                   {txtFax, client.fax},
                                                   {txtMovil, client.mobile},
                                                   {txtEmail, client.email}};
  for (const auto& [field, text] : fields) {
    // Copiar passes false, so the copy does not take over the client's e-mail address; the field
    // keeps what it holds.
    if (field == txtEmail && !withEmail) continue;
    // A plain copy of the pointer, since a structured binding cannot be captured by a lambda
    // before C++20.
    QLineEdit* target = field;
    setTextThenRun(target, text, [this, target] {
      if (target == txtCp) txtCp_Change();
    });
  }
}

void frmClientes::cmdModificar_Click() {
  if (txtIdCliente->text().isEmpty()) {
    noClientSelected(QStringLiteral("No ha seleccionado ningún Cliente"), kCaption);
    return;
  }
  ModoCliente = ModoModificar;
  // Client numbers are handled as 16-bit values here, so they reach 32767 at most.
  const qint16 id = NumberText::toWhole16(txtIdCliente->text());
  const std::optional<Client> client = loadClient(id);
  // Leaves before anything is changed on screen, so a client that cannot be found leaves the grid
  // usable and the panel closed.
  if (!client) return;
  MostrarPanelCliente(true);
  setActionsEnabled(false);
  txtBusqueda->setEnabled(false);

  // The stored street type selects the last entry of the same name, or the
  // first entry when none has it.
  const QString via = client->streetType ? client->streetType->trimmed() : QStringLiteral("Calle");
  int entry = 0;
  for (int i = 0; i < cboVia->count(); ++i)
    if (cboVia->itemText(i).toUpper() == via.toUpper()) entry = i;
  cboVia->setCurrentIndex(cboVia->count() > 0 ? entry : -1);
  fillFromClient(*client, true);
  // Taken after the fill, so the client's stored values, and a town the postcode lookup may have
  // added, are the starting point and not changes by the user.
  panelAsOpened_ = fieldValues(this);
}

void frmClientes::cmdAceptar_Click() { guardar(); }

// Serves both Aceptar and Copiar. The checks come first, and a return from one of them leaves the
// fields and the panel as they are, so the user can correct the entry and accept again. Only after
// the client is written are the fields cleared and the grid read again.
void frmClientes::guardar() {
  if (txtTitular->text().isEmpty()) {
    MsgBox(QStringLiteral("El Titular no puede estar vacio"), Msg::OkOnly | Msg::Critical,
           kCaption);
    return;
  }
  // A provisional number that lets the next test pass when adding. It is not put into the client
  // record; the number addClient returns replaces it further down.
  if (ModoCliente == ModoAnadir) txtIdCliente->setText(QString::number(nextClientNumber()));
  if (txtIdCliente->text().isEmpty()) {
    MsgBox(QStringLiteral("No ha seleccionado ninguna opción (añadir, eliminar, modificar)"),
           Msg::OkOnly | Msg::Critical, kCaption);
    return;
  }

  // The cleaned number is also what gets stored: "12.345.678-z" typed in the field is saved as
  // "12345678Z".
  const QString dni = cleanIdentityNumber(txtDniCif->text());
  // A failed check asks instead of refusing, and Yes stores the number all the same. An empty
  // number has the wrong length, so it is asked about too.
  if (!identityNumberPasses(dni)) {
    QString question;
    switch (identityCheckFor(dni)) {
      case IdentityCheck::Nif:
        question = QStringLiteral("El DNI/NIF no és correcte, vol continuar?");
        break;
      case IdentityCheck::CifNie:
        question = QStringLiteral("El CIF o NIE no és correcte, vol continuar?");
        break;
      case IdentityCheck::WrongLength:
        question = QStringLiteral("El DNI/NIF/NIE/CIF no és correcte, vol continuar?");
        break;
    }
    if (MsgBox(question, Msg::YesNo | Msg::Critical, QStringLiteral("Error")) == Msg::No) return;
  }

  Client client;
  // Name, town and province are stored in upper case, the other fields as typed apart from the
  // trimming of the street type and e-mail below.
  client.holder = txtTitular->text().toUpper();
  client.identityNumber = dni;
  client.street = txtDireccion->text();
  client.number = txtNumero->text();
  client.floor = txtPiso->text();
  client.door = txtPuerta->text();
  client.town = txtPoblacion->text().toUpper();
  client.postcode = txtCp->text();
  client.province = txtProvincia->text().toUpper();
  client.telephone = txtTelefono->text();
  client.fax = txtFax->text();
  client.mobile = txtMovil->text();
  // With no entry chosen, which Copiar can bring about, currentText() is empty, and the record
  // gets an empty street type, not a missing one.
  client.streetType = cboVia->currentText().trimmed();
  client.email = txtEmail->text().trimmed();
  const bool adding = ModoCliente == ModoAnadir;
  if (adding) {
    txtIdCliente->setText(QString::number(addClient(client)));
  } else {
    // The number comes from the chosen row, by way of the hidden field that fillFromClient wrote
    // again when the panel opened.
    client.id = NumberText::toWhole16(txtIdCliente->text());
    updateClient(client);
  }
  MsgBox(adding ? QStringLiteral("Cliente Añadido") : QStringLiteral("Cliente Actualitzado"),
         Msg::OkOnly | Msg::Information, kCaption);

  LimpiarCliente();
  ModoCliente = ModoModificar;
  MostrarPanelCliente(false);
  setActionsEnabled(false);
  // Brings the saved client into the grid and empties txtIdCliente, which still holds the number
  // just saved.
  txtBusqueda_Change();
}

// The copy is made by loading the client into the panel's fields, hidden as they are, and saving
// them as a new one. It therefore passes the same checks and may ask the same question about the
// identity number as a client typed by hand.
void frmClientes::cmdCopiar_Click() {
  if (txtIdCliente->text().isEmpty()) {
    noClientSelected(QStringLiteral("No ha seleccionat cap Client"), QStringLiteral("Clients"));
    return;
  }
  const qint16 id = NumberText::toWhole16(txtIdCliente->text());
  if (const std::optional<Client> client = loadClient(id)) {
    // Stays "Calle" when the client has no street type or no stored name is found for it. The
    // search below ignores case and takes the first match, whereas cmdModificar_Click takes the
    // last.
    QString via = QStringLiteral("Calle");
    if (client->streetType) {
      if (const auto stored = storedStreetTypeName(*client->streetType)) via = *stored;
    }
    // No entry is chosen when the list lacks the name.
    cboVia->setCurrentIndex(cboVia->findText(via, Qt::MatchFixedString));
    fillFromClient(*client, false);
  }
  // Makes guardar add a client under a new number, although txtIdCliente now holds the number of
  // the one copied.
  ModoCliente = ModoAnadir;
  guardar();
}

void frmClientes::cmdEliminar_Click() {
  // Done before the question, and not undone on No: the row loses its selection and has to be
  // chosen again before another action.
  setActionsEnabled(false);
  if (txtIdCliente->text().isEmpty()) {
    noClientSelected(QStringLiteral("No ha seleccionado ningún Cliente"), kCaption);
    return;
  }
  ModoCliente = ModoEliminar;
  const QString question = QStringLiteral("Atención, el Cliente  ") + txtTitular->text().toUpper() +
                           QStringLiteral("  se eliminará. ¿Continuar?");
  if (MsgBox(question, Msg::YesNo | Msg::Question) == Msg::No) return;
  const qint16 id = NumberText::toWhole16(txtIdCliente->text());
  deleteClient(id);
  MsgBox(QStringLiteral("Cliente Eliminado"), Msg::OkOnly | Msg::Information, kCaption);
  // The deleted client leaves the grid only through this new reading, which also empties
  // txtIdCliente so that its number cannot be used again.
  txtBusqueda_Change();
}

// Fills in the town only while that field is blank. Once "Reus" stands there, whether typed or
// looked up, changing the postcode no longer alters it. A postcode without a known town, such as
// one half typed, leaves the field blank.
void frmClientes::txtCp_Change() {
  if (!txtPoblacion->text().trimmed().isEmpty()) return;
  if (const auto town = townForPostcode(TownsOf::Records, txtCp->text()))
    txtPoblacion->setText(*town);
}

// Drops the entry without asking. Nothing was stored, so the grid is not read again. The three
// client actions stay disabled from the opening of the panel until a row is chosen.
void frmClientes::cmdDescartar_Click() {
  ModoCliente = ModoModificar;
  LimpiarCliente();
  MostrarPanelCliente(false);
}
