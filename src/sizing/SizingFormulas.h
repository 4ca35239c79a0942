#pragma once

#include <QString>
#include <cstdint>

class StepRunner;

// The general supply line as the drop and current formulas see it: its
// voltage, the main-voltage text of the CGP and the conductor material
// (1 copper, 2 aluminium).
struct SupplyLine {
  double tensiolga = 0;
  QString tensioprincipal;
  int16_t CableCUAL = 1;
};

// Voltage drop in per cent of the given line, rounded to four decimals (a half
// away from zero).  Power in kW, length in m, cross-section in mm².  A
// cross-section of 0 and a voltage other than 400 or 230 give 0 silently; a
// failing step gives 0 and is shown in a box titled "Modulo auxiliar".
double lineVoltageDrop(const SupplyLine& line, double potencia, int16_t longitud, int16_t seccion);

// Current in A of the given line, rounded to two decimals (a half away from
// zero); failures as lineVoltageDrop.
double lineCurrent(const SupplyLine& line, double potencia, double cosenoFi);

// Admissible power in kW of a protection of `Intensidad` A at `Tension` V:
// single-phase (V × I / 1000) only at 230 V with a kind other than 3 or 4,
// three-phase (V × I × √3 / 1000) otherwise; rounded to two decimals, an
// exact half to the even neighbour.  A failure inside goes to the caller.
//
// Callers that go on after failing steps pass their step runner: a failure
// they left pending is shown here, titled "Funciones - CalculoPotencia", and
// cleared, so that their own closing check no longer sees it.
double CalculoPotencia(int16_t Tension, double Intensidad, int16_t Tipo,
                       StepRunner* pendiente = nullptr);
