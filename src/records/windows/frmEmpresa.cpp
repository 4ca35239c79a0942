/*
 * Shows the company and its technicians in one fixed-size window and writes them back to the
 * records database. The constructor creates the controls, then loads the stored values into them
 * and keeps a copy of the field values to tell later whether something changed. The technician
 * sets lie on top of each other: the numbered buttons bring one into view, while saving reads them
 * all, hidden ones included. Accepting runs the checks, stores company and technicians in one call
 * and ends the program. Cancelling closes the window and enables the main window again, which
 * stays disabled while this one is open.
 */
#include "records/windows/frmEmpresa.h"
#include "frame/windows/AcceptCancelKeys.h"
#include "frame/windows/MainWindow.h"

#include "frame/AppState.h"
#include "frame/ProgramEnd.h"
#include "frame/windows/DialogAPI.h"
#include "frame/windows/Funciones.h"
#include "frame/windows/Icons.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "platform/AppError.h"
#include "records/CompanyRecords.h"
#include "records/Towns.h"
#include "records/windows/RecordsShared.h"
#include "store/DatosProyecto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kCaption = QStringLiteral("Empresa");

// Text made up of spaces counts as empty. This matters for surnames: guardar stores a single blank
// for a technician without them, and that blank must not count as data at the next load.
bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// palette() gives a copy, so the changed one has to be set back on the button. Auto fill paints
// the button's rectangle in that colour beneath whatever the widget style draws on top.
void setButtonColour(QPushButton* button, const QColor& colour) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, colour);
  button->setPalette(palette);
  button->setAutoFillBackground(true);
}

// The parent owns the label and deletes it, so callers may drop the returned pointer, as most of
// them here do.
QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& where, double points) {
  auto* label = new QLabel(text, parent);
  label->setFont(WindowLayout::font(points));
  label->setGeometry(where);
  return label;
}

QFrame* makeRectangle(QWidget* parent, const QRect& where) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::Box);
  frame->setGeometry(where);
  // Sent to the bottom of the stacking order: a frame lying above the fields would take the mouse
  // clicks meant for them. It also lets the frame be created before or after the controls it
  // surrounds.
  frame->lower();
  return frame;
}
}  // namespace

// The flags leave a title bar without buttons of its own. The order of the steps matters:
// Form_Load writes into controls that buildControls must have created, and an exception from the
// load leaves the constructor, so no window comes into being.
frmEmpresa::frmEmpresa()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("frmEmpresa"));
  // Closing deletes the object, so it has to live on the heap and must not be used once it has
  // closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kCaption);
  setFont(WindowLayout::font(8.25));
  setFixedSize(WindowLayout::px(11910), WindowLayout::px(6765));
  buildControls();
  centreOverMainWindow(this);
  Form_Load();
}

frmEmpresa::~frmEmpresa() = default;

// Creates a field and, when a caption is given, a label that ends where the field begins. With x
// 110 and labelWidth 100 the label runs from 10 to 110. An empty caption makes no label and its
// width is then unused.
QLineEdit* frmEmpresa::addField(const QString& name, const QString& label, int maxLength,
                                bool centred, int x, int y, int width, int labelWidth) {
  if (!label.isEmpty()) makeLabel(this, label, QRect(x - labelWidth, y, labelWidth, 24), 12);
  auto* field = new QLineEdit(this);
  field->setObjectName(name);
  // A maxLength of 0 stands for no limit of our own: Qt's default stays in force. Passing the 0 on
  // to setMaxLength would make the field accept no text.
  if (maxLength > 0) field->setMaxLength(maxLength);
  field->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
  setFieldLook(field);
  field->setGeometry(x, y, width, 26);
  return field;
}

// Places the controls at fixed pixel positions. Qt's Tab key follows the order of creation unless
// told otherwise, so moving a block here also changes the way through the fields.
void frmEmpresa::buildControls() {
  auto* heading = makeLabel(this, QStringLiteral("DATOS EMPRESA"), QRect(10, 6, 300, 30), 15.75);
  heading->setObjectName(QStringLiteral("lbEmpresa"));
  makeRectangle(this, QRect(5, 40, 784, 214));

  txtCompania =
      addField(QStringLiteral("txtCompañia"), QStringLiteral("Compañía"), 0, true, 570, 8, 210, 90);
  txtCompania->setFont(WindowLayout::font(9.75));
  txtEmpresa = addField(QStringLiteral("txtEmpresa"), QStringLiteral("Empresa"), 40, false, 110, 48,
                        320, 100);
  txtDniCif = addField(QStringLiteral("txtDniCif"), QStringLiteral("DNI / CIF"), 50, true, 540, 48,
                       240, 95);
  txtDireccion = addField(QStringLiteral("txtDireccion"), QStringLiteral("Dirección"), 45, false,
                          110, 82, 320, 100);
  txtNum = addField(QStringLiteral("txtNum"), QStringLiteral("Núm."), 5, true, 490, 82, 55, 55);
  txtPiso = addField(QStringLiteral("txtPiso"), QStringLiteral("Piso"), 5, true, 600, 82, 50, 45);
  txtPuerta =
      addField(QStringLiteral("txtPuerta"), QStringLiteral("Puerta"), 5, true, 720, 82, 60, 65);
  txtCp =
      addField(QStringLiteral("txtCp"), QStringLiteral("Cód.Postal"), 5, true, 110, 116, 70, 100);
  txtPoblacion = addField(QStringLiteral("txtPoblacion"), QStringLiteral("Población"), 25, false,
                          285, 116, 200, 95);
  txtProvincia = addField(QStringLiteral("txtProvincia"), QStringLiteral("Provincia"), 25, false,
                          585, 116, 195, 90);
  txtTelefono = addField(QStringLiteral("txtTelefono"), QStringLiteral("Teléfono"), 50, true, 110,
                         150, 150, 100);
  txtFax = addField(QStringLiteral("txtFax"), QStringLiteral("FAX"), 50, true, 320, 150, 150, 50);
  txtMovil =
      addField(QStringLiteral("txtMovil"), QStringLiteral("Móvil"), 50, true, 545, 150, 150, 65);
  txtReic = addField(QStringLiteral("txtReic"), QStringLiteral("Nº Registro"), 9, true, 120, 184,
                     110, 110);
  txtEmail =
      addField(QStringLiteral("txtEmail"), QStringLiteral("E-Mail"), 40, false, 320, 184, 460, 75);
  makeLabel(this, QStringLiteral("Certificado"), QRect(10, 218, 100, 24), 12);
  cmdBuscar = new QPushButton(QStringLiteral("..."), this);
  cmdBuscar->setObjectName(QStringLiteral("cmdBuscar"));
  cmdBuscar->setGeometry(112, 218, 30, 26);
  cmdVaciar = new QPushButton(QStringLiteral("X"), this);
  cmdVaciar->setObjectName(QStringLiteral("cmdVaciar"));
  cmdVaciar->setGeometry(144, 218, 30, 26);
  // No caption is passed because the label was made separately above: the two buttons stand
  // between it and this field.
  txtCertificado =
      addField(QStringLiteral("txtCertificado"), QString(), 255, false, 180, 218, 600, 0);

  makeLabel(this, QStringLiteral("DATOS TÉCNICO"), QRect(10, 262, 190, 30), 15.75);
  // The buttons start 92 pixels apart and are 88 wide, which leaves a gap of 4: their left edges
  // are 210, 302, 394, 486 and 578. Captions count from 1, the array from 0.
  for (int i = 0; i < kTecnicos; ++i) {
    auto* button = new QPushButton(QStringLiteral("Técnico %1").arg(i + 1), this);
    button->setObjectName(QStringLiteral("cmdTecnico%1").arg(i + 1));
    button->setGeometry(210 + i * 92, 262, 88, 28);
    cmdTecnico[static_cast<size_t>(i)] = button;
  }
  makeRectangle(this, QRect(5, 296, 784, 104));
  // These captions are made once and serve the five sets, whose fields share the same positions.
  // That is why the addField calls below pass no caption.
  makeLabel(this, QStringLiteral("Apellidos"), QRect(12, 306, 95, 24), 12);
  makeLabel(this, QStringLiteral("Nombre"), QRect(420, 306, 75, 24), 12);
  makeLabel(this, QStringLiteral("Carnet"), QRect(12, 350, 95, 24), 12);
  makeLabel(this, QStringLiteral("DNI"), QRect(292, 350, 40, 24), 12);
  // Builds the five sets one on top of another. They are separate widgets, so a set keeps its text
  // while another one is shown. Which set is visible is decided later by showOnlySet.
  for (int i = 0; i < kTecnicos; ++i) {
    const auto at = static_cast<size_t>(i);
    // The object names count from 0, so the first set is "txtNombre(0)", although its button is
    // "cmdTecnico1".
    const QString index = QStringLiteral("(%1)").arg(i);
    txtApellidos[at] =
        addField(QStringLiteral("txtApellidos") + index, QString(), 45, false, 110, 306, 300, 0);
    txtNombre[at] =
        addField(QStringLiteral("txtNombre") + index, QString(), 25, false, 500, 306, 280, 0);
    txtCarnet[at] =
        addField(QStringLiteral("txtCarnet") + index, QString(), 50, true, 110, 350, 170, 0);
    txtDni[at] = addField(QStringLiteral("txtDni") + index, QString(), 50, true, 335, 350, 150, 0);
    auto* frame =
        new QGroupBox(i == 4 ? QStringLiteral("Categoría") : QStringLiteral("Categoria"), this);
    frame->setObjectName(QStringLiteral("Frame1") + index);
    frame->setFont(WindowLayout::font(12));
    frame->setGeometry(500, 336, 280, 58);
    auto* basica = new QRadioButton(QStringLiteral("Básica"), frame);
    basica->setObjectName(QStringLiteral("optBasica") + index);
    basica->setFont(WindowLayout::font(9.75));
    basica->setGeometry(15, 28, 110, 22);
    auto* especialista = new QRadioButton(QStringLiteral("Especialista"), frame);
    especialista->setObjectName(QStringLiteral("optEspecialista") + index);
    especialista->setFont(WindowLayout::font(9.75));
    especialista->setGeometry(140, 28, 130, 22);
    // Choosing one option clears the other; both may stay clear.
    basica->setAutoExclusive(false);
    // While auto exclusion is on, Qt ignores setChecked(false) on the checked button of a group.
    // LimpiarTecnico and MostrarTecnico could then not bring a set back to no category.
    especialista->setAutoExclusive(false);
    // The two handlers act just on being switched on. Clearing the partner sends toggled(false),
    // which its own handler ignores, so they do not keep calling each other.
    connect(basica, &QRadioButton::toggled, this, [especialista](bool on) {
      if (on) especialista->setChecked(false);
    });
    connect(especialista, &QRadioButton::toggled, this, [basica](bool on) {
      if (on) basica->setChecked(false);
    });
    Frame1[at] = frame;
    optBasica[at] = basica;
    optEspecialista[at] = especialista;
  }

  cmdAceptar = new QPushButton(buttonIcon(ButtonPicture::Accept), QStringLiteral("Aceptar"), this);
  cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
  cmdAceptar->setFont(WindowLayout::font(12, true));
  cmdAceptar->setGeometry(520, 408, 128, 38);
  cmdCancelar =
      new QPushButton(buttonIcon(ButtonPicture::Cancel), QStringLiteral("Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  cmdCancelar->setFont(WindowLayout::font(12, true));
  cmdCancelar->setGeometry(656, 408, 128, 38);
  setAcceptCancelKeys(this, cmdAceptar, cmdCancelar);

  // Only digits and backspace reach the postcode.
  KeyFilter::attachTo(txtCp, KeyFilter::Numerica);

  // n is captured by value, since the loop variable is gone by the time a button is clicked. It
  // runs from 1 to 5, as cmdTecnico_Click expects, and is lowered by one for the array.
  for (int n = 1; n <= kTecnicos; ++n)
    connect(cmdTecnico[static_cast<size_t>(n - 1)], &QPushButton::clicked, this,
            [this, n] { runWindowEvent(this, [&] { cmdTecnico_Click(n); }); });
  connect(cmdBuscar, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [&] { cmdBuscar_Click(); }); });
  connect(cmdVaciar, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [&] { cmdVaciar_Click(); }); });
  connect(txtCp, &QLineEdit::textChanged, this,
          [this] { runWindowEvent(this, [&] { txtCp_Change(); }); });
  connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  connect(cmdAceptar, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [&] { cmdAceptar_Click(); }); });
}

// Empties the company fields, fills them from the stored company if there is one, loads the
// technicians and then notes the state. With no company stored the window opens with those fields
// blank.
void frmEmpresa::Form_Load() {
  // The title bar offers no close (see the window flags): the window is left
  // through "Cancelar" or a completed "Aceptar".
  for (QLineEdit* field :
       {txtEmpresa, txtDniCif, txtReic, txtDireccion, txtNum, txtPiso, txtPuerta, txtPoblacion,
        txtCp, txtProvincia, txtTelefono, txtFax, txtMovil, txtCompania, txtEmail, txtCertificado})
    setTextThenRun(field, QString(), [this, field] {
      if (field == txtCp) txtCp_Change();
    });

  if (const std::optional<Company> company = soleCompany()) {
    // The town comes before the postcode on purpose of the lookup in txtCp_Change: a stored town
    // is already in place and is kept. If the stored town is blank, the lookup may fill it from
    // the postcode. In the reverse order the blank town would then overwrite what was found.
    const std::pair<QLineEdit*, QString> fields[] = {
        {txtEmpresa, company->name},       {txtDniCif, company->identityNumber},
        {txtReic, company->registration},  {txtDireccion, company->street},
        {txtNum, company->number},         {txtPiso, company->floor},
        {txtPuerta, company->door},        {txtPoblacion, company->town},
        {txtCp, company->postcode},        {txtProvincia, company->province},
        {txtTelefono, company->telephone}, {txtFax, company->fax},
        {txtMovil, company->mobile},       {txtCompania, company->utility},
        {txtEmail, company->email},        {txtCertificado, company->certificate}};
    for (const auto& [field, text] : fields) {
      // Before C++20 a lambda cannot capture a structured binding, whereas it can capture this
      // plain pointer.
      QLineEdit* target = field;
      setTextThenRun(target, text, [this, target] {
        if (target == txtCp) txtCp_Change();
      });
    }
  }

  // Just a zero is replaced; a number set earlier is kept.
  if (runState.IdTecnico == 0) runState.IdTecnico = 1;

  // The five sets are filled now, not when first shown, because guardar reads them all. A stored
  // technician whose set was still blank would be skipped there and missing from the list handed
  // to saveCompany.
  for (int numberValue = 1; numberValue <= kTecnicos; ++numberValue)
    showStoredTechnician(numberValue);
  // The loop above leaves the fifth set in view, as loading a set also shows it. This call brings
  // the first one to the front and marks its button.
  cmdTecnico_Click(1);
  // Taken after the last field is filled; any earlier, the loaded values themselves would count as
  // unsaved changes.
  saved_ = fieldValues(this);
  // Coming last, this is not reached when the load fails. The main window is enabled again in the
  // close of this window, which would not happen for one that was never made.
  MainWindow::enable(false);
}

// Compares values, not keystrokes: a change that is typed and then typed back counts as no change.
bool frmEmpresa::hasUnsavedChanges() const { return fieldValues(this) != saved_; }

// Marks the chosen button in white and refills its set from the database, which also brings the
// set into view.
void frmEmpresa::cmdTecnico_Click(int numberValue) {
  // The normal colour comes from the application palette because a button's own palette may still
  // hold the white of an earlier choice.
  const QColor face = QApplication::palette().color(QPalette::Button);
  for (int n = 1; n <= kTecnicos; ++n)
    setButtonColour(cmdTecnico[static_cast<size_t>(n - 1)], n == numberValue ? Qt::white : face);
  showStoredTechnician(numberValue);
}

// Numbers count from 1 and sets from 0, so technician 3 goes into set 2. Both ways out finish in
// showOnlySet, so loading a technician also makes that set the visible one.
void frmEmpresa::showStoredTechnician(int numberValue) {
  const std::optional<Technician> technician = loadTechnician(numberValue);
  if (!technician) {
    LimpiarTecnico(numberValue - 1);
    return;
  }
  MostrarTecnico(numberValue - 1, technician->surnames, technician->name, technician->licence,
                 technician->identityNumber, technician->category);
}

// Hiding a set leaves its contents alone. The two category options need no line of their own,
// since they are children of the group box and vanish with it.
void frmEmpresa::showOnlySet(int index) {
  for (int i = 0; i < kTecnicos; ++i) {
    const auto at = static_cast<size_t>(i);
    const bool shown = i == index;
    txtApellidos[at]->setVisible(shown);
    txtCarnet[at]->setVisible(shown);
    txtDni[at]->setVisible(shown);
    txtNombre[at]->setVisible(shown);
    Frame1[at]->setVisible(shown);
  }
}

// The arguments are alike in type, so a swap would compile unnoticed: surnames come before the
// name, and the licence before the identity number. The index counts from 0.
void frmEmpresa::MostrarTecnico(int index, const QString& surnameText, const QString& nameText,
                                const QString& carnet, const QString& dni,
                                const QString& categoria) {
  const auto at = static_cast<size_t>(index);
  txtApellidos[at]->setText(surnameText);
  txtNombre[at]->setText(nameText);
  txtCarnet[at]->setText(carnet);
  txtDni[at]->setText(dni);
  // A reload starts from neither category: a stored one other than "B" or
  // "E" leaves both options clear.
  optBasica[at]->setChecked(false);
  optEspecialista[at]->setChecked(false);
  if (categoria == QLatin1String("B")) optBasica[at]->setChecked(true);
  if (categoria == QLatin1String("E")) optEspecialista[at]->setChecked(true);
  showOnlySet(index);
}

void frmEmpresa::LimpiarTecnico(int index) {
  const auto at = static_cast<size_t>(index);
  txtApellidos[at]->clear();
  txtNombre[at]->clear();
  txtCarnet[at]->clear();
  txtDni[at]->clear();
  optBasica[at]->setChecked(false);
  optEspecialista[at]->setChecked(false);
  showOnlySet(index);
}

void frmEmpresa::cmdBuscar_Click() {
  // The filter is one text holding a description and a pattern with a null character between them.
  // QString stores its length, so the null does not cut the text short.
  const QString chosen =
      SeleccionarArchivo(QStringLiteral("Seleccionar Archivo ..."),
                         QStringLiteral("Adobe PDF (*.pdf)") + QChar(0) + QStringLiteral("*.pdf"),
                         QString())
          .trimmed();
  // An empty answer keeps the certificate path that is already in the field.
  if (!chosen.isEmpty()) txtCertificado->setText(chosen);
}

void frmEmpresa::cmdVaciar_Click() { txtCertificado->clear(); }

// Fills the town from the postcode, but just while the town is blank, so a typed or stored town is
// not overwritten. A postcode without a known town leaves the field as it is.
void frmEmpresa::txtCp_Change() {
  if (!txtPoblacion->text().trimmed().isEmpty()) return;
  if (const auto town = townForPostcode(TownsOf::Records, txtCp->text()))
    txtPoblacion->setText(*town);
}

// A close called from code is not spontaneous, so closeEvent lets it through. Nothing is saved and
// no question is asked.
void frmEmpresa::cmdCancelar_Click() { close(); }

void frmEmpresa::closeEvent(QCloseEvent* event) {
  // The window offers no close of its own: a close asked for by the window
  // system (a key or the title bar) is refused.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  // Undoes the disabling done at the end of Form_Load; without it the main window would stay
  // disabled after this one has gone.
  Form_QueryUnload();
  event->accept();
}

void frmEmpresa::Form_QueryUnload() { MainWindow::enable(true); }

// When guardar returns false the window stays open with its contents, so the user can correct them
// and try again.
void frmEmpresa::cmdAceptar_Click() {
  if (!guardar()) return;
  // Read again after the save because guardar may itself have put a blank into a surname field.
  saved_ = fieldValues(this);
  MsgBox(QStringLiteral("Es necesario reiniciar la aplicación para activar los cambios ..."),
         Msg::OkOnly | Msg::Information);
  // The program ends at once: its databases are closed first.
  closeDatabases();
  endProgram();
}

// There are two kinds of check: a missing required value stops the save, while an identity number
// that fails its test just asks whether to go on. Nothing is stored until the checks and the final
// question are passed.
bool frmEmpresa::guardar() {
  // The company's identity number.
  const QString companyDni = cleanIdentityNumber(txtDniCif->text());
  if (companyDni.isEmpty()) {
    MsgBox(QStringLiteral("El DNI/NIF/NIE/CIF de la empresa es obligatorio"),
           Msg::OkOnly | Msg::Critical, QStringLiteral("Error"));
    return false;
  }
  if (!identityNumberPasses(companyDni)) {
    QString question;
    // The number has already failed at this point; the kind of check just selects the wording of
    // the question.
    switch (identityCheckFor(companyDni)) {
      case IdentityCheck::Nif:
        question = QStringLiteral("El DNI/NIF de la empresa no es correcto, quiere continuar?");
        break;
      case IdentityCheck::CifNie:
        question = QStringLiteral("El CIF o NIE de la empresa no es correcto, quiere continuar?");
        break;
      case IdentityCheck::WrongLength:
        question =
            QStringLiteral("El DNI/NIF/NIE/CIF de la empresa no es correcto, quiere continuar?");
        break;
    }
    if (MsgBox(question, Msg::YesNo | Msg::Critical, QStringLiteral("Error")) == Msg::No)
      return false;
  }

  // The technicians whose set holds data.
  std::array<bool, kTecnicos> withData{};
  // One filled field out of name, surnames, identity number and licence makes a set count. The
  // category takes no part. A set with data then needs the three values checked below; surnames
  // may be missing. With surnames alone, for example, it stops at the message about the name.
  for (int i = 0; i < kTecnicos; ++i) {
    const auto at = static_cast<size_t>(i);
    const QString nameText = txtNombre[at]->text();
    const QString carnet = txtCarnet[at]->text();
    const QString dni = txtDni[at]->text();
    withData[at] = !isBlank(nameText) || !isBlank(txtApellidos[at]->text()) || !isBlank(dni) ||
                   !isBlank(carnet);
    if (!withData[at]) continue;
    if (isBlank(nameText)) {
      MsgBox(QStringLiteral("El nombre del técnico es obligatorio"), Msg::OkOnly | Msg::Critical);
      return false;
    }
    if (isBlank(carnet)) {
      MsgBox(QStringLiteral("El carnet del técnico es obligatorio. En el caso de no tener, "
                            "introduzca el DNI otra vez"),
             Msg::OkOnly | Msg::Critical);
      return false;
    }
    if (isBlank(dni)) {
      MsgBox(QStringLiteral("El dni del técnico es obligatorio"), Msg::OkOnly | Msg::Critical);
      return false;
    }
    // The cleaned number serves the check alone; what is stored further down is the text of the
    // field in capitals.
    const QString cleaned = cleanIdentityNumber(dni);
    if (identityNumberPasses(cleaned)) continue;
    QString leadIn;
    switch (identityCheckFor(cleaned)) {
      case IdentityCheck::Nif: leadIn = QStringLiteral("El DNI/NIF del tècnic "); break;
      case IdentityCheck::CifNie: leadIn = QStringLiteral("El CIF o NIE del tècnic "); break;
      case IdentityCheck::WrongLength:
        leadIn = QStringLiteral("El DNI/NIF/NIE/CIF del tècnic ");
        break;
    }
    if (MsgBox(leadIn + QString::number(i + 1) + QStringLiteral(" no és correcte, vol continuar?"),
               Msg::YesNo | Msg::Critical, QStringLiteral("Error")) == Msg::No)
      return false;
  }

  // The second button, No, is the default, so pressing Enter without reading does not save.
  if (MsgBox(QStringLiteral("¿Está seguro que quiere guardar los datos de la empresa y del "
                            "técnico/s?"),
             Msg::YesNo | Msg::Information | Msg::DefaultButton2) == Msg::No)
    return false;

  QString nameText = txtEmpresa->text();
  // An apostrophe in the company name is stored as an acute accent character: "L'Arc" becomes
  // "L´Arc". The other fields are stored without this change.
  nameText.replace(QLatin1Char('\''), QChar(0x00B4));
  Company company;
  company.name = nameText;
  company.identityNumber = txtDniCif->text().toUpper();
  // The parts are joined with one blank each, and an empty part still leaves its blank. "Calle
  // Mayor", "5", no floor and door "2" give "Calle Mayor 5", two blanks and "2".
  company.fullAddress = txtDireccion->text() + QLatin1Char(' ') + txtNum->text() +
                        QLatin1Char(' ') + txtPiso->text() + QLatin1Char(' ') + txtPuerta->text();
  company.street = txtDireccion->text();
  company.number = txtNum->text();
  company.floor = txtPiso->text();
  company.door = txtPuerta->text();
  company.town = txtPoblacion->text();
  company.postcode = txtCp->text();
  company.province = txtProvincia->text();
  company.telephone = txtTelefono->text();
  company.fax = txtFax->text();
  company.mobile = txtMovil->text();
  company.registration = txtReic->text();
  company.eic = QString("");
  company.utility = txtCompania->text();
  company.email = txtEmail->text();
  company.certificate = txtCertificado->text();
  company.eicText = QString("");

  std::vector<Technician> technicians;
  for (int i = 0; i < kTecnicos; ++i) {
    const auto at = static_cast<size_t>(i);
    if (!withData[at]) continue;
    // A technician without surnames is stored with one blank.
    if (isBlank(txtApellidos[at]->text())) txtApellidos[at]->setText(QStringLiteral(" "));
    Technician technician;
    // The number comes from the place of the set, not from a running count. With sets 1 and 3
    // filled, the numbers are 1 and 3, and each technician returns under the same button at the
    // next load.
    technician.id = i + 1;
    technician.name = txtNombre[at]->text();
    technician.surnames = txtApellidos[at]->text();
    technician.identityNumber = txtDni[at]->text().toUpper();
    technician.licence = txtCarnet[at]->text().toUpper();
    // "E" and "B" are the letters MostrarTecnico looks for when loading. The toggle handlers leave
    // at most one option on, so the order of the two tests does not affect the result.
    technician.category = optEspecialista[at]->isChecked() ? QStringLiteral("E")
                          : optBasica[at]->isChecked()     ? QStringLiteral("B")
                                                           : QString("");
    technicians.push_back(technician);
  }
  // The company and the technicians go in together or not at all.
  saveCompany(company, technicians);
  return true;
}
