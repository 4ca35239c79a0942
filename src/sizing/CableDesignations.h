#pragma once

#include <QString>

// Readers of a cable designation such as "4x95" or "2x2,5+2,5TT": conductor
// count, "x" (either case), the phase cross-section with the decimal comma,
// and optionally "+" and the protective conductor's cross-section.
//
// Only digits and commas of the portion read are kept; every other character is
// skipped.  A portion that is missing or holds no digit gives 0.  When the kept
// characters are no number (two commas), the routine shows the failure in its
// own box and gives 0.

// The phase conductor's cross-section in mm²: what follows the first "x" or
// "X", up to the first "+" or the end.
double ObtenerSeccion(const QString& Texto);

// The protective conductor's cross-section in mm²: what follows the first
// "+", to the end.
double ObtenerProteccion(const QString& Texto);
