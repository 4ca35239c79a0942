#include "SizingFormulas.h"

#include "AppError.h"
#include "NumberText.h"
#include "StepRunner.h"

#include <cmath>

namespace {

const QString kAuxiliaryTitle = QStringLiteral("Modulo auxiliar");
const QString kThreePhase230 = QStringLiteral("230 Trifàsic");

AppError divisionByZero() { return AppError(11, QStringLiteral("División por cero")); }

double divide(double numerator, double denominator) {
  if (denominator == 0) throw divisionByZero();
  return numerator / denominator;
}

// Conductivity in m/(Ω·mm²) of the line's conductor material.
int conductivity(int16_t cableCual) {
  switch (cableCual) {
    case 1: return 56;
    case 2: return 35;
    default: return 0;
  }
}

// A 230 V line fed from a three-phase 230 V supply is three-phase.
bool isThreePhase(const SupplyLine& line) {
  return line.tensiolga == 400 ||
         (line.tensiolga == 230 && line.tensioprincipal == kThreePhase230);
}

}  // namespace

double lineVoltageDrop(const SupplyLine& line, double potencia, int16_t longitud,
                       int16_t seccion) {
  if (seccion == 0) return 0;
  StepRunner steps(kAuxiliaryTitle);
  double drop = 0;
  steps.run([&] {
    const double u = line.tensiolga;
    if (u != 400 && u != 230) return;
    // The conductance term is a 16-bit product: large sections overflow.
    const int16_t conductance =
        NumberText::toWhole16(static_cast<double>(conductivity(line.CableCUAL)) * seccion);
    const double numerator = potencia * 1000 * longitud * 100;
    const double denominator = u * u * conductance;
    drop = isThreePhase(line) ? divide(numerator, denominator)
                              : divide(2 * numerator, denominator);
  });
  steps.run([&] { drop = NumberText::roundHalfAwayFromZero(drop, 4); });
  return drop;
}

double lineCurrent(const SupplyLine& line, double potencia, double cosenoFi) {
  StepRunner steps(kAuxiliaryTitle);
  double current = 0;
  steps.run([&] {
    const double u = line.tensiolga;
    if (u != 400 && u != 230) return;
    current = isThreePhase(line) ? divide(potencia * 1000, u * std::sqrt(3.0) * cosenoFi)
                                 : divide(potencia * 1000, u * cosenoFi);
  });
  steps.run([&] { current = NumberText::roundHalfAwayFromZero(current, 2); });
  return current;
}

double CalculoPotencia(int16_t Tension, double Intensidad, int16_t Tipo, StepRunner* pendiente) {
  const bool singlePhase = Tension == 230 && Tipo != 3 && Tipo != 4;
  double potencia = singlePhase ? Tension * Intensidad / 1000
                                : Tension * Intensidad * std::sqrt(3.0) / 1000;
  if (!std::isfinite(potencia))
    throw AppError(ErrorNumber::Overflow, QStringLiteral("Desbordamiento"),
                   QStringLiteral("CalculoPotencia"));
  potencia = NumberText::roundHalfEven(potencia, 2);
  if (pendiente && pendiente->failed()) {
    const AppError left = *pendiente->lastFailure();
    pendiente->clear();
    showStandardError(left, QStringLiteral("Funciones - CalculoPotencia"));
  }
  return potencia;
}
