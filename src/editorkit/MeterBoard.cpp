/*
 * Forwards the calls of the dialogs and editors to the loaded board window, so that they need not
 * know its class. Each call asks the registered finder again; with no finder or no loaded board,
 * the operations do nothing and the two window queries return nullptr.
 */
#include "editorkit/MeterBoard.h"

namespace {
MeterBoardDisplay* (*findBoard)() = nullptr;

// The operation runs before onBoard returns, so a lambda may capture its caller's arguments by
// reference, as MarcarContadorCorrecto does.
template <class F>
void onBoard(F&& operation) {
  if (MeterBoardDisplay* board = findBoard ? findBoard() : nullptr) operation(*board);
}
}  // namespace

bool CGPConDatos = false;
bool IGMConDatos = false;
bool TierraConDatos = false;

// Replaces any finder set earlier; nullptr detaches the board.
void setMeterBoardFinder(MeterBoardDisplay* (*find)()) { findBoard = find; }

void MarcarPasoCorrecto(Paso step) {
  onBoard([step](MeterBoardDisplay& b) { b.MarcarPasoCorrecto(step); });
}
void RestaurarPaso(Paso step) {
  onBoard([step](MeterBoardDisplay& b) { b.RestaurarPaso(step); });
}
void MarcarContadorCorrecto(const QString& Descripcion) {
  onBoard([&](MeterBoardDisplay& b) { b.MarcarContadorCorrecto(Descripcion); });
}
void RestaurarContador() {
  onBoard([](MeterBoardDisplay& b) { b.RestaurarContador(); });
}
void VaciarContador() {
  onBoard([](MeterBoardDisplay& b) { b.VaciarContador(); });
}
void Inicialitzar_Comptadors() {
  onBoard([](MeterBoardDisplay& b) { b.Inicialitzar_Comptadors(); });
}
void enableBoard(bool enabled) {
  onBoard([enabled](MeterBoardDisplay& b) { b.enableBoard(enabled); });
}

const QWidget* meterBoardWindow() {
  const MeterBoardDisplay* board = findBoard ? findBoard() : nullptr;
  return board ? board->boardWindow() : nullptr;
}
const QWidget* meterBoardFinishButton() {
  const MeterBoardDisplay* board = findBoard ? findBoard() : nullptr;
  return board ? board->finishButton() : nullptr;
}
