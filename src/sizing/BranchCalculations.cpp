/*
 * Computes a branch's power, current and percentage voltage drop from its arguments alone, keeping
 * no state between calls. Phase types and voltages are compared as exact texts, so another
 * spelling takes a different formula or gives no drop. The cable type passes through
 * storedCableType before it selects the conductivity that partialDrop divides by.
 */
#include "sizing/BranchCalculations.h"

#include "platform/NumberText.h"
#include "sizing/CableMaterial.h"

namespace BranchCalc {

double powerFromProtection(double voltage, double rating, const QString& phaseType, double root,
                           double powerFactor) {
  if (phaseType == kThreePhase) return voltage * rating * root * powerFactor / 1000.0;
  return voltage * rating / 1000.0;
}

double loadCurrent(double watts, double voltage, const QString& phaseType, double root,
                   double powerFactor) {
  if (phaseType == kSinglePhase) return watts / voltage;
  // An unknown phase type lands here as three-phase, whereas powerFromProtection treats it as
  // single-phase.
  return watts / (powerFactor * (root * voltage));
}

double conductivityOfCable(const QString& cableType) {
  const auto material = materialNamed(storedCableType(cableType));
  return material == kAluminiumMaterial ? conductivityOf(kAluminiumMaterial) : kConductivity;
}

std::optional<double> partialDrop(const QString& voltageText, const QString& phaseType,
                                  double watts, double length, double neutralSection,
                                  const QString& cableType) {
  const bool v230 = voltageText == QStringLiteral("230");
  const bool v400 = voltageText == QStringLiteral("400");
  const double c = conductivityOfCable(cableType);
  if (v230 && phaseType == kSinglePhase) {
    const double u = 230.0;
    // Doubled because the current runs out and back: 5750 W over 10 m at 10 mm² of copper gives
    // about 0.39 %.
    return 2.0 * watts * length * 100.0 / (u * u * c * neutralSection);
  }
  if ((v230 || v400) && phaseType == kThreePhase) {
    const double u = v230 ? 230.0 : 400.0;
    return watts * length * 100.0 / (u * u * c * neutralSection);
  }
  return std::nullopt;
}

bool dropApplies(const QString& voltageText, const QString& phaseType) {
  // Asking partialDrop keeps the accepted pairs in one place; the section of 1 avoids dividing by
  // zero.
  return partialDrop(voltageText, phaseType, 0, 0, 1).has_value();
}

double dropLimit(double lineDropClass) { return kTotalDropAllowance - lineDropClass; }

bool dropExceeds(double shownDrop, double lineDropClass) {
  // Both sides as two-decimal figures, so that a drop shown as the limit
  // itself ("1,00" against 1 %) is within it.
  const double drop = NumberText::roundHalfAwayFromZero(shownDrop, 2);
  const double limit = NumberText::roundHalfAwayFromZero(dropLimit(lineDropClass), 2);
  // With class 0.5 the limit is 1.00: a drop of 1.004 rounds to 1.00 and passes, 1.006 rounds to
  // 1.01 and exceeds it.
  return drop > limit;
}

double sumOfLoads(const QStringList& loadTexts) {
  double sum = 0;
  for (const QString& text : loadTexts)
    if (const auto value = NumberText::parse(text)) sum += *value;
  return sum;
}

std::optional<int> conductorCount(const QString& designation) {
  if (designation.isEmpty()) return std::nullopt;
  const QChar first = designation.at(0);
  // An explicit range, because QChar::isDigit also accepts digits of other scripts, for which
  // subtracting '0' would give a wrong count.
  if (first < QLatin1Char('0') || first > QLatin1Char('9')) return std::nullopt;
  return first.unicode() - '0';
}

bool isEnteredLength(const QString& lengthText) {
  const auto whole = NumberText::tryWhole16(lengthText);
  return whole.has_value() && *whole != 0;
}

QString storedCableType(const QString& text) {
  QString kept = text.trimmed();
  const int star = kept.indexOf(QLatin1Char('*'));
  // Trimmed again, since cutting at the star can leave a blank at the end: "RZ1 *x" becomes "RZ1".
  if (star >= 0) kept = kept.left(star).trimmed();
  return kept;
}

}  // namespace BranchCalc
