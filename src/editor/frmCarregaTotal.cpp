/*
 * Edits the building's supply line and, on Aceptar, stores it in DatosProyecto and saves the
 * project. The fields form a chain: power gives the current, the current fills the fuse and
 * section lists, the section gives the conductors, and power, length, neutral section and material
 * give the voltage drop. Change notifications drive the chain and also fire for text set by code,
 * so the order of assignments matters, above all in Form_Load. The shared flag
 * runState.AvisoCaidaTension goes down after a warning. Opening disables the board; cancelling
 * enables it again, and saving closes it.
 */
#include "editor/frmCarregaTotal.h"
#include "frame/windows/AcceptCancelKeys.h"
#include "frame/windows/MainWindow.h"
#include "frame/windows/WindowEvent.h"
#include "frame/windows/frmPorcent.h"

#include "editor/EditorSequence.h"
#include "editor/EditorWindows.h"
#include "editor/LineCandidates.h"
#include "editor/frmVuvInicial.h"
#include "editorkit/EditorServices.h"
#include "editorkit/MeterBoard.h"
#include "editorkit/frmCaidaTension.h"
#include "frame/AppState.h"
#include "frame/windows/Funciones.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowLayout.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"
#include "records/CompanyRecords.h"
#include "sizing/BuildingLoad.h"
#include "sizing/CableDesignations.h"
#include "sizing/CableMaterial.h"
#include "sizing/SizingFormulas.h"
#include "store/DatosProyecto.h"
#include "store/LookupTables.h"
#include "store/MainVoltage.h"
#include "store/ProjectCopies.h"
#include "store/ProjectSave.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>

namespace {

const QString kCaption = QStringLiteral("Carga Total del Edificio");
const QString kLengthTitle = QStringLiteral("Carrega Total de l'Edifici");
// These codes are also what DatosProyecto.CableCUAL stores and what the drop calculation takes as
// the line's material.
constexpr int kCopper = 1;
constexpr int kAluminium = 2;

// A field holding nothing but blanks counts as empty, so number and whole read it as 0 instead of
// failing.
bool empty(const QString& text) { return text.trimmed().isEmpty(); }

// A field read as a number: empty gives 0, a text that is no number fails.
double number(const QString& text) {
  if (empty(text)) return 0;
  const std::optional<double> value = NumberText::parse(text);
  if (!value) throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
  return *value;
}

// A field read as a 16-bit whole number (halves to even); empty gives 0.
qint16 whole(const QString& text) {
  if (empty(text)) return 0;
  return NumberText::toWhole16(text);
}

// The drop of the line computed with a given conductor material.
// Admissible power of the fuse: kind 3 for the three-phase main voltages, 2
// for "230"; another main voltage leaves maxadmissible as it was.
void admisible() {
  const QString& tension = DatosProyecto.tensioprincipal;
  int kind = 0;
  if (tension == MainVoltage::kThreePhase400 || tension == MainVoltage::kThreePhase230)
    kind = 3;
  else if (tension == MainVoltage::kSinglePhase230)
    kind = 2;
  if (kind == 0) return;
  // The fuse is read from the project, not from the window, so callers must store cgpincartiux
  // before they call this.
  DatosProyecto.maxadmissible =
      CalculoPotencia(NumberText::toWhole16(DatosProyecto.tensiolga), DatosProyecto.cgpincartiux,
                      static_cast<int16_t>(kind));
}

}  // namespace

// The controls and their connections must exist before loading, since Form_Load fills the fields
// and relies on the handlers that this sets off.
frmCarregaTotal::frmCarregaTotal() {
  build();
  Form_Load();
}

// Creates the controls at fixed places, then connects them. The connections come last, so nothing
// done while building reaches a handler.
void frmCarregaTotal::build() {
  using WindowLayout::place;
  setObjectName(QStringLiteral("frmCarregaTotal"));
  setWindowTitle(kCaption);
  setFont(WindowLayout::font(8.25));

  // Returns the label because one of them, lbCParcial_, is kept: showDropWarning colours it.
  auto label = [this](QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(WindowLayout::rect(left, top, width, 255));
    return l;
  };
  auto field = [](QWidget* parent, const QString& name, int left, int top, int width) {
    auto* edit = new QLineEdit(parent);
    WindowLayout::place(edit, name, left, top, width, 315);
    return edit;
  };
  auto readOnly = [](QLineEdit* edit) {
    edit->setReadOnly(true);
    return edit;
  };
  auto list = [](QWidget* parent, const QString& name, int left, int top, int width) {
    auto* combo = new QComboBox(parent);
    WindowLayout::place(combo, name, left, top, width, 315);
    combo->setEditable(true);
    // A typed text stays in the edit field and does not become a list entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
  };
  using FT = KeyFilter;

  // Left column: the line.
  label(this, QStringLiteral("Fecha"), 240, 240, 1800);
  txtFechaVUV = field(this, QStringLiteral("txtFechaVUV"), 2160, 210, 1500);
  label(this, QStringLiteral("Potencia"), 240, 660, 1800);
  txtPotenciaTotal = field(this, QStringLiteral("txtPotenciaTotal"), 2160, 630, 1500);
  FT::attachTo(txtPotenciaTotal, FT::Decimal);
  label(this, QStringLiteral("Intensidad"), 240, 1080, 1800);
  txtIntensidadTotal =
      readOnly(field(this, QStringLiteral("txtIntensidadTotal"), 2160, 1050, 1500));
  label(this, QStringLiteral("Sección"), 240, 1500, 1800);
  cboSeccion = list(this, QStringLiteral("cboSeccion"), 2160, 1470, 1500);
  label(this, QStringLiteral("Fusible"), 240, 1920, 1800);
  InCartuix = list(this, QStringLiteral("InCartuix"), 2160, 1890, 1500);
  label(this, QStringLiteral("Longitud"), 240, 2340, 1800);
  txtLongitud = field(this, QStringLiteral("txtLongitud"), 2160, 2310, 1500);
  FT::attachTo(txtLongitud, FT::Numerica);
  label(this, QStringLiteral("Máxima Admisible"), 240, 2760, 1800);
  txtMaxAdmissible = readOnly(field(this, QStringLiteral("txtMaxAdmissible"), 2160, 2730, 1500));
  label(this, QStringLiteral("Potencia Original"), 240, 3180, 1800);
  txtPotenciaOriginal = field(this, QStringLiteral("txtPotenciaOriginal"), 2160, 3150, 1500);
  FT::attachTo(txtPotenciaOriginal, FT::Decimal);
  label(this, QStringLiteral("Momento"), 240, 3600, 1800);
  txtMoment = readOnly(field(this, QStringLiteral("txtMoment"), 2160, 3570, 1500));
  lbCParcial_ = label(this, QStringLiteral("Caída Parcial/Total"), 240, 4020, 1800);
  lbCParcial_->setObjectName(QStringLiteral("lbCParcial"));
  txtCParcial = readOnly(field(this, QStringLiteral("txtCParcial"), 2160, 3990, 1500));

  // Right column: the cable and its laying.
  fraTipoCable = new QGroupBox(QStringLiteral("Tipo Cable"), this);
  place(fraTipoCable, QStringLiteral("fraTipoCable"), 3960, 120, 4320, 1020);
  cboTipoCable = list(fraTipoCable, QStringLiteral("cboTipoCable"), 120, 300, 2880);
  optCU = new QRadioButton(QStringLiteral("CU"), fraTipoCable);
  place(optCU, QStringLiteral("optCU"), 3120, 240, 900, 255);
  optAl = new QRadioButton(QStringLiteral("Al"), fraTipoCable);
  place(optAl, QStringLiteral("optAl"), 3120, 600, 900, 255);

  label(this, QStringLiteral("Diámetro Tubo"), 3960, 1260, 2040);
  txtDiametroTubo = field(this, QStringLiteral("txtDiametroTubo"), 6120, 1230, 1200);
  FT::attachTo(txtDiametroTubo, FT::Decimal);
  label(this, QStringLiteral("Tensión Nom.Aislam."), 3960, 1680, 2040);
  txtTensionNomialA = field(this, QStringLiteral("txtTensionNomialA"), 6120, 1650, 1200);
  FT::attachTo(txtTensionNomialA, FT::Numerica);

  fraSinTubo = new QGroupBox(QStringLiteral("Sin Tubo Protector"), this);
  place(fraSinTubo, QStringLiteral("fraSinTubo"), 3960, 2040, 4320, 600);
  optSiEncastat = new QRadioButton(QStringLiteral("Si"), fraSinTubo);
  place(optSiEncastat, QStringLiteral("optSiEncastat"), 240, 270, 900, 255);
  optNoEncastat = new QRadioButton(QStringLiteral("No"), fraSinTubo);
  place(optNoEncastat, QStringLiteral("optNoEncastat"), 1440, 270, 900, 255);

  label(this, QStringLiteral("Empotrado mm."), 3960, 2820, 2040);
  txtEncastat = field(this, QStringLiteral("txtEncastat"), 6120, 2790, 1200);
  FT::attachTo(txtEncastat, FT::Numerica);
  label(this, QStringLiteral("Sin Empotrar. mm."), 3960, 3240, 2040);
  txtSenseEncastat = field(this, QStringLiteral("txtSenseEncastat"), 6120, 3210, 1200);
  FT::attachTo(txtSenseEncastat, FT::Numerica);
  label(this, QStringLiteral("Con. Enterra. prof.m"), 3960, 3660, 2040);
  txtConductEnterrat = field(this, QStringLiteral("txtConductEnterrat"), 6120, 3630, 1200);
  FT::attachTo(txtConductEnterrat, FT::Decimal);
  label(this, QStringLiteral("Aislam. Instal."), 3960, 4080, 2040);
  txtAillamentInst = field(this, QStringLiteral("txtAillamentInst"), 6120, 4050, 1200);
  FT::attachTo(txtAillamentInst, FT::Numerica);
  label(this, QStringLiteral("Conductor Neutro"), 3960, 4500, 2040);
  // Read-only because the value is derived: applySection takes it from the section's designation.
  txtConductNeutre = readOnly(field(this, QStringLiteral("txtConductNeutre"), 6120, 4470, 1200));
  label(this, QStringLiteral("Conductor Protec."), 3960, 4920, 2040);
  txtConductProtec = field(this, QStringLiteral("txtConductProtec"), 6120, 4890, 1200);

  fraTipoInstalacion = new QGroupBox(QStringLiteral("Tipo de Instalación"), this);
  place(fraTipoInstalacion, QStringLiteral("fraTipoInstalacion"), 240, 4440, 3480, 600);
  optNueva = new QRadioButton(QStringLiteral("Nueva"), fraTipoInstalacion);
  place(optNueva, QStringLiteral("optNueva"), 120, 270, 900, 255);
  optAmpliacion = new QRadioButton(QStringLiteral("Ampliación"), fraTipoInstalacion);
  place(optAmpliacion, QStringLiteral("optAmpliacion"), 1080, 270, 1260, 255);
  optReforma = new QRadioButton(QStringLiteral("Reforma"), fraTipoInstalacion);
  place(optReforma, QStringLiteral("optReforma"), 2400, 270, 1000, 255);

  label(this, QStringLiteral("Observaciones"), 240, 5220, 2040);
  txtObservaciones = new QTextEdit(this);
  place(txtObservaciones, QStringLiteral("txtObservaciones"), 240, 5490, 8040, 900);
  txtObservaciones->setAcceptRichText(false);
  // Tab moves on to the next control, as in every other field.
  txtObservaciones->setTabChangesFocus(true);
  connect(txtObservaciones, &QTextEdit::textChanged, this, [this] {
    const QString text = txtObservaciones->toPlainText();
    if (text.size() > 255) {
      // Setting the text again would call this same handler without the blocker. It also puts the
      // cursor at the start, so the cursor is moved back to the end; a pasted text of 300
      // characters keeps its first 255.
      const QSignalBlocker block(txtObservaciones);
      txtObservaciones->setPlainText(text.left(255));
      txtObservaciones->moveCursor(QTextCursor::End);
    }
  });

  cmdAceptar =
      EditorServices::iconButton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"),
                                 ButtonPicture::Accept, 2160, 6570, 1695, 735);
  cmdCancelar =
      EditorServices::iconButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"),
                                 ButtonPicture::Cancel, 4560, 6570, 1695, 735);
  setAcceptCancelKeys(this, cmdAceptar, cmdCancelar);

  // Options are exclusive within their frame; they are managed here so that a
  // simple project can show none of them.
  for (QRadioButton* o :
       {optCU, optAl, optSiEncastat, optNoEncastat, optNueva, optAmpliacion, optReforma})
    o->setAutoExclusive(false);
  // A click on the option already selected changes nothing.
  connect(optCU, &QRadioButton::clicked, this, [this] {
    // With auto-exclusion off, a click toggles the button. An option that was already selected
    // therefore arrives here unchecked, which passes false: selectOption checks it again and no
    // drop is recalculated.
    selectOption(optCU, {optCU, optAl}, optCU->isChecked());
  });
  connect(optAl, &QRadioButton::clicked, this, [this] {
    selectOption(optAl, {optCU, optAl}, optAl->isChecked());
  });
  connect(optSiEncastat, &QRadioButton::clicked, this, [this] {
    // These options enter no calculation, so nothing has to be notified; the call just restores
    // the rule of one selected option per frame.
    selectOption(optSiEncastat, {optSiEncastat, optNoEncastat}, false);
  });
  connect(optNoEncastat, &QRadioButton::clicked, this, [this] {
    selectOption(optNoEncastat, {optSiEncastat, optNoEncastat}, false);
  });
  for (QRadioButton* o : {optNueva, optAmpliacion, optReforma})
    connect(o, &QRadioButton::clicked, this, [this, o] {
      selectOption(o, {optNueva, optAmpliacion, optReforma}, false);
    });

  // textChanged and currentTextChanged fire for text set by code as well as for typing, while
  // activated fires for a choice of the user. Filling a field in Form_Load thus runs the change
  // handlers but not the click ones.
  connect(txtPotenciaTotal, &QLineEdit::textChanged, this,
          [this] { runWindowEvent(this, [this] { txtPotenciaTotal_Change(); }); });
  connect(cboSeccion, &QComboBox::currentTextChanged, this,
          [this] { runWindowEvent(this, [this] { cboSeccion_Change(); }); });
  connect(cboSeccion, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { cboSeccion_Click(); }); });
  connect(txtLongitud, &QLineEdit::textChanged, this,
          [this] { runWindowEvent(this, [this] { txtLongitud_Change(); }); });
  connect(cboTipoCable, &QComboBox::currentTextChanged, this,
          [this] { runWindowEvent(this, [this] { cboTipoCable_Change(); }); });
  connect(InCartuix, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { InCartuix_Click(); }); });
  // Each editable list is watched together with its inner editor, and eventFilter treats the two
  // as one field.
  for (QWidget* w : {static_cast<QWidget*>(cboSeccion), static_cast<QWidget*>(InCartuix),
                     static_cast<QWidget*>(txtLongitud)})
    w->installEventFilter(this);
  cboSeccion->lineEdit()->installEventFilter(this);
  InCartuix->lineEdit()->installEventFilter(this);
  connect(cmdAceptar, &QPushButton::clicked, this,
          [this] { runWindowEvent(kCaption, [this] { cmdAceptar_Click(); }); });
  connect(cmdCancelar, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [this] { cmdCancelar_Click(); }); });

  WindowLayout::fixedWindow(this, 8520, 7560);
}

bool frmCarregaTotal::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == cboSeccion || watched == cboSeccion->lineEdit()) {
      // While the list still has the focus, the field has not really been left and the handler
      // waits.
      if (!cboSeccion->hasFocus()) runWindowEvent(this, [this] { cboSeccion_LostFocus(); });
    } else if (watched == InCartuix || watched == InCartuix->lineEdit()) {
      // Leaving the fuse field runs the same handler as choosing an entry, so a typed fuse is
      // taken as well.
      if (!InCartuix->hasFocus()) runWindowEvent(this, [this] { InCartuix_Click(); });
    } else if (watched == txtLongitud) {
      // Needs no runWindowEvent around it, as it runs its work through a StepRunner of its own.
      txtLongitud_LostFocus();
    }
  }
  // The focus change is observed, not consumed, so the control still receives it.
  return QWidget::eventFilter(watched, event);
}

// --- Options ----------------------------------------------------------------

void frmCarregaTotal::selectOption(QRadioButton* option,
                                   const std::initializer_list<QRadioButton*>& group, bool notify) {
  // The other options are cleared and the chosen one set with their signals blocked. Handlers
  // therefore see the finished selection, and the recalculation runs at most once, through the
  // notify branch below.
  for (QRadioButton* o : group)
    if (o != option) {
      const QSignalBlocker block(o);
      o->setChecked(false);
    }
  {
    const QSignalBlocker block(option);
    option->setChecked(true);
  }
  if (!notify) return;
  runWindowEvent(this, [this, option] { material(option == optCU ? kCopper : kAluminium); });
}

int frmCarregaTotal::shownMaterial() const {
  if (optCU->isChecked()) return kCopper;
  if (optAl->isChecked()) return kAluminium;
  // Neither option is checked in a simple project, where Form_Load clears them all; the project's
  // stored material then decides.
  return DatosProyecto.CableCUAL;
}

// The drop of the line, always with the material the window shows.
double frmCarregaTotal::lineDrop(double potencia, const QString& longitud,
                                 const QString& sectionText) const {
  // Length and section enter the formula as whole numbers, halves to even, so a length of 12,5
  // counts as 12 here, while the moment is calculated with the unrounded length.
  const qint16 length = whole(longitud);
  const qint16 section = whole(sectionText);
  SupplyLine line = supplyLineOf(DatosProyecto);
  // The material is replaced in a local line, so the project keeps its own until Aceptar.
  line.material = static_cast<int16_t>(shownMaterial());
  return CalculoCaidaTension(line, potencia, length, section);
}

// --- Handlers ---------------------------------------------------------------

void frmCarregaTotal::showDropWarning() {
  // The limit is compared after rounding to two decimals: 1,504 becomes 1,50 and passes, 1,506
  // becomes 1,51 and warns. An empty field reads as 0 and turns the label black again.
  const double drop = NumberText::roundHalfAwayFromZero(number(txtCParcial->text()), 2);
  QPalette p = lbCParcial_->palette();
  if (drop > 1.5) {
    warnOfVoltageDrop(this);
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    // Lowered after the warning, so a recalculation that follows in the same change finds the flag
    // down.
    runState.AvisoCaidaTension = false;
  } else {
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
  }
  lbCParcial_->setPalette(p);
}

void frmCarregaTotal::computeLineCandidates() {
  // Without a power the current and both lists stay as they are.
  if (empty(txtPotenciaTotal->text())) return;
  const double current = CalculoIntensidad(
      supplyLineOf(DatosProyecto), number(txtPotenciaTotal->text()), DatosProyecto.cosinusfilga);
  // The lists are looked up with the text of this field, so what the user sees is exactly what
  // selects the cables.
  txtIntensidadTotal->setText(NumberText::plain(current));
  CargarSeccionesVUV(InCartuix, cboSeccion, txtDiametroTubo, txtIntensidadTotal->text());
}

// Recalculates the drop for the new power with the present section, then drops the section text
// and offers the candidates for the new current.
void frmCarregaTotal::txtPotenciaTotal_Change() {
  runState.AvisoCaidaTension = true;
  txtLongitud_LostFocus();
  // The current must be cleared before the section text. Changing that text runs applySection,
  // which returns at once on an empty current and so leaves the conductor fields alone.
  txtIntensidadTotal->clear();
  cboSeccion->setEditText(QString());
  txtDiametroTubo->clear();
  computeLineCandidates();
}

// Runs for each letter typed as well as for a choice. A choice that changes the text thus reaches
// applySection twice, here and through cboSeccion_Click.
void frmCarregaTotal::cboSeccion_Change() {
  runState.AvisoCaidaTension = false;
  applySection();
}

void frmCarregaTotal::cboSeccion_Click() {
  runState.AvisoCaidaTension = true;
  applySection();
}

void frmCarregaTotal::cboSeccion_LostFocus() { applySection(); }

void frmCarregaTotal::applySection() {
  // The current is the sign that the power has been worked out; until then a section derives
  // nothing.
  if (txtIntensidadTotal->text().isEmpty()) return;
  txtConductProtec->clear();
  txtConductNeutre->clear();
  // Both start at 0 for a text that is no designation. Without an x in the text the neutral field
  // stays empty, which also keeps the drop from being calculated, and the protective field shows
  // 0.
  QString protective = QStringLiteral("0");
  QString neutral = QStringLiteral("0");
  const QString designation = cboSeccion->currentText();
  if (designation.contains(QLatin1Char('x')) || designation.contains(QLatin1Char('X'))) {
    if (designation.contains(QLatin1Char('+'))) {
      protective = NumberText::plain(ObtenerProteccion(designation));
      txtConductProtec->setText(protective);
    }
    neutral = NumberText::plain(ObtenerSeccion(designation));
    txtConductNeutre->setText(neutral);
  }
  // A designation without a + part, or one whose part gives 0, takes the protective conductor
  // equal to the neutral: a neutral of 25 gives a protective of 25.
  if (protective == QStringLiteral("0")) {
    protective = neutral;
    txtConductProtec->setText(protective);
  }

  txtCParcial->clear();
  if (!empty(txtLongitud->text()) && !empty(txtPotenciaTotal->text()) &&
      !empty(txtConductNeutre->text())) {
    txtCParcial->setText(NumberText::plain(
        lineDrop(number(txtPotenciaTotal->text()), txtLongitud->text(), txtConductNeutre->text())));
    // Raised before showDropWarning, because cboSeccion_Change has just lowered it.
    runState.AvisoCaidaTension = true;
    showDropWarning();
  }

  txtDiametroTubo->clear();
  if (!empty(txtPotenciaTotal->text())) {
    // The conduit follows from the current, not from the chosen section. When no diameter is found
    // the field stays empty.
    if (const auto diametro = conduitDiameterFor(number(txtIntensidadTotal->text())))
      txtDiametroTubo->setText(*diametro);
  }
  // Fills in the moment, which this method does not calculate, and works out the drop again from
  // the same fields.
  txtLongitud_LostFocus();
}

void frmCarregaTotal::txtLongitud_Change() {
  runState.AvisoCaidaTension = true;
  txtLongitud_LostFocus();
}

// Rebuilds moment and drop from the fields. Despite the name it also runs on each change of length
// or power and at the end of applySection, so it must give the same result however often it is
// called.
void frmCarregaTotal::txtLongitud_LostFocus() {
  StepRunner steps(kLengthTitle);
  steps.run([this] {
    txtMoment->clear();
    txtCParcial->clear();
  });
  // Both results were cleared first, so a missing input leaves them empty instead of showing
  // values for older inputs.
  if (empty(txtLongitud->text()) || empty(txtPotenciaTotal->text()) ||
      empty(txtConductNeutre->text()))
    return;
  steps.run([this] {
    // Power times length: 30 by 20 gives 600.
    txtMoment->setText(
        NumberText::grouped(number(txtPotenciaTotal->text()) * number(txtLongitud->text()), 2));
  });
  steps.run([this] {
    txtCParcial->setText(NumberText::plain(
        lineDrop(number(txtPotenciaTotal->text()), txtLongitud->text(), txtConductNeutre->text())));
  });
  steps.run([this] {
    // When the calculation has failed the field is still empty, and the warning is skipped.
    if (!txtCParcial->text().isEmpty()) showDropWarning();
  });
}

// Recalculates even if the option was already selected, unlike a click with the mouse.
void frmCarregaTotal::optCU_Click() { selectOption(optCU, {optCU, optAl}, true); }
void frmCarregaTotal::optAl_Click() { selectOption(optAl, {optCU, optAl}, true); }

// Shows the drop for the material passed in, where lineDrop would take the one of the options.
// Does nothing until power, length and neutral section are all filled.
void frmCarregaTotal::material(int cableKind) {
  if (empty(txtPotenciaTotal->text()) || empty(txtLongitud->text()) ||
      empty(txtConductNeutre->text()))
    return;
  const qint16 length = whole(txtLongitud->text());
  const qint16 section = whole(txtConductNeutre->text());
  SupplyLine line = supplyLineOf(DatosProyecto);
  line.material = static_cast<int16_t>(cableKind);
  const double drop = CalculoCaidaTension(line, number(txtPotenciaTotal->text()), length, section);
  txtCParcial->setText(NumberText::plain(drop));
  runState.AvisoCaidaTension = true;
  showDropWarning();
}

void frmCarregaTotal::cboTipoCable_Change() { followCableType(true); }

void frmCarregaTotal::followCableType(bool runMaterial) {
  QRadioButton* wanted = optionForCableType(cboTipoCable->currentText());
  // Typing a cable type calls this for each letter; while the material stays the same, nothing is
  // recalculated.
  if (wanted->isChecked()) return;
  selectOption(wanted, {optCU, optAl}, runMaterial);
}

// The material the cable type names; aluminium for any other text, the empty
// one included.
QRadioButton* frmCarregaTotal::optionForCableType(const QString& cableType) const {
  return materialNamed(cableType).value_or(kAluminiumMaterial) == kCopperMaterial ? optCU : optAl;
}

void frmCarregaTotal::InCartuix_Click() { fusible(); }

// Writes the fuse and its admissible power into the project at once, without waiting for Aceptar.
void frmCarregaTotal::fusible() {
  if (empty(InCartuix->currentText())) {
    DatosProyecto.cgpincartiux = 0;
    DatosProyecto.maxadmissible = 0;
    txtMaxAdmissible->clear();
    return;
  }
  DatosProyecto.cgpincartiux = whole(InCartuix->currentText());
  // Takes the fuse stored on the line above, so the order counts. With a main voltage that
  // admisible does not handle, the earlier power stays and is shown.
  admisible();
  txtMaxAdmissible->setText(NumberText::grouped(DatosProyecto.maxadmissible, 2));
}

// --- Opening ----------------------------------------------------------------

void frmCarregaTotal::Form_Load() {
  // Fills the window in separate steps: defaults first, then the values of a new or a stored
  // project, and last the blanking for a simple project. Later steps overwrite what the change
  // handlers of earlier ones have written.
  StepRunner steps(kLengthTitle);
  // The close box is left out of the window's frame (fixedWindow).
  steps.run([] { runState.AvisoCaidaTension = true; });
  steps.run([this] {
    // Adding the entries selects the first one for a moment, which without the blocker would run
    // the cable type's handler.
    const QSignalBlocker block(cboTipoCable);
    cboTipoCable->addItems({QStringLiteral("TOXFREE ZH RZ1-K AS"),
                            QStringLiteral("TOXFREE ZH RZ1 (AS) AL"), QStringLiteral("CU")});
    cboTipoCable->setCurrentIndex(-1);
    cboTipoCable->setEditText(QString());
  });
  // A fresh window.
  steps.run([this] {
    selectOption(optCU, {optCU, optAl}, false);
    txtTensionNomialA->setText(QStringLiteral("1000"));
    selectOption(optNoEncastat, {optSiEncastat, optNoEncastat}, false);
    txtAillamentInst->setText(QStringLiteral("500"));
    selectOption(optNueva, {optNueva, optAmpliacion, optReforma}, false);
  });
  // Evaluated inside the steps that show it, so a failure belongs to that step. A load of 25000 is
  // shown as 25.
  auto potencia = [] { return buildingLoad(DatosProyecto) / 1000; };
  const ProjectData& p = DatosProyecto;

  if (runState.NuevoProyecto) {
    steps.run([&] { txtPotenciaTotal->setText(NumberText::grouped(potencia(), 2)); });
    steps.run([this] { computeLineCandidates(); });
    // Stands until a section is chosen; applySection then writes the protective conductor anew.
    steps.run([&] { txtConductProtec->setText(QString::number(p.terra)); });
    steps.run([this] {
      txtFechaVUV->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    });
    // The cable type is still empty here, which counts as aluminium, so this moves the selection
    // from the default optCU to optAl.
    steps.run([this] { followCableType(true); });
  } else {
    steps.run([this] { setWindowTitle(windowTitle() + QStringLiteral(" Modificación")); });
    steps.run([&] {
      // Length and neutral section go in before the power. The power's change handler then has all
      // three inputs and can calculate the drop.
      txtFechaVUV->setText(p.fechalga);
      txtLongitud->setText(QString::number(p.longituttotal));
      txtPotenciaOriginal->setText(p.potenciaoriginal == 0 ? QString()
                                                           : NumberText::plain(p.potenciaoriginal));
      txtConductNeutre->setText(QString::number(p.conducteneutretotal));
      txtConductProtec->setText(QString::number(p.conducteprotectotal));
    });
    steps.run([&] { txtPotenciaTotal->setText(NumberText::grouped(potencia(), 2)); });
    steps.run([this] {
      // The same results as in txtLongitud_LostFocus, but without showing the warning.
      txtMoment->clear();
      txtCParcial->clear();
      if (empty(txtLongitud->text()) || empty(txtPotenciaTotal->text()) ||
          empty(txtConductNeutre->text()))
        return;
      txtMoment->setText(
          NumberText::grouped(number(txtPotenciaTotal->text()) * number(txtLongitud->text()), 2));
      txtCParcial->setText(NumberText::plain(lineDrop(
          number(txtPotenciaTotal->text()), txtLongitud->text(), txtConductNeutre->text())));
    });
    steps.run([this] {
      // The same order as in txtPotenciaTotal_Change: with the current empty, clearing the section
      // text does not touch the conductors loaded above.
      txtIntensidadTotal->clear();
      cboSeccion->setEditText(QString());
      txtDiametroTubo->clear();
      computeLineCandidates();
    });
    // Must follow the filling of the lists, which empties the section text.
    steps.run([&] { cboSeccion->setEditText(p.secciototal); });
    steps.run([&] {
      // Must follow the section: its handler writes a diameter derived from the current, and the
      // stored one has to replace it.
      txtDiametroTubo->setText(QString::number(p.diametretubtotal));
      {
        // The material option is settled below.
        const QSignalBlocker block(cboTipoCable);
        cboTipoCable->setEditText(p.tipuscabletotal);
      }
      txtTensionNomialA->setText(QString::number(p.tensionominalaillamenttotal));
      // A stored -1, which is what Aceptar writes when neither option is checked, matches neither
      // test, so the default No stays.
      if (p.sensetubprotectortotal == 1)
        selectOption(optSiEncastat, {optSiEncastat, optNoEncastat}, false);
      if (p.sensetubprotectortotal == 0)
        selectOption(optNoEncastat, {optSiEncastat, optNoEncastat}, false);
      txtEncastat->setText(QString::number(p.encastattotal));
      txtSenseEncastat->setText(QString::number(p.senseencastattotal));
      txtConductEnterrat->setText(NumberText::plain(p.conducteenterrattotal));
      txtAillamentInst->setText(QString::number(p.aillamentinstalaciototal));
      QRadioButton* kinds[] = {optNueva, optAmpliacion, optReforma};
      // The stored kinds 1 to 3 become indexes 0 to 2: kind 2 selects optAmpliacion. Any other
      // value keeps the default optNueva.
      if (p.tipusinstalacio >= 1 && p.tipusinstalacio <= 3)
        selectOption(kinds[p.tipusinstalacio - 1], {optNueva, optAmpliacion, optReforma}, false);
    });
    steps.run([&] {
      // The stored material code goes first; the cable type decides only when the code is neither
      // copper nor aluminium.
      QRadioButton* option = p.CableCUAL == kCopper ? optCU
                             : p.CableCUAL == kAluminium
                                 ? optAl
                                 : optionForCableType(cboTipoCable->currentText());
      selectOption(option, {optCU, optAl}, false);
      // Called directly instead of through notify, so that a failure is handled by this step.
      material(option == optCU ? kCopper : kAluminium);
    });
    steps.run([&] {
      {
        const QSignalBlocker block(InCartuix);
        InCartuix->setEditText(QString::number(p.cgpincartiux));
      }
      // The stored admissible power is shown as it is, without calling admisible.
      txtMaxAdmissible->setText(NumberText::grouped(p.maxadmissible, 2));
      txtObservaciones->setPlainText(p.observacions);
    });
  }

  if (runState.projecteinterior) {
    steps.run([this] {
      setWindowTitle(QStringLiteral("Carga Total"));
      // With the handlers blocked, emptying these fields starts no recalculation. The power, the
      // current and the date keep their values.
      const QSignalBlocker b1(cboSeccion), b2(cboTipoCable), b3(InCartuix), b4(txtLongitud);
      for (QLineEdit* e : {txtTensionNomialA, txtAillamentInst, txtMaxAdmissible,
                           txtPotenciaOriginal, txtLongitud, txtEncastat, txtSenseEncastat,
                           txtConductEnterrat, txtDiametroTubo, txtConductProtec, txtConductNeutre})
        e->clear();
      cboSeccion->setEditText(QString());
      cboTipoCable->setEditText(QString());
      InCartuix->setEditText(QString());
      txtObservaciones->clear();
      for (QRadioButton* o :
           {optSiEncastat, optNoEncastat, optCU, optAl, optNueva, optAmpliacion, optReforma}) {
        const QSignalBlocker block(o);
        o->setChecked(false);
      }
      // The date is not in this list, so it can still be edited along with Aceptar and Cancelar.
      for (QWidget* w : std::initializer_list<QWidget*>{
               txtPotenciaTotal, cboSeccion, InCartuix, txtLongitud, txtDiametroTubo, fraTipoCable,
               txtTensionNomialA, fraSinTubo, txtEncastat, txtSenseEncastat, txtConductEnterrat,
               txtAillamentInst, txtConductProtec, fraTipoInstalacion, txtObservaciones})
        w->setEnabled(false);
    });
  }
  // The board stays disabled while this window is open, so each way of leaving without saving must
  // enable it again.
  steps.run([] { enableBoard(false); });
  steps.finish();
}

// --- Acceptance and cancel --------------------------------------------------

void frmCarregaTotal::cmdAceptar_Click() {
  // Checks the input, asks, copies the fields into the project, saves it, closes the editor and,
  // in a run started from Pelmor, hands the project back. The two checks come before the question,
  // so a refused input leaves the window open and the project's fields uncopied.
  if (txtPotenciaTotal->text().isEmpty()) {
    MsgBox(QStringLiteral("La potencia no puede estar vacía"), Msg::OkOnly | Msg::Critical,
           QStringLiteral("Error"));
    return;
  }
  const QString designation = cboSeccion->currentText();
  // An empty section is accepted; a bare 25 is refused, while 4x25 and 4X25 pass.
  if (!empty(designation) && !designation.contains(QLatin1Char('x')) &&
      !designation.contains(QLatin1Char('X'))) {
    MsgBox(QStringLiteral("Error en la especificación de la sección"), Msg::OkOnly | Msg::Critical,
           QStringLiteral("Error"));
    return;
  }
  if (MsgBox(QStringLiteral("¿Quiere guardar el proyecto?"), Msg::YesNo | Msg::Critical,
             QStringLiteral("VUV")) != Msg::Yes) {
    // Answering No closes this window without saving and returns to the board.
    enableBoard(true);
    Cerrar();
    return;
  }

  ProjectData& p = DatosProyecto;
  // Empty number fields are stored as 0, and a text that is no number throws before anything is
  // saved.
  p.fechalga = txtFechaVUV->text();
  p.potenciatotal = number(txtPotenciaTotal->text());
  p.intensitattotal = number(txtIntensidadTotal->text());
  p.secciototal = empty(designation) ? QString() : designation;
  p.longituttotal = whole(txtLongitud->text());
  p.potenciaoriginal = number(txtPotenciaOriginal->text());
  p.momenttotal = number(txtMoment->text());
  p.caigudaparcialtotal = number(txtCParcial->text());
  p.diametretubtotal = whole(txtDiametroTubo->text());
  {
    const QString type = cboTipoCable->currentText();
    // Whatever follows an asterisk is cut off: CU * 2 is stored as CU.
    const int star = type.indexOf(QLatin1Char('*'));
    p.tipuscabletotal = (star >= 0 ? type.left(star) : type).trimmed();
  }
  p.tensionominalaillamenttotal = whole(txtTensionNomialA->text());
  p.sensetubprotectortotal = optSiEncastat->isChecked() ? 1 : optNoEncastat->isChecked() ? 0 : -1;
  p.encastattotal = whole(txtEncastat->text());
  p.senseencastattotal = whole(txtSenseEncastat->text());
  p.conducteenterrattotal = number(txtConductEnterrat->text());
  p.aillamentinstalaciototal = whole(txtAillamentInst->text());
  p.conducteneutretotal = whole(txtConductNeutre->text());
  p.conducteprotectotal = whole(txtConductProtec->text());
  p.tipusinstalacio = optNueva->isChecked()        ? 1
                      : optAmpliacion->isChecked() ? 2
                      : optReforma->isChecked()    ? 3
                                                   : -1;
  // With neither option checked, as in a simple project, the stored material is kept.
  if (optCU->isChecked())
    p.CableCUAL = kCopper;
  else if (optAl->isChecked())
    p.CableCUAL = kAluminium;
  p.observacions = txtObservaciones->toPlainText().trimmed();

  // Company and technician are copied into the project before saving; if either record is absent
  // the save does not take place.
  const auto company = loadCompany();
  if (!company) throw AppError(3021, QStringLiteral("No hay ningún registro actual."));
  // The company record is shared with the sibling program: a column without
  // a value reads as an empty text.
  p.compañia = company->utility;
  p.telfempre = company->telephone;
  const auto technician = loadTechnician(runState.IdTecnico);
  if (!technician) throw AppError(3021, QStringLiteral("No hay ningún registro actual."));
  // So is the technician's: a column without a value reads as an empty text.
  p.numcarnet = technician->licence;
  p.categoriatecnic = technician->category;
  p.nomtecnic = technician->name;
  p.cognomstecnic = technician->surnames;

  // Read again from the field, because a fuse that was typed but not yet left has not passed
  // through InCartuix_Click. It has to happen before the save, which should carry the matching
  // admissible power.
  p.cgpincartiux = whole(InCartuix->currentText());
  admisible();

  // Taken once, and used to choose between making a new project and rewriting the one under IdVUV.
  const bool isNew = runState.NuevoProyecto;
  qint16 numberValue = runState.IdVUV;
  if (isNew) {
    numberValue = saveAsNewProject(&progressWindow());
    // From now on the program knows the project under its number: a later
    // save rewrites it instead of making a second copy.
    runState.IdVUV = numberValue;
  } else {
    GrabarCabeceraProyecto(runState.IdVUV, &progressWindow());
  }

  MainWindow::enable(true);
  Cerrar();
  // The board is closed too: after a save the editing is over.
  if (frmVuvInicial* board = FormInstance<frmVuvInicial>::ifLoaded()) board->Cerrar();

  // handBackArgument reads NuevoProyecto, so the flag may be lowered only after the hand-back. A
  // new project saved as 7, with Pelmor number 12 and not interior, is announced as
  // Nuevo,12,7,Completo; lowered earlier, it would say Modif.
  const auto saved = [] { runState.NuevoProyecto = false; };
  if (runState.DesdePelmor) {
    try {
      VolverAPelmor(numberValue);
    } catch (...) {
      // The project is already saved at this point. The flag goes down even though the hand-back
      // failed, so a later save rewrites that project, and the main window is left usable before
      // the error goes on.
      saved();
      MainWindow::enable(true);
      throw;
    }
    saved();
    // Reached only when the hand-back has succeeded, since this ends the run.
    EditorSequence::closeMainWindow();
    return;
  }
  saved();
}

void frmCarregaTotal::cmdCancelar_Click() {
  // Undoes the disabling done at the end of Form_Load.
  enableBoard(true);
  Cerrar();
}

// Called from the handlers of this window's own buttons, so the window has to outlive the call;
// the unloading is left for later.
void frmCarregaTotal::Cerrar() { FormInstance<frmCarregaTotal>::unloadLater(); }

// Cancels only while FormInstance still holds this very window, so a close that belongs to its own
// unloading does not cancel a second time. The event is accepted in both cases.
void frmCarregaTotal::closeEvent(QCloseEvent* event) {
  // A close request from outside is the window's "Cancelar".
  if (FormInstance<frmCarregaTotal>::ifLoaded() == this)
    runWindowEvent(this, [this] { cmdCancelar_Click(); });
  event->accept();
}
