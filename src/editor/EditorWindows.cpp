#include "editor/EditorWindows.h"
#include "branches/dwellings/DwellingEditors.h"
#include "branches/premises/PremisesEditors.h"

#include "editor/common/frmCaidaTension.h"
#include "editor/frmCarregaTotal.h"
#include "editor/frmMain.h"
#include "editor/frmTecnicos.h"
#include "editor/frmVuvInicial.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"

void MostrarFrmTecnicos() { FormInstance<frmTecnicos>::showInFront(); }

void MostrarFrmVuvInicial() { FormInstance<frmVuvInicial>::showInFront(); }

void MostrarFrmMain() { FormInstance<frmMain>::showInFront(); }

void MostrarFrmCarregaTotal() { FormInstance<frmCarregaTotal>::showInFront(); }

void MostrarCalculoDerivacion(int16_t Clase) {
  switch (Clase) {
    case 1: MostrarFrmVuvServiciosComunes(); break;
    case 2: MostrarFrmVuvParkings(); break;
    case 3: MostrarFrmVuvLocalComercial(); break;
    case 4: MostrarFrmVuvLocalIndustrial(); break;
    case 5: MostrarFrmVuvViviendas(); break;
    default: break;
  }
}
