#include "editorkit/MeterBoard.h"

namespace {
MeterBoardDisplay* (*findBoard)() = nullptr;

template <class F>
void onBoard(F&& operation) {
  if (MeterBoardDisplay* board = findBoard ? findBoard() : nullptr) operation(*board);
}
}  // namespace

bool CGPConDatos = false;
bool IGMConDatos = false;
bool TierraConDatos = false;

void setMeterBoardFinder(MeterBoardDisplay* (*find)()) { findBoard = find; }

void MarcarPasoCorrecto(Paso paso) {
  onBoard([paso](MeterBoardDisplay& b) { b.MarcarPasoCorrecto(paso); });
}
void RestaurarPaso(Paso paso) {
  onBoard([paso](MeterBoardDisplay& b) { b.RestaurarPaso(paso); });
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
void enableBoard(bool habilitado) {
  onBoard([habilitado](MeterBoardDisplay& b) { b.enableBoard(habilitado); });
}

const QWidget* meterBoardWindow() {
  const MeterBoardDisplay* board = findBoard ? findBoard() : nullptr;
  return board ? board->boardWindow() : nullptr;
}
const QWidget* meterBoardFinishButton() {
  const MeterBoardDisplay* board = findBoard ? findBoard() : nullptr;
  return board ? board->finishButton() : nullptr;
}
