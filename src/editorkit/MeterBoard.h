#pragma once

#include <QString>

class QWidget;

// The meter board's display operations, as the windows that the board opens
// report back to it.  Each acts on the board window when it is loaded and
// does nothing when it is not.  All but VaciarContador enable the board
// window again first.

// The three steps of the head of the line.
enum class Paso { CGP, IGM, Tierra };

// Head dialogs, on acceptance: the step turns "Correcto" and the next step is
// unlocked (after CGP the IGM, or the earthing in a simple project; after the
// IGM the earthing; after the earthing the first meter position).
void MarcarPasoCorrecto(Paso step);

// Head dialogs, after a cancellation has closed them: the step turns
// "Correcto" when it was done before the dialog opened, else "Vacío".
void RestaurarPaso(Paso step);

// Branch editors, on acceptance: position ContadorActual shows its trash
// button, turns "Correcto", takes Descripcion as its label, and the next
// position in use is unlocked.
void MarcarContadorCorrecto(const QString& Descripcion);

// Branch editors, after a cancellation has closed them: position
// ContadorActual turns back to "Correcto" with its trash button when it held a
// record (ContadorConDatos), else to "Vacío" with no trash button and class 0
// in TablaContadores.
void RestaurarContador();

// The supply-class choice when it opens no editor: position ContadorActual
// turns "Vacío"; nothing else changes and the board's enabled state is left
// alone.
void VaciarContador();

// Repaints the 54 positions, the page arrows and captions from the project in
// memory and recounts the five row counters IndiceFila...
void Inicialitzar_Comptadors();

// Enables or disables the board window (the windows it opens disable it while
// they are open).
void enableBoard(bool enabled);

// The board window and its "Finalizar" button, for the windows that must keep
// clear of them; nullptr while no board is loaded.
const QWidget* meterBoardWindow();
const QWidget* meterBoardFinishButton();

// The board window as the windows it opens see it.  The board implements it
// and registers how to find its loaded instance; the operations above act on
// that instance and do nothing while no board is loaded.
class MeterBoardDisplay {
 public:
  virtual ~MeterBoardDisplay() = default;
  virtual void MarcarPasoCorrecto(Paso step) = 0;
  virtual void RestaurarPaso(Paso step) = 0;
  virtual void MarcarContadorCorrecto(const QString& Descripcion) = 0;
  virtual void RestaurarContador() = 0;
  virtual void VaciarContador() = 0;
  virtual void Inicialitzar_Comptadors() = 0;
  virtual void enableBoard(bool enabled) = 0;
  virtual const QWidget* boardWindow() const = 0;
  virtual const QWidget* finishButton() const = 0;
};

// Registers how to find the loaded board (nullptr when none is loaded).
void setMeterBoardFinder(MeterBoardDisplay* (*find)());

// Whether each head step was done when its board button was last clicked;
// false at the start of the run.  The head dialogs read them.
extern bool CGPConDatos;
extern bool IGMConDatos;
extern bool TierraConDatos;
