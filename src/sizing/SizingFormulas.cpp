/*
 * Computes the voltage drop, current and admissible power of single-phase and three-phase lines.
 * The drop and the current calculate in one step and round in a second, so a failed calculation
 * leaves 0 to be rounded. CalculoPotencia has no step runner of its own and throws to its caller.
 */
#include "sizing/SizingFormulas.h"

#include "platform/AppError.h"
#include "platform/FailureReport.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"
#include "sizing/CableMaterial.h"
#include "store/DatosProyecto.h"
#include "store/MainVoltage.h"

#include <cmath>

namespace {

const QString kAuxiliaryTitle = QStringLiteral("Modulo auxiliar");

AppError divisionByZero() { return AppError(11, QStringLiteral("División por cero")); }

// Makes a zero divisor an error that a step runner can catch; plain floating-point division would
// go on with infinity or NaN.
double divide(double numerator, double denominator) {
  if (denominator == 0) throw divisionByZero();
  return numerator / denominator;
}

// A 230 V line fed from a three-phase 230 V supply is three-phase.
bool isThreePhase(const SupplyLine& line) {
  return line.voltage == 400 ||
         (line.voltage == 230 && line.mainVoltage == MainVoltage::kThreePhase230);
}

}  // namespace

SupplyLine supplyLineOf(const ProjectData& project) {
  return {project.tensiolga, project.tensioprincipal, project.CableCUAL};
}

double CalculoCaidaTension(const SupplyLine& line, double Potencia, int16_t Longitud,
                           int16_t Seccion) {
  if (Seccion == 0) return 0;
  StepRunner steps(kAuxiliaryTitle);
  double drop = 0;
  steps.run([&] {
    const double u = line.voltage;
    if (u != 400 && u != 230) return;
    // The conductance term is a 16-bit product: large sections overflow.
    const int16_t conductance =
        NumberText::toWhole16(static_cast<double>(conductivityOf(line.material)) * Seccion);
    // 100 kW over 20 m of 95 mm² copper at 400 V: the conductance is 56 × 95 = 5320, the numerator
    // 200,000,000 and the denominator 160,000 × 5320 = 851,200,000, which gives 0.235 per cent.
    const double numerator = Potencia * 1000 * Longitud * 100;
    const double denominator = u * u * conductance;
    drop = isThreePhase(line) ? divide(numerator, denominator) : divide(2 * numerator, denominator);
  });
  steps.run([&] { drop = NumberText::roundHalfAwayFromZero(drop, 4); });
  return drop;
}

double CalculoIntensidad(const SupplyLine& line, double Potencia, double CosenoFi) {
  StepRunner steps(kAuxiliaryTitle);
  double current = 0;
  steps.run([&] {
    const double u = line.voltage;
    if (u != 400 && u != 230) return;
    // 100 kW at 400 V with a power factor of 0.85 gives 100,000 / (400 × 1.732 × 0.85), about
    // 169.81 A. A power factor of 0 fails in divide.
    current = isThreePhase(line) ? divide(Potencia * 1000, u * std::sqrt(3.0) * CosenoFi)
                                 : divide(Potencia * 1000, u * CosenoFi);
  });
  steps.run([&] { current = NumberText::roundHalfAwayFromZero(current, 2); });
  return current;
}

double CalculoPotencia(int16_t Tension, double Intensidad, int16_t Tipo, StepRunner* pending) {
  const bool singlePhase = Tension == 230 && Tipo != 3 && Tipo != 4;
  double potencia =
      singlePhase ? Tension * Intensidad / 1000 : Tension * Intensidad * std::sqrt(3.0) / 1000;
  if (!std::isfinite(potencia))
    throw AppError(ErrorNumber::Overflow, QStringLiteral("Desbordamiento"),
                   QStringLiteral("CalculoPotencia"));
  potencia = NumberText::roundHalfEven(potencia, 2);
  // Reached only with a finite result: when the check above throws, the pending failure stays with
  // the caller's runner.
  if (pending && pending->failed()) {
    // Copied before clear() drops it from the runner, because the report still needs it.
    const AppError left = *pending->lastFailure();
    pending->clear();
    reportFailure(left, QStringLiteral("Funciones - CalculoPotencia"));
  }
  return potencia;
}
