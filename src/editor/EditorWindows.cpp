#include "EditorWindows.h"

#include "DatosProyecto.h"
#include "FormInstance.h"
#include "frmCaidaTension.h"
#include "frmVuvInicial.h"

void MostrarFrmTecnicos() {}

void MostrarFrmVuvInicial() {
  frmVuvInicial& board = FormInstance<frmVuvInicial>::get();
  board.show();
  board.raise();
}

void MostrarFrmMain() {}
void MostrarFrmCarregaTotal() {}
void VolverAPelmor(qint16) {}

void MostrarFrmCaidaTension() {
  frmCaidaTension& window = FormInstance<frmCaidaTension>::get();
  window.show();
  window.raise();
  window.activateWindow();
}

void AvisarCaidaTension() {
  if (!Estado.AvisoCaidaTension) return;
  MostrarFrmCaidaTension();
  Estado.AvisoCaidaTension = false;
}
