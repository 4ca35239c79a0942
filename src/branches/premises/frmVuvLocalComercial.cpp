/*
 * Supplies the settings that make the shared area-based editor a commercial premises one; the
 * constructor passes them to AreaBranchEditor together with a flag that outlives the widget.
 */
#include "branches/premises/frmVuvLocalComercial.h"

#include "store/DatosProyecto.h"

bool frmVuvLocalComercial::PotenciaManual = false;

namespace {

AreaEditorKind areaKind() {
  AreaEditorKind k;
  k.branch = BranchEditorKind{MeterCommercialPremises,
                              QStringLiteral("Locales Comerciales"),
                              QStringLiteral("Local Comercial"),
                              QString(),
                              true,
                              true,
                              10410,
                              5175};
  k.loadName = QStringLiteral("A1");
  k.protectionName = QStringLiteral("ICPMLocalC(0)");
  k.ratePerSquareMetre = 100;
  k.minimumLoad = 3450;
  k.carPark = false;
  k.neutralEditable = false;
  return k;
}

}  // namespace

// The base keeps a reference to PotenciaManual, so the flag needs static storage.
frmVuvLocalComercial::frmVuvLocalComercial() : AreaBranchEditor(areaKind(), PotenciaManual) {}
