/*
 * Turns a cable type's name into a material code and that code into the conductivity the voltage
 * drop formula multiplies by the section; 0 makes its divisor zero.
 */
#include "sizing/CableMaterial.h"

std::optional<int16_t> materialNamed(const QString& cableType) {
  if (cableType == QStringLiteral("CU") || cableType == QStringLiteral("TOXFREE ZH RZ1-K AS") ||
      cableType == QStringLiteral("TOXFREE ZH H07Z1-K AS"))
    return kCopperMaterial;
  if (cableType == QStringLiteral("TOXFREE ZH RZ1 (AS) AL")) return kAluminiumMaterial;
  return std::nullopt;
}

int conductivityOf(int16_t material) {
  switch (material) {
    case kCopperMaterial: return 56;
    case kAluminiumMaterial: return 35;
    default: return 0;
  }
}
