/*
 * Builds the earthing dialog, fills it from the project in memory and writes it back on
 * acceptance. The constructor creates the controls and ends in Form_Load, which sets up the lists,
 * copies the fields of DatosProyecto when there is earlier data, and disables the board. From
 * there, cmdAceptar_Click stores the fields and reports the step as done, while cmdCancelar_Click
 * leaves DatosProyecto untouched and has the board restore the step.
 */
#include "editor/frmVuvTerra.h"

#include "editorkit/EditorServices.h"
#include "editorkit/MeterBoard.h"
#include "frame/windows/WindowLayout.h"
#include "platform/FormInstance.h"
#include "platform/StepRunner.h"
#include "store/DatosProyecto.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kTitle = QStringLiteral("Tierra");
}

frmVuvTerra::frmVuvTerra()
    : HeadDialog(QStringLiteral("frmVuvTerra"), QStringLiteral("Datos Puesta a Tierra"), 5190,
                 3060) {
  using WindowLayout::place;
  TERRA_ =
      numericList(QStringLiteral("TERRA"), QStringLiteral("Línea de Enlace (TIERRA)"), {}, 240);

  caption(QStringLiteral("lbValorMedicion"), QStringLiteral("Valor de la Medición"), 240, 765,
          2055);
  txtValorMedicion_ = new QLineEdit(this);
  place(txtValorMedicion_, QStringLiteral("txtValorMedicion(0)"), 2400, 720, 1335, 315);
  txtValorMedicion_->setMaxLength(4);
  // With four digits at most, a value typed here cannot exceed 9999.
  EditorServices::acceptDigitsOnly(txtValorMedicion_);

  caption(QStringLiteral("lbTipoCantidad"), QStringLiteral("Tipo/Cantidad"), 240, 1245, 2055);
  cboTipoTierra_ = new QComboBox(this);
  place(cboTipoTierra_, QStringLiteral("cboTipoTierra"), 2400, 1200, 1335, 315);
  cboTipoTierra_->setEditable(true);
  cboTipoTierra_->setInsertPolicy(QComboBox::NoInsert);
  txtCantidad_ = new QLineEdit(this);
  place(txtCantidad_, QStringLiteral("txtCantidad"), 3840, 1200, 1095, 315);

  caption(QStringLiteral("lbElectrodos"), QStringLiteral("Electrodos"), 240, 1725, 2055);
  txtElectrodos_ = new QLineEdit(this);
  place(txtElectrodos_, QStringLiteral("txtElectrodos"), 2400, 1680, 1335, 315);
  txtElectrodos_->setMaxLength(4);

  connect(cmdAceptar_, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
  connect(cmdCancelar_, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  // Comes last because Form_Load uses the five input fields created above.
  Form_Load();
}

void frmVuvTerra::Form_Load() {
  StepRunner steps(kTitle);
  steps.run([this] {
    TERRA_->addItems({"25", "35", "50", "70"});
    TERRA_->setCurrentIndex(-1);
    cboTipoTierra_->addItems({"Picas", "Placas", "Mallas"});
    // Index 1 preselects "Placas", whereas TERRA_ starts with nothing chosen.
    cboTipoTierra_->setCurrentIndex(1);
  });
  // In a new project whose earthing is not yet done, both tests fail and the defaults above stay;
  // once the step is done, reopening the dialog shows the stored values instead.
  if (!runState.NuevoProyecto || TierraConDatos) {
    steps.run([this] { TERRA_->setEditText(shown(DatosProyecto.terra)); });
    steps.run([this] { txtValorMedicion_->setText(shown(DatosProyecto.valormedicion)); });
    steps.run([this] { cboTipoTierra_->setEditText(DatosProyecto.tipusterra); });
    steps.run([this] { txtCantidad_->setText(DatosProyecto.canttipus); });
    steps.run([this] { txtElectrodos_->setText(DatosProyecto.electrodes); });
  }
  // The measured value stays editable here. The disabled fields keep their text, and
  // cmdAceptar_Click still stores it.
  if (runState.projecteinterior) {
    steps.run([this] {
      TERRA_->setEnabled(false);
      cboTipoTierra_->setEnabled(false);
      txtCantidad_->setEnabled(false);
      txtElectrodos_->setEnabled(false);
    });
  }
  steps.run([] { enableBoard(false); });
  steps.finish();
}

void frmVuvTerra::cmdAceptar_Click() {
  StepRunner steps(kTitle);
  ProjectData& d = DatosProyecto;
  steps.run([&] { d.terra = wholeOrZero(TERRA_->currentText()); });
  steps.run([&] { d.valormedicion = wholeOrZero(txtValorMedicion_->text()); });
  steps.run([&] {
    // An empty type drops the quantity too: with no type and "3" as quantity, both are stored
    // empty.
    if (cboTipoTierra_->currentText().isEmpty()) {
      d.tipusterra.clear();
      d.canttipus.clear();
    } else {
      d.tipusterra = cboTipoTierra_->currentText();
      d.canttipus = txtCantidad_->text();
    }
  });
  steps.run([&] { d.electrodes = txtElectrodos_->text(); });
  // Runs after the fields are stored. The board enables itself again as part of this, so
  // enableBoard(true) is needed only on cancellation.
  steps.run([] { MarcarPasoCorrecto(Paso::Tierra); });
  steps.run([] { FormInstance<frmVuvTerra>::unloadLater(); });
  steps.finish();
}

void frmVuvTerra::cmdCancelar_Click() {
  enableBoard(true);
  FormInstance<frmVuvTerra>::unloadLater();
  RestaurarPaso(Paso::Tierra);
}
