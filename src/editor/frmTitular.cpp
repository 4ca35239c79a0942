/*
 * Gathers the project's owner and the installation site and stores both in DatosProyecto. Choosing
 * a client fills the read-only owner boxes from the client records; the site boxes are typed, or
 * copied from the owner. A change in either postcode box may fill in the town beside it. The
 * client number and telephone have no visible box and travel in IdClienteTitular and
 * TelefonoTitular. Accepting normalises the texts, writes them to the project and opens the next
 * window before this one closes.
 */
#include "editor/frmTitular.h"
#include "frame/windows/AcceptCancelKeys.h"
#include "frame/windows/MainWindow.h"

#include "editor/EditorSequence.h"
#include "editor/EditorWindows.h"
#include "editorkit/EditorServices.h"
#include "frame/AppState.h"
#include "frame/windows/Combos.h"
#include "frame/windows/Funciones.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "frame/windows/WindowLayout.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/NumberText.h"
#include "records/ClientRecords.h"
#include "records/Towns.h"
#include "store/DatosProyecto.h"
#include "store/StreetTypes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

const QString kCaption = QStringLiteral("Datos Titular y Emplazamiento");
const QString kCalle = QStringLiteral("Calle");

const QColor kPaleYellow(255, 255, 192);

// The town of a postcode box, as typed (untrimmed); exactly one row sets it.
void townOfPostcode(const QString& code, QLineEdit* townText) {
  // Without a match the town stays as it is, so a half-typed postcode does not wipe it.
  if (const auto town = townForPostcode(TownsOf::Project, code)) townText->setText(*town);
}

// A postcode as five digits with leading zeros; other texts as they stand.
QString fiveDigits(const QString& code) {
  const QString t = code.trimmed();
  // An absent postcode stays empty instead of becoming "00000".
  if (t.isEmpty()) return t;
  for (const QChar c : t)
    if (!c.isDigit()) return t;
  // Pads but never cuts: "8001" gives "08001", while six digits stay six.
  return t.rightJustified(5, QLatin1Char('0'));
}

// The town key of a five-digit postcode, else the town, "-" and the postcode.
QString townKey(const QString& codigo5, const QString& townText) {
  QString key = townKeyForPostcode(TownsOf::Project, codigo5);
  // Fallback for a postcode without a key: "Vic" with "08500" gives "VIC-08500".
  if (key.isEmpty()) key = townText.toUpper() + QLatin1Char('-') + codigo5;
  return key;
}

// Works on its own copy of the text. Only spaces, hyphens and dots go: "+1 23-4.5" becomes
// "+12345", and the plus sign or brackets stay.
QString withoutSeparators(QString telefono) {
  telefono = telefono.trimmed();
  telefono.remove(QLatin1Char(' '));
  telefono.remove(QLatin1Char('-'));
  telefono.remove(QLatin1Char('.'));
  return telefono;
}

}  // namespace

QLineEdit* frmTitular::box(const QString& name, int maxLength, int left, int top, int width,
                           bool locked) {
  auto* edit = new QLineEdit(this);
  WindowLayout::place(edit, name, left, top, width, 315);
  // Zero leaves Qt's default limit. The limit also cuts texts set by the program, and
  // cmdAceptar_Click reads the boxes back: in a box of 5, "12-14B" is shown and stored as "12-14".
  if (maxLength > 0) edit->setMaxLength(maxLength);
  if (locked) {
    // Blocks typing only; setText from the load and the client selection still works.
    edit->setReadOnly(true);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, kPaleYellow);
    edit->setPalette(p);
  }
  return edit;
}

frmTitular::frmTitular() {
  using WindowLayout::place;
  setObjectName(QStringLiteral("frmTitular"));
  setWindowTitle(kCaption);
  setFont(WindowLayout::font(8.25));

  auto label = [this](const QString& text, int left, int top, int width, bool bold = false) {
    auto* l = new QLabel(text, this);
    l->setGeometry(WindowLayout::rect(left, top, width, 255));
    if (bold) l->setFont(WindowLayout::font(9.75, true));
    return l;
  };
  auto frame = [this](int top, int height) {
    auto* f = new QFrame(this);
    f->setFrameShape(QFrame::Box);
    f->setGeometry(WindowLayout::rect(120, top, 9120, height));
    // Puts the frame behind its sibling widgets, so it cannot cover the labels and boxes inside
    // it.
    f->lower();
  };

  // Owner.
  frame(120, 2880);
  label(QStringLiteral("TITULAR"), 240, 180, 3000, true);
  label(QStringLiteral("Nombre"), 240, 540, 1200);
  cboTitular = new QComboBox(this);
  place(cboTitular, QStringLiteral("cboTitular"), 1440, 510, 7560, 315);
  {
    QPalette p = cboTitular->palette();
    // Which of the two roles a closed combo box is painted with depends on the style, so both get
    // the colour.
    p.setColor(QPalette::Button, kPaleYellow);
    p.setColor(QPalette::Base, kPaleYellow);
    cboTitular->setPalette(p);
  }
  // Hidden partner of cboTitular: the entry at the same position holds the client's number as
  // text. Both lists must keep the same order, since the selection reads one with the index of the
  // other.
  cboIdTitular = new QComboBox(this);
  place(cboIdTitular, QStringLiteral("cboIdTitular"), 1440, 510, 1000, 315);
  cboIdTitular->setVisible(false);

  label(QStringLiteral("DNI/NIF"), 240, 960, 1200);
  txtDni = box(QStringLiteral("txtDni"), 50, 1440, 930, 2400, true);
  label(QStringLiteral("Vía"), 240, 1380, 1200);
  txtVia = box(QStringLiteral("txtVia"), 0, 1440, 1350, 1500, true);
  label(QStringLiteral("Dirección"), 3060, 1380, 900);
  txtDireccion = box(QStringLiteral("txtDireccion"), 50, 3960, 1350, 5040, true);
  label(QStringLiteral("Núm."), 240, 1800, 1200);
  txtNum = box(QStringLiteral("txtNum"), 5, 1440, 1770, 900, true);
  label(QStringLiteral("Piso"), 2460, 1800, 600);
  txtPiso = box(QStringLiteral("txtPiso"), 5, 3060, 1770, 900, true);
  label(QStringLiteral("Puerta"), 4080, 1800, 700);
  txtPuerta = box(QStringLiteral("txtPuerta"), 5, 4800, 1770, 900, true);
  label(QStringLiteral("CP"), 240, 2220, 1200);
  txtCp = box(QStringLiteral("txtCp"), 5, 1440, 2190, 900, true);
  label(QStringLiteral("Provincia"), 2460, 2220, 900);
  txtProvincia = box(QStringLiteral("txtProvincia"), 0, 3360, 2190, 2400, true);
  label(QStringLiteral("Población"), 5880, 2220, 900);
  txtPoblacion = box(QStringLiteral("txtPoblacion"), 50, 6780, 2190, 2220, true);
  label(QStringLiteral("Email"), 240, 2640, 1200);
  txtEmail = box(QStringLiteral("txtEmail"), 50, 1440, 2610, 7560, true);

  cmdCopiarTitEmp =
      new QPushButton(QStringLiteral("Copiar datos del TITULAR al EMPLAZAMIENTO"), this);
  place(cmdCopiarTitEmp, QStringLiteral("cmdCopiarTitEmp"), 2400, 3090, 4560, 375);

  // Installation site.
  frame(3540, 2100);
  label(QStringLiteral("EMPLAZAMIENTO DE LA INSTALACIÓN"), 240, 3600, 5000, true);
  label(QStringLiteral("Vía"), 240, 3990, 1200);
  cboViaEmp = new QComboBox(this);
  place(cboViaEmp, QStringLiteral("cboViaEmp"), 1440, 3960, 1500, 315);
  label(QStringLiteral("Dirección"), 3060, 3990, 900);
  txtDireccionEmp = box(QStringLiteral("txtDireccionEmp"), 50, 3960, 3960, 5040, false);
  label(QStringLiteral("Núm."), 240, 4410, 1200);
  txtNumEmp = box(QStringLiteral("txtNumEmp"), 5, 1440, 4380, 900, false);
  label(QStringLiteral("Piso"), 2460, 4410, 600);
  txtPisoEmp = box(QStringLiteral("txtPisoEmp"), 5, 3060, 4380, 900, false);
  label(QStringLiteral("Puerta"), 4080, 4410, 700);
  txtPuertaEmp = box(QStringLiteral("txtPuertaEmp"), 5, 4800, 4380, 900, false);
  label(QStringLiteral("CP"), 240, 4830, 1200);
  txtCpEmp = box(QStringLiteral("txtCpEmp"), 5, 1440, 4800, 900, false);
  // The filter is needed on the site's postcode alone, as the owner's box is read-only. Postcodes
  // copied from a client may still hold other characters, which fiveDigits lets through.
  KeyFilter::attachTo(txtCpEmp, KeyFilter::Numerica);
  label(QStringLiteral("Provincia"), 2460, 4830, 900);
  txtProvinciaEmp = box(QStringLiteral("txtProvinciaEmp"), 0, 3360, 4800, 2400, false);
  label(QStringLiteral("Población"), 5880, 4830, 900);
  txtPoblacionEmp = box(QStringLiteral("txtPoblacionEmp"), 50, 6780, 4800, 2220, false);

  cmdAceptar =
      EditorServices::iconButton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"),
                                 ButtonPicture::Accept, 2640, 5820, 1695, 735);
  cmdCancelar =
      EditorServices::iconButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"),
                                 ButtonPicture::Cancel, 4920, 5820, 1695, 735);
  setAcceptCancelKeys(this, cmdAceptar, cmdCancelar);
  // Esc ends the run, which holds the technician accepted before and what
  // was typed here: it asks first (a click on "Cancelar" does not).
  setEscapeCheck(this, [] { return EditorSequence::confirmDiscard(); });

  // Turns a member handler into a slot that runs inside runWindowEvent with this window's caption.
  // The slot takes no parameters, so Qt drops the index or text the signals carry.
  auto event = [this](void (frmTitular::*handler)()) {
    return [this, handler] { runWindowEvent(kCaption, [this, handler] { (this->*handler)(); }); };
  };
  // Connected before Form_Load runs, so the load's own changes to these controls call the handlers
  // too, unless signals are blocked.
  connect(cboTitular, &QComboBox::currentIndexChanged, this, event(&frmTitular::cboTitular_Click));
  connect(txtCp, &QLineEdit::textChanged, this, event(&frmTitular::txtCp_Change));
  connect(txtCpEmp, &QLineEdit::textChanged, this, event(&frmTitular::txtCpEmp_Change));
  connect(cmdCopiarTitEmp, &QPushButton::clicked, this, event(&frmTitular::cmdCopiarTitEmp_Click));
  connect(cmdAceptar, &QPushButton::clicked, this, event(&frmTitular::cmdAceptar_Click));
  connect(cmdCancelar, &QPushButton::clicked, this, event(&frmTitular::cmdCancelar_Click));

  // No close box: the window closes through its two buttons.
  WindowLayout::fixedWindow(this, 9360, 6720);
  Form_Load();
}

void frmTitular::Form_Load() {
  // The load stops at its first failure and hands it to the command that
  // opened the window.
  {
    // Adding the first entry to an empty combo box selects it, which would run cboTitular_Click
    // and write that client's name into the project. The block ends with this scope, because the
    // selection further down needs the signal.
    const QSignalBlocker block(cboTitular);
    CargarComboClientes(cboTitular, cboIdTitular, clientsByName());
    cboTitular->setCurrentIndex(-1);
    cboIdTitular->setCurrentIndex(-1);
  }

  const Rows streetTypes = streetTypesByName();
  for (const Row& row : streetTypes) cboViaEmp->addItem(row.text(QStringLiteral("Nombre")));
  cboViaEmp->setCurrentIndex(-1);
  // Preset for a new project; a stored project sets its own street type below.
  selectSiteStreetType(kCalle);

  // The project keeps street types by id while the window shows names; cmdAceptar_Click converts
  // them back with streetTypeId.
  const QString viaTitular =
      DatosProyecto.viatitular.isEmpty() ? QString() : streetTypeName(DatosProyecto.viatitular);
  const QString companyStreetTypeName =
      DatosProyecto.viaemp.isEmpty() ? QString() : streetTypeName(DatosProyecto.viaemp);

  if (!runState.NuevoProyecto) {
    // Stays -1 when the stored client is no longer in the list. The boxes are still filled from
    // the project, but cboTitular shows no name and accepting asks for a client.
    int position = -1;
    for (int i = 0; i < cboIdTitular->count(); ++i) {
      if (cboIdTitular->itemText(i).toInt() == DatosProyecto.idcliente) {
        position = i;
        break;
      }
    }
    IdClienteTitular = DatosProyecto.idcliente;
    if (position >= 0) {
      cboIdTitular->setCurrentIndex(position);
      cboTitular->setCurrentIndex(position);  // runs the client selection
    }
    // Written after the client selection on purpose: the owner data saved with the project
    // replaces what the client record holds now. An address changed in the record since then does
    // not show until the client is chosen again.
    txtDni->setText(DatosProyecto.dnititular);
    txtVia->setText(viaTitular);
    txtDireccion->setText(DatosProyecto.direcciotitular);
    txtNum->setText(DatosProyecto.numtitular);
    txtPiso->setText(DatosProyecto.pistitular);
    txtPuerta->setText(DatosProyecto.portatitular);
    txtPoblacion->setText(DatosProyecto.poblaciotitular);
    txtEmail->setText(DatosProyecto.emailtitular);
    // An equal text raises no change signal. If the client selection already put this postcode
    // here, the stored town set above stands; if the postcode differs, its lookup may replace that
    // town.
    txtCp->setText(DatosProyecto.cptitular);
    txtProvincia->setText(DatosProyecto.provinciatitular);
    TelefonoTitular = DatosProyecto.telefontitular;

    // A site without a stored street type gets "Calle".
    selectSiteStreetType(companyStreetTypeName.isEmpty() ? kCalle : companyStreetTypeName);
    txtDireccionEmp->setText(DatosProyecto.direccioemp);
    txtNumEmp->setText(DatosProyecto.numemp);
    txtPisoEmp->setText(DatosProyecto.pisemp);
    txtPuertaEmp->setText(DatosProyecto.portaemp);
    txtPoblacionEmp->setText(DatosProyecto.poblacioemp);
    txtCpEmp->setText(DatosProyecto.cpemp);
    txtProvinciaEmp->setText(DatosProyecto.provinciaemp);
  }
  // Last step, so a load that fails earlier does not leave the main window disabled by this form.
  MainWindow::enable(false);
}

// The entry whose trimmed text equals the trimmed name (the last of several);
// the first entry when none does.
void frmTitular::selectSiteStreetType(const QString& nameText) {
  // The comparison is case-sensitive: "calle" does not match "Calle" and ends at the first entry.
  const QString wanted = nameText.trimmed();
  int found = -1;
  for (int i = 0; i < cboViaEmp->count(); ++i)
    if (cboViaEmp->itemText(i).trimmed() == wanted) found = i;
  // An empty list gives -1, no selection.
  cboViaEmp->setCurrentIndex(found >= 0 ? found : (cboViaEmp->count() > 0 ? 0 : -1));
}

// Runs for the user's choice and for the one Form_Load makes. It fills the owner boxes and the two
// members without a box; the site stays untouched.
void frmTitular::cboTitular_Click() {
  QLineEdit* boxes[] = {txtDni,    txtVia,       txtDireccion, txtNum, txtPiso,
                        txtPuerta, txtPoblacion, txtEmail,     txtCp,  txtProvincia};
  // No selection gives an empty text. The boxes and the telephone are cleared but IdClienteTitular
  // keeps its number, which cannot reach the project because cmdAceptar_Click refuses an empty
  // name.
  if (cboTitular->currentText().isEmpty()) {
    for (QLineEdit* b : boxes) b->clear();
    TelefonoTitular.clear();
    return;
  }
  const int position = cboTitular->currentIndex();
  // Client numbers are 16-bit: a larger one fails with an overflow before
  // anything of the client is taken.
  const qint16 clientNumber = NumberText::toWhole16(cboIdTitular->itemText(position));
  cboIdTitular->setCurrentIndex(position);
  IdClienteTitular = clientNumber;
  // The name goes to the project here, at the selection; cmdAceptar_Click does not write it.
  DatosProyecto.nomtitular = cboTitular->currentText();

  const std::optional<Client> client = soleClient(IdClienteTitular);
  if (!client) return;

  // "Calle" stands in both when the client has no street type and when its id has no stored name.
  QString via = kCalle;
  if (client->streetType) {
    if (const auto stored = storedStreetTypeName(*client->streetType)) via = *stored;
  }
  // A column without a value shows an empty box: nothing of the client shown
  // before stays.
  txtDni->setText(client->identityNumber);
  txtVia->setText(via);
  txtDireccion->setText(client->street);
  txtNum->setText(client->number);
  txtPiso->setText(client->floor);
  txtPuerta->setText(client->door);
  txtPoblacion->setText(client->town);
  txtEmail->setText(client->email);
  // Set after the town, because the change runs txtCp_Change: a postcode with exactly one town
  // overrides the client's town, any other leaves it. Setting the town last would undo that
  // lookup.
  txtCp->setText(client->postcode);
  txtProvincia->setText(client->province);
  TelefonoTitular = client->telephone;
}

void frmTitular::txtCp_Change() { townOfPostcode(txtCp->text(), txtPoblacion); }
void frmTitular::txtCpEmp_Change() { townOfPostcode(txtCpEmp->text(), txtPoblacionEmp); }

void frmTitular::cmdCopiarTitEmp_Click() {
  const QString via = txtVia->text().trimmed();
  // Selects by name, so an owner's street type missing from the site's list ends at the first
  // entry, and an empty one at "Calle".
  selectSiteStreetType(via.isEmpty() ? kCalle : via);
  txtDireccionEmp->setText(txtDireccion->text());
  txtNumEmp->setText(txtNum->text());
  txtPisoEmp->setText(txtPiso->text());
  txtPuertaEmp->setText(txtPuerta->text());
  txtPoblacionEmp->setText(txtPoblacion->text());
  // After the town for the same reason as in the client selection: here txtCpEmp_Change may
  // replace the copied town.
  txtCpEmp->setText(txtCp->text());
  txtProvinciaEmp->setText(txtProvincia->text());
}

void frmTitular::cmdAceptar_Click() {
  // The client is the only required entry; the site boxes may be empty.
  if (cboTitular->currentText().isEmpty()) {
    MsgBox(QStringLiteral("Falta SELECCIONAR Cliente"), Msg::OkOnly | Msg::Critical,
           QStringLiteral("Error"));
    return;
  }
  // Every lookup comes before the first assignment to the project, so one that fails leaves the
  // fields below unchanged instead of half written.
  const QString viaTitularId = streetTypeId(txtVia->text());
  const QString viaEmpId = streetTypeId(cboViaEmp->currentText());
  const QString cp = fiveDigits(txtCp->text());
  const QString cpEmp = fiveDigits(txtCpEmp->text());
  const QString townText = txtPoblacion->text().trimmed();
  const QString companyTown = txtPoblacionEmp->text().trimmed();
  // Uses the padded postcode, so "8001" and "08001" lead to the same key.
  const QString key = townKey(cp, townText);
  const QString companyTownKey = townKey(cpEmp, companyTown);

  ProjectData& p = DatosProyecto;
  p.idcliente = IdClienteTitular;
  p.dnititular = txtDni->text().trimmed();
  p.viatitular = viaTitularId;
  p.direcciotitular = txtDireccion->text().trimmed();
  p.numtitular = txtNum->text().trimmed();
  p.pistitular = txtPiso->text().trimmed();
  p.portatitular = txtPuerta->text().trimmed();
  // Comes from the client record or the stored project, as the telephone has no box to read.
  p.telefontitular = withoutSeparators(TelefonoTitular);
  p.poblaciotitular = townText;
  p.emailtitular = txtEmail->text().trimmed();
  p.cptitular = cp;
  p.provinciatitular = txtProvincia->text().trimmed();
  p.idpobtitular = key;
  p.viaemp = viaEmpId;
  p.direccioemp = txtDireccionEmp->text().trimmed();
  p.numemp = txtNumEmp->text().trimmed();
  p.pisemp = txtPisoEmp->text().trimmed();
  p.portaemp = txtPuertaEmp->text().trimmed();
  p.poblacioemp = companyTown;
  p.cpemp = cpEmp;
  p.provinciaemp = txtProvinciaEmp->text().trimmed();
  p.idpobemp = companyTownKey;
  // Emptied on each acceptance, even when the site has not changed.
  p.rutaemplaza.clear();

  // The next window is shown before Cerrar, whose enableMainWhenSequenceEnds call then runs with
  // that window already open.
  if (runState.NuevoProyecto)
    showFrmMain();
  else
    showFrmVuvInicial();
  Cerrar();
}

void frmTitular::cmdCancelar_Click() {
  // Hands over Cerrar as the closing action instead of calling it directly; nothing from the boxes
  // is written to the project.
  EditorSequence::cancelRun([this] { Cerrar(); });
}

// Common end of accepting, cancelling and closing. The unloading is deferred because the caller is
// still running inside one of this window's own handlers.
void frmTitular::Cerrar() {
  FormInstance<frmTitular>::unloadLater();
  EditorSequence::enableMainWhenSequenceEnds();
}

// Reached by a close request that does not come from the buttons; it ends like Cerrar, without
// cancelRun and without storing the boxes.
void frmTitular::closeEvent(QCloseEvent* event) {
  Cerrar();
  event->accept();
}

void showFrmTitular() { FormInstance<frmTitular>::showInFront(); }
