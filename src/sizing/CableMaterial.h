#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The conductor materials as the project holds them (`CableCUAL`).
constexpr int16_t kCopperMaterial = 1;
constexpr int16_t kAluminiumMaterial = 2;

// The material a cable type's name states: copper for "CU" and for the
// flexible copper cables (class K) "TOXFREE ZH RZ1-K AS" and
// "TOXFREE ZH H07Z1-K AS"; aluminium for "TOXFREE ZH RZ1 (AS) AL".  Names
// are compared exactly; any other text states no material.
std::optional<int16_t> materialNamed(const QString& cableType);

// Conductivity in m/(Ω·mm²): 56 for copper, 35 for aluminium, 0 for any other
// material value.
int conductivityOf(int16_t material);
