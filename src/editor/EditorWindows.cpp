#include "EditorWindows.h"

#include "DatosProyecto.h"
#include "FormInstance.h"
#include "frmCaidaTension.h"
#include "frmCarregaTotal.h"
#include "frmMain.h"
#include "frmTecnicos.h"
#include "frmVuvInicial.h"

void MostrarFrmTecnicos() {
  frmTecnicos& window = FormInstance<frmTecnicos>::get();
  window.show();
  window.raise();
}

void MostrarFrmVuvInicial() {
  frmVuvInicial& board = FormInstance<frmVuvInicial>::get();
  board.show();
  board.raise();
}

void MostrarFrmMain() {
  frmMain& window = FormInstance<frmMain>::get();
  window.show();
  window.raise();
}

void MostrarFrmCarregaTotal() {
  frmCarregaTotal& window = FormInstance<frmCarregaTotal>::get();
  window.show();
  window.raise();
}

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
