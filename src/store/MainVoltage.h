#pragma once

#include <QString>

// The main supply voltage as the project keeps it (`tensioprincipal`) and the
// head dialog writes it: the texts are stored and compared exactly.
namespace MainVoltage {

// A three-phase supply of 400 V between phases, 230 V to the neutral.
inline const QString kThreePhase400 = QStringLiteral("400/230");
// A three-phase supply of 230 V between phases.
inline const QString kThreePhase230 = QStringLiteral("230 Trifàsic");
// A single-phase supply of 230 V.
inline const QString kSinglePhase230 = QStringLiteral("230");

}  // namespace MainVoltage
