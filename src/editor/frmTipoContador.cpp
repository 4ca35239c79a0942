/*
 * Records which supply class the meter position runState.ContadorActual holds and opens the branch
 * calculation for it. Construction disables the board and, for a position without data, refreshes
 * the row counters and disables the classes that can take no further record. showMode then leaves
 * one of the two buttons visible. Either button enables the board again, writes into the
 * position's pair in DatosProyecto.TablaContadores (class code first, row second), and opens the
 * calculation before this dialog is unloaded.
 */
#include "editor/frmTipoContador.h"

#include "editor/EditorWindows.h"
#include "editorkit/EditorServices.h"
#include "editorkit/MeterBoard.h"
#include "editorkit/SupplyClasses.h"
#include "frame/windows/Icons.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowLayout.h"
#include "platform/FormInstance.h"
#include "platform/StepRunner.h"
#include "store/DatosProyecto.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kTitle = QStringLiteral("Tipus contador");
}

frmTipoContador::frmTipoContador() {
  using WindowLayout::place;
  setObjectName(QStringLiteral("frmTipoContador"));
  setWindowTitle(QStringLiteral("Tipo de Contador"));
  WindowLayout::fixedWindow(this, 3600, 3540);
  setFont(WindowLayout::font(8.25));

  auto* frame = new QGroupBox(this);
  place(frame, QStringLiteral("Frame1"), 120, 60, 3360, 2415);
  frame->setFont(WindowLayout::font(9.75));
  auto* group = new QButtonGroup(this);
  const QString captions[5] = {QStringLiteral("Servicios Comunes"), QStringLiteral("Parking"),
                               QStringLiteral("Local Comercial"),
                               QStringLiteral("Local Industrial"), QStringLiteral("Vivienda")};
  for (int k = 0; k < 5; ++k) {
    auto* option = new QRadioButton(captions[k], frame);
    place(option, QStringLiteral("Option%1").arg(k + 1), 240, 300 + k * 420, 2895, 315);
    option->setFont(WindowLayout::font(9.75));
    // The id equals the class code, k + 1, as in showMode and TipoContadorSeleccionado:
    // options_[4], "Vivienda", is class 5.
    group->addButton(option, k + 1);
    options_[k] = option;
  }

  cmdAñadir_ = new QPushButton(buttonIcon(ButtonPicture::Add), QStringLiteral("Añadir"), this);
  place(cmdAñadir_, QStringLiteral("cmdAñadir"), 1080, 2640, 1455, 495);
  cmdAñadir_->setFont(WindowLayout::font(9.75));
  cmdModificar_ =
      new QPushButton(buttonIcon(ButtonPicture::Modify), QStringLiteral("Modificar"), this);
  // Same rectangle as "Añadir": showMode has to hide one of the two.
  place(cmdModificar_, QStringLiteral("cmdModificar"), 1080, 2640, 1455, 495);
  cmdModificar_->setFont(WindowLayout::font(9.75));
  connect(cmdAñadir_, &QPushButton::clicked, this, [this] { cmdAñadir_Click(); });
  connect(cmdModificar_, &QPushButton::clicked, this, [this] { cmdModificar_Click(); });

  Form_Load();
}

void frmTipoContador::Form_Load() {
  StepRunner steps(kTitle);
  // The close box is left out of the window's frame (fixedWindow).
  steps.run([] { enableBoard(false); });
  // Each opening starts outside modification; in this dialog only cmdModificar_Click sets the
  // flag.
  steps.run([] { runState.ModoModificacion = false; });
  if (!runState.ContadorConDatos) {
    for (int kind = 1; kind <= 5; ++kind) {
      steps.run([&] {
        // A reference, so the assignment below stores the count of complete records as the row the
        // next addition takes. With 3 supplies configured and 3 complete, the option is disabled;
        // with 2 complete it stays enabled and row 2 is next.
        qint16& counter = SupplyClasses::rowCounter(kind);
        counter = SupplyClasses::completeRecords(kind);
        const qint16 configured = SupplyClasses::configuredCount(kind);
        if (configured == 0 || configured == counter) options_[kind - 1]->setEnabled(false);
      });
    }
  }
  steps.finish();
}

void frmTipoContador::showMode(bool modificar, int kind) {
  cmdAñadir_->setVisible(!modificar);
  cmdModificar_->setVisible(modificar);
  // Add mode keeps the options as Form_Load left them.
  if (!modificar || !SupplyClasses::isClass(kind)) return;
  for (int k = 0; k < 5; ++k) {
    options_[k]->setChecked(k + 1 == kind);
    // Enables the position's own class even if Form_Load disabled it. For kind 3 only options_[2]
    // stays usable, so "Modificar" cannot change the class.
    options_[k]->setEnabled(k + 1 == kind);
  }
}

qint16 frmTipoContador::TipoContadorSeleccionado() const {
  for (int k = 0; k < 5; ++k)
    if (options_[k]->isChecked()) return static_cast<qint16>(k + 1);
  return 0;
}

void frmTipoContador::unloadWindow() { FormInstance<frmTipoContador>::unloadLater(); }

void frmTipoContador::closeEvent(QCloseEvent* event) {
  event->accept();
  // Once this window is no longer the loaded instance, closing it must not restore the position: a
  // button may already have written a new pair.
  if (FormInstance<frmTipoContador>::ifLoaded() != this) return;
  unloadWindow();
  RestaurarContador();
}

void frmTipoContador::cmdAñadir_Click() {
  StepRunner steps(kTitle);
  qint16 kind = 0;
  steps.run([&] { kind = TipoContadorSeleccionado(); });
  steps.run([] { enableBoard(true); });
  // A reference into the project data: writing to the pair changes the board's table at once.
  auto& pair = DatosProyecto.TablaContadores[runState.ContadorActual];
  if (SupplyClasses::isClass(kind)) {
    const qint16 counter = SupplyClasses::rowCounter(kind);
    // A class takes a new record only while it has a free row below its
    // configured count and within its list.
    if (counter < SupplyClasses::configuredCount(kind) && counter < SupplyClasses::capacity(kind)) {
      steps.run([&] {
        // The pair is complete before the calculation opens. Class 5 with 4 configured and 2
        // complete records gives (5, 2).
        pair[0] = kind;
        pair[1] = counter;
      });
      steps.run([&] { MostrarCalculoDerivacion(static_cast<int16_t>(kind)); });
      steps.run([this] { unloadWindow(); });
    } else {
      MsgBox(QStringLiteral("No hay contadores de este tipo"), Msg::Critical,
             QStringLiteral("Error"));
      // A full class leaves the position empty and does not unload the dialog, so another option
      // can be chosen.
      pair[0] = MeterEmpty;
      VaciarContador();
      steps.clear();
      return;
    }
  } else {
    // With no option checked the position becomes empty and the dialog closes without opening a
    // calculation.
    steps.run([&] { pair[0] = MeterEmpty; });
    steps.run([] { VaciarContador(); });
    steps.run([this] { unloadWindow(); });
  }
  steps.finish();
}

void frmTipoContador::cmdModificar_Click() {
  StepRunner steps(kTitle);
  steps.run([] { enableBoard(true); });
  const qint16 kind = TipoContadorSeleccionado();
  auto& pair = DatosProyecto.TablaContadores[runState.ContadorActual];
  steps.run([&] { pair[0] = kind; });
  steps.run([] { runState.ModoModificacion = true; });
  if (SupplyClasses::isClass(kind)) {
    steps.run([&] {
      // The row stored in the pair becomes both the row under edit and the class's counter, which
      // therefore stops being the count of complete records until Form_Load recomputes it for a
      // position without data.
      SupplyClasses::rowUnderEdit(kind) = pair[1];
      SupplyClasses::rowCounter(kind) = pair[1];
    });
    steps.run([&] { MostrarCalculoDerivacion(static_cast<int16_t>(kind)); });
    steps.run([this] { unloadWindow(); });
  }
  steps.finish();
}
