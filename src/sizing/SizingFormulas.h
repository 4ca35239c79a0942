#pragma once

#include <QString>
#include <cstdint>

class StepRunner;
struct ProjectData;

// The general supply line as the formulas read it: its voltage in V
// (`tensiolga`), the main supply voltage text (`tensioprincipal`) and its
// conductor material (`CableCUAL`).
struct SupplyLine {
  double voltage = 0;
  QString mainVoltage;
  int16_t material = 0;
};

// The general supply line of a project.
SupplyLine supplyLineOf(const ProjectData& project);

// Voltage drop in per cent of the general supply line `line`, rounded to four
// decimals, a half away from zero.  Power in kW, length in m, cross-section in
// mm².  A 400 V line and a 230 V line fed "230 Trifàsic" take the three-phase
// formula, a single-phase 230 V line the doubled one.  A cross-section of 0 and
// a line voltage other than 400 or 230 give 0 without a message; a failing step
// (no conductivity, a conductance term beyond 16 bits) gives 0 and is shown in
// a box titled "Modulo auxiliar".
double CalculoCaidaTension(const SupplyLine& line, double Potencia, int16_t Longitud,
                           int16_t Seccion);

// Current in A of the general supply line `line` (its material plays no
// part), rounded to two decimals, a half away from zero; failures as
// CalculoCaidaTension.
double CalculoIntensidad(const SupplyLine& line, double Potencia, double CosenoFi);

// Admissible power in kW of a protection of `Intensidad` A at `Tension` V:
// single-phase (V × I / 1000) only at 230 V with a kind other than 3 or 4,
// three-phase (V × I × √3 / 1000) otherwise; rounded to two decimals, an
// exact half to the even neighbour.  A failure inside goes to the caller.
//
// Callers that go on after failing steps pass their step runner: a failure
// they left pending is shown here, titled "Funciones - CalculoPotencia", and
// cleared, so that their own closing check no longer sees it.
double CalculoPotencia(int16_t Tension, double Intensidad, int16_t Tipo,
                       StepRunner* pending = nullptr);
