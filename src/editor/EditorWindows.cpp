#include "EditorWindows.h"

#include "DatosProyecto.h"
#include "FormInstance.h"
#include "frmCaidaTension.h"
#include "frmCarregaTotal.h"
#include "frmMain.h"
#include "frmTecnicos.h"
#include "frmVuvInicial.h"

void MostrarFrmTecnicos() {
  FormInstance<frmTecnicos>::showInFront();
}

void MostrarFrmVuvInicial() {
  FormInstance<frmVuvInicial>::showInFront();
}

void MostrarFrmMain() {
  FormInstance<frmMain>::showInFront();
}

void MostrarFrmCarregaTotal() {
  FormInstance<frmCarregaTotal>::showInFront();
}

void MostrarFrmCaidaTension() {
  FormInstance<frmCaidaTension>::showInFront().activateWindow();
}

void AvisarCaidaTension() {
  if (!Estado.AvisoCaidaTension) return;
  MostrarFrmCaidaTension();
  Estado.AvisoCaidaTension = false;
}
