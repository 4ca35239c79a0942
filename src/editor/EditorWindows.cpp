#include "EditorWindows.h"

void MostrarFrmTecnicos() {}
void MostrarFrmVuvInicial() {}
void MostrarFrmMain() {}
void MostrarFrmCarregaTotal() {}
void MostrarFrmCaidaTension() {}
void AvisarCaidaTension() {}
