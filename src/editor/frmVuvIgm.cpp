/*
 * Edits the rating and the breaking capacity of the general switch, the board step between the
 * protection box and the earth connection. Loading fills both lists and disables the board;
 * accepting stores the values before marking the step done, while cancelling stores nothing.
 */
#include "editor/frmVuvIgm.h"

#include "editorkit/MeterBoard.h"
#include "platform/FormInstance.h"
#include "platform/StepRunner.h"
#include "store/DatosProyecto.h"

#include <QComboBox>
#include <QPushButton>

namespace {
const QString kTitle = QStringLiteral("IGM");
}

frmVuvIgm::frmVuvIgm()
    : HeadDialog(QStringLiteral("frmVuvIgm"), QStringLiteral("Datos IGM"), 4230, 1980) {
  IGM_ = numericList(QStringLiteral("IGM"), QStringLiteral("IGM In.:"), {}, 240);
  cboCorte_ = numericList(QStringLiteral("cboCorte"), QStringLiteral("Poder Corte:"), {}, 720);
  connect(cmdAceptar_, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
  connect(cmdCancelar_, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  Form_Load();
}

void frmVuvIgm::Form_Load() {
  StepRunner steps(kTitle);
  steps.run([this] {
    IGM_->addItems({"160", "250", "320"});
    cboCorte_->addItems({"18", "25", "36", "50"});
    // Adding items selects the first one, so both lists are cleared to avoid offering a value
    // nobody chose.
    IGM_->setCurrentIndex(-1);
    cboCorte_->setCurrentIndex(-1);
  });
  // A new project shows stored values just when the step was already done as its button was
  // clicked.
  if (!runState.NuevoProyecto || IGMConDatos) {
    steps.run([this] { IGM_->setEditText(shown(DatosProyecto.igmin, true)); });
    steps.run([this] { cboCorte_->setEditText(shown(DatosProyecto.podertall, true)); });
  }
  steps.run([] { enableBoard(false); });
  steps.finish();
}

void frmVuvIgm::cmdAceptar_Click() {
  StepRunner steps(kTitle);
  steps.run([this] { DatosProyecto.igmin = wholeOrZero(IGM_->currentText()); });
  steps.run([this] { DatosProyecto.podertall = wholeOrZero(cboCorte_->currentText()); });
  steps.run([] { MarcarPasoCorrecto(Paso::IGM); });
  steps.run([] { FormInstance<frmVuvIgm>::unloadLater(); });
  steps.finish();
}

void frmVuvIgm::cmdCancelar_Click() {
  enableBoard(true);
  FormInstance<frmVuvIgm>::unloadLater();
  // Returns the button to Done or Blank according to IGMConDatos.
  RestaurarPaso(Paso::IGM);
}
