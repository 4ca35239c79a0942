#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The calculations of an individual branch, shared by the branch editors and
// the sample building: the power a protection allows a dwelling, the current
// of a load, the partial voltage drop of a branch and the limit it is held
// to.  No window here: the editors feed these with their field texts and
// write the results back.
namespace BranchCalc {

inline const QString kSinglePhase = QStringLiteral("Monofásica");
inline const QString kThreePhase = QStringLiteral("Trifásica");

// The factor used in place of the square root of three, and the power
// factor of a three-phase branch, as the editors hold them in their hidden
// fields.
inline const QString kRootText = QStringLiteral("1,73");
inline const QString kPowerFactorText = QStringLiteral("0,85");

// Conductivity of copper, the conductors of a branch unless its cable type
// names aluminium (conductivityOfCable).
constexpr double kConductivity = 56.0;
// The allowance shared by the general supply line and a branch, in %.
constexpr double kTotalDropAllowance = 1.5;
// From this dwelling power on (kW, included) the "Básica" option applies.
constexpr double kBasicThresholdKw = 9.2;

// Dwelling power in kW that a protection allows: three-phase
// voltage x rating x root x power factor / 1000, worked left to right;
// any other phase type voltage x rating / 1000.
double powerFromProtection(double voltage, double rating, const QString& phaseType,
                           double root = 1.73, double powerFactor = 0.85);

// Current of a load of P watts: three-phase (any phase type but
// "Monofásica") P / (powerFactor x (root x U)); single-phase P / U.
double loadCurrent(double watts, double voltage, const QString& phaseType, double root = 1.73,
                   double powerFactor = 0.85);

// The conductivity of a branch's conductors by its cable type, read as the
// record keeps it (storedCableType): aluminium's 35 for the aluminium cable
// "TOXFREE ZH RZ1 (AS) AL", copper's 56 for every other type.
double conductivityOfCable(const QString& cableType);

// The partial drop in % of a branch of P watts over L metres with a neutral
// of S mm², by the exact texts of line voltage and phase type, with the
// conductivity c of the cable type (copper when no type is given):
//   "230" + "Monofásica": 2 x P x L x 100 / (U² x c x S)
//   "230" or "400" + "Trifásica": P x L x 100 / (U² x c x S)
// Nothing for any other pair.
std::optional<double> partialDrop(const QString& voltageText, const QString& phaseType,
                                  double watts, double length, double neutralSection,
                                  const QString& cableType = QString());
// True for the pairs of line voltage and phase type that have a drop.
bool dropApplies(const QString& voltageText, const QString& phaseType);

// The drop limit of an individual branch for the project's voltage-drop
// class of the general supply line (0.5, 1 or 0).
double dropLimit(double lineDropClass);
// True when the drop, as shown with two decimals, exceeds the limit.
bool dropExceeds(double shownDrop, double lineDropClass);

// The sum of the load texts that read as numbers (decimal comma); any other
// text counts 0.
double sumOfLoads(const QStringList& loadTexts);

// The conductor count of a cable designation: its first character when it is
// a digit ("4x10" gives 4); nothing otherwise.
std::optional<int> conductorCount(const QString& designation);

// A length text the record can hold as entered: it reads as a whole 16-bit
// number other than 0.  "", "0", "00" and "0,4" are not.
bool isEnteredLength(const QString& lengthText);

// The cable type as the record keeps it: without blanks around it, and only
// the part before a first "*".
QString storedCableType(const QString& text);

}  // namespace BranchCalc
