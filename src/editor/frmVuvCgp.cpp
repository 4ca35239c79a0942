/*
 * Lets the user set the supply voltage, the power factor and the rating and scheme of the
 * protection box, and stores them in DatosProyecto. The constructor builds and connects the
 * controls and then calls Form_Load, which fills them from the project and disables the meter
 * board. Accepting writes the voltage first, because the power calculation at the end reads it,
 * and then marks the step on the board and unloads the dialog. Cancelling writes nothing and puts
 * the board's button back.
 */
#include "editor/frmVuvCgp.h"

#include "editorkit/EditorServices.h"
#include "editorkit/MeterBoard.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowLayout.h"
#include "platform/FormInstance.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"
#include "sizing/SizingFormulas.h"
#include "store/DatosProyecto.h"
#include "store/MainVoltage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kTitle = QStringLiteral("CGP del VUV");
}

frmVuvCgp::frmVuvCgp()
    : HeadDialog(QStringLiteral("frmVuvCgp"), QStringLiteral("Datos CGP"), 4230, 3900) {
  using WindowLayout::place;
  InBase_ = numericList(QStringLiteral("InBase"), QStringLiteral("CGP. In. Base:"), {}, 240);
  Esquema_ = numericList(QStringLiteral("Esquema"), QStringLiteral("CGP. Esquema:"), {}, 720);

  auto* frame = new QGroupBox(QStringLiteral("Tensión Principal"), this);
  place(frame, QStringLiteral("Frame1"), 240, 1200, 2055, 1455);
  auto* group = new QButtonGroup(this);
  const QString captions[3] = {QStringLiteral("400 / 230"), QStringLiteral("230 Trifásico"),
                               QStringLiteral("230")};
  for (int k = 0; k < 3; ++k) {
    auto* option = new QRadioButton(captions[k], frame);
    place(option, QStringLiteral("Option%1").arg(k + 1), 120, 300 + k * 360, 1815, 315);
    group->addButton(option);
    options_[k] = option;
    // The toggled signal also fires for the button that loses its check, so the test lets just the
    // newly checked one through. It fires for setChecked as well, which is how Form_Load reveals
    // the power factor.
    connect(option, &QRadioButton::toggled, this, [this, k](bool checked) {
      if (checked) Option_Click(k + 1);
    });
  }

  Label1_ = caption(QStringLiteral("Label1"), QStringLiteral("Cosinus"), 2520, 1440, 1215);
  cboCosinusFiVuv_ = new QComboBox(this);
  place(cboCosinusFiVuv_, QStringLiteral("cboCosinusFiVuv"), 2520, 1800, 1215, 315);
  // Editable so that setEditText can show a stored value that matches no entry of the list.
  cboCosinusFiVuv_->setEditable(true);
  cboCosinusFiVuv_->setInsertPolicy(QComboBox::NoInsert);
  EditorServices::acceptNoKeys(cboCosinusFiVuv_);
  // Hidden until Option_Click reports a three-phase voltage.
  Label1_->setVisible(false);
  cboCosinusFiVuv_->setVisible(false);

  connect(cmdAceptar_, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
  connect(cmdCancelar_, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  Form_Load();
}

void frmVuvCgp::Form_Load() {
  StepRunner steps(kTitle);
  // The close box is left out of the window's frame.
  steps.run([this] {
    InBase_->addItems({"160", "250", "400", "600", "800"});
    Esquema_->addItems({"7", "9", "10", "11"});
    cboCosinusFiVuv_->addItems({"1", "0,90", "0,85", "0,80"});
    // Adding items to an empty combo box selects the first one, so the index is reset to keep a
    // new project from starting with 160 and 7 already chosen.
    InBase_->setCurrentIndex(-1);
    Esquema_->setCurrentIndex(-1);
  });
  steps.run([this] {
    cboCosinusFiVuv_->setCurrentIndex(-1);
    // Filled for new projects too, unlike the rating and the scheme below.
    cboCosinusFiVuv_->setEditText(NumberText::plain(DatosProyecto.cosinusfilga));
  });
  // CGPConDatos is set by the board when the clicked button was already Done, so a new project
  // gets its values back once this step has been accepted.
  if (!runState.NuevoProyecto || CGPConDatos) {
    steps.run([this] {
      InBase_->setEditText(shown(DatosProyecto.cgpinbase));
      Esquema_->setEditText(shown(DatosProyecto.cgpesquema));
    });
    steps.run([this] {
      // Checking a button runs Option_Click through its signal. A stored voltage that matches none
      // of the three leaves them all unchecked, and accepting then asks for one.
      const QString& tension = DatosProyecto.tensioprincipal;
      if (tension == MainVoltage::kThreePhase400)
        options_[0]->setChecked(true);
      else if (tension == MainVoltage::kThreePhase230)
        options_[1]->setChecked(true);
      else if (tension == MainVoltage::kSinglePhase230)
        options_[2]->setChecked(true);
    });
  }
  if (runState.projecteinterior) {
    steps.run([this] {
      // Disabled boxes still hold their text, and cmdAceptar_Click reads it back as usual.
      InBase_->setEnabled(false);
      Esquema_->setEnabled(false);
    });
  }
  steps.run([] { enableBoard(false); });
  steps.finish();
}

// Voltages 1 and 2 are three-phase and need a power factor. For 3 it is hidden, because accepting
// stores 1.
void frmVuvCgp::Option_Click(int Index) {
  const bool powerFactor = Index == 1 || Index == 2;
  cboCosinusFiVuv_->setVisible(powerFactor);
  Label1_->setVisible(powerFactor);
}

void frmVuvCgp::cmdAceptar_Click() {
  int option = 0;
  for (int k = 0; k < 3; ++k)
    if (options_[k]->isChecked()) option = k + 1;
  // Leaves before the first write, so the project is unchanged and the dialog stays open.
  if (option == 0) {
    MsgBox(QStringLiteral("Falta la tensión principal"), Msg::Information, QStringLiteral("VUV"));
    return;
  }

  StepRunner steps(kTitle);
  ProjectData& d = DatosProyecto;
  const auto powerFactor = [this] {
    const auto value = NumberText::parse(cboCosinusFiVuv_->currentText());
    // Throwing here skips the assignment in the calling step, so cosinusfilga keeps its previous
    // value when the text is not a number.
    if (!value) throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
    return *value;
  };
  qint16 kind = 0;
  switch (option) {
    case 1:
      kind = 3;
      steps.run([&] { d.tensiolga = 400; });
      steps.run([&] { d.tensioprincipal = MainVoltage::kThreePhase400; });
      steps.run([&] { d.cosinusfilga = powerFactor(); });
      break;
    case 2:
      kind = 3;
      steps.run([&] { d.tensiolga = 230; });
      steps.run([&] { d.tensioprincipal = MainVoltage::kThreePhase230; });
      steps.run([&] { d.cosinusfilga = powerFactor(); });
      break;
    default:
      kind = 2;
      steps.run([&] { d.tensiolga = 230; });
      steps.run([&] { d.tensioprincipal = MainVoltage::kSinglePhase230; });
      steps.run([&] { d.cosinusfilga = 1; });
      break;
  }
  steps.run([&] { d.cgpinbase = wholeOrZero(InBase_->currentText()); });
  steps.run([&] { d.cgpesquema = wholeOrZero(Esquema_->currentText()); });
  // Must follow the switch, which sets both the voltage and kind. The first option, for example,
  // passes 400 and 3, the last one 230 and 2.
  steps.run([&] {
    d.maxadmissible =
        CalculoPotencia(NumberText::toWhole16(d.tensiolga), d.cgpincartiux, kind, &steps);
  });
  steps.run([] { MarcarPasoCorrecto(Paso::CGP); });
  steps.run([] { FormInstance<frmVuvCgp>::unloadLater(); });
  steps.finish();
}

void frmVuvCgp::cmdCancelar_Click() {
  // The board was disabled by Form_Load and has to be usable again. RestaurarPaso then picks Done
  // or Blank from CGPConDatos.
  enableBoard(true);
  FormInstance<frmVuvCgp>::unloadLater();
  RestaurarPaso(Paso::CGP);
}
