/*
 * Opens the project editor's windows, each through FormInstance, so callers name a window and
 * never handle its instance. The routines take no project data: a window finds what it shows by
 * itself when it loads.
 */
#include "editor/EditorWindows.h"
#include "branches/dwellings/DwellingEditors.h"
#include "branches/premises/PremisesEditors.h"

#include "editor/frmCarregaTotal.h"
#include "editor/frmMain.h"
#include "editor/frmTecnicos.h"
#include "editor/frmVuvInicial.h"
#include "editorkit/frmCaidaTension.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"

void showFrmTecnicos() { FormInstance<frmTecnicos>::showInFront(); }

void showFrmVuvInicial() { FormInstance<frmVuvInicial>::showInFront(); }

void showFrmMain() { FormInstance<frmMain>::showInFront(); }

void showFrmCarregaTotal() { FormInstance<frmCarregaTotal>::showInFront(); }

// The class code alone picks the editor, so a new supply class needs its own case here.
void MostrarCalculoDerivacion(int16_t Clase) {
  switch (Clase) {
    case 1: showFrmVuvServiciosComunes(); break;
    case 2: showFrmVuvParkings(); break;
    case 3: showFrmVuvLocalComercial(); break;
    case 4: showFrmVuvLocalIndustrial(); break;
    case 5: showFrmVuvViviendas(); break;
    default: break;
  }
}
