/*
 * Supplies the settings that make the shared area-based editor an industrial premises one, and
 * hands them to AreaBranchEditor with this class's own manual-power flag.
 */
#include "branches/premises/frmVuvLocalIndustrial.h"

#include "store/DatosProyecto.h"

bool frmVuvLocalIndustrial::PotenciaManual = false;

namespace {

AreaEditorKind areaKind() {
  AreaEditorKind k;
  k.branch = BranchEditorKind{MeterIndustrialPremises,
                              QStringLiteral("Local Industrial"),
                              QStringLiteral("Local Industrial"),
                              QString(),
                              true,
                              true,
                              10410,
                              5160};
  k.loadName = QStringLiteral("A1");
  k.protectionName = QStringLiteral("ICPMLocalI(0)");
  k.ratePerSquareMetre = 125;
  k.minimumLoad = 10350;
  k.carPark = false;
  // Of the three kinds only this one sets it; the commercial and car park editors leave the
  // neutral fixed.
  k.neutralEditable = true;
  return k;
}

}  // namespace

frmVuvLocalIndustrial::frmVuvLocalIndustrial() : AreaBranchEditor(areaKind(), PotenciaManual) {}
