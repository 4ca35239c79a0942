/*
 * Supplies the settings that make the shared area-based editor a car park one, and hands them to
 * AreaBranchEditor with this class's own manual-power flag.
 */
#include "branches/premises/frmVuvParkings.h"

#include "store/DatosProyecto.h"

bool frmVuvParkings::PotenciaManual = false;

namespace {

AreaEditorKind areaKind() {
  AreaEditorKind k;
  k.branch = BranchEditorKind{MeterCarPark,
                              QStringLiteral("Parkings"),
                              QStringLiteral("Parking"),
                              QStringLiteral("La sección no puede estar vacía"),
                              false,
                              false,
                              10095,
                              5025};
  k.loadName = QStringLiteral("G1");
  k.protectionName = QStringLiteral("ICPMParking");
  // Not a rate to tune: with carPark set, the rate comes from the "V.Forzada" choice.
  k.ratePerSquareMetre = 0;
  k.minimumLoad = 3450;
  k.carPark = true;
  k.neutralEditable = false;
  return k;
}

}  // namespace

frmVuvParkings::frmVuvParkings() : AreaBranchEditor(areaKind(), PotenciaManual) {}
