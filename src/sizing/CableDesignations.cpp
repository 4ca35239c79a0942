/*
 * Reads the phase and protective cross-sections of a cable by cutting a span out of the
 * designation, keeping its digits and commas and parsing what is left. Both readers parse inside a
 * step runner, so a type mismatch thrown by keptNumber leaves the result at its initial 0.
 */
#include "sizing/CableDesignations.h"

#include "platform/AppError.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"

namespace {

// The digits and commas of text[from, to), in order.
QString digitsAndCommas(const QString& text, qsizetype from, qsizetype to) {
  QString kept;
  for (qsizetype i = from; i < to; ++i) {
    const QChar c = text.at(i);
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',')) kept += c;
  }
  return kept;
}

// The kept characters as a number with the decimal comma; nothing kept is 0.
double keptNumber(const QString& kept) {
  if (kept.isEmpty()) return 0;
  const auto value = NumberText::parse(kept);
  if (!value) throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
  return *value;
}

}  // namespace

double ObtenerSeccion(const QString& Texto) {
  StepRunner steps(QStringLiteral("Funciones - ObtenerSeccion"));
  double section = 0;
  steps.run([&] {
    if (Texto.isEmpty()) return;
    qsizetype x = -1;
    for (qsizetype i = 0; i < Texto.size() && x < 0; ++i)
      if (Texto.at(i) == QLatin1Char('x') || Texto.at(i) == QLatin1Char('X')) x = i;
    if (x < 0) return;
    // The search starts after the x, so a plus sign before it does not count. In "2x2,5+2,5TT" the
    // x is at 1 and the plus at 5, so the span is "2,5" and the result 2.5.
    qsizetype end = Texto.indexOf(QLatin1Char('+'), x + 1);
    if (end < 0) end = Texto.size();
    section = keptNumber(digitsAndCommas(Texto, x + 1, end));
  });
  return section;
}

double ObtenerProteccion(const QString& Texto) {
  StepRunner steps(QStringLiteral("Funciones - ObtenerProteccion"));
  double protection = 0;
  steps.run([&] {
    if (Texto.isEmpty()) return;
    const qsizetype plus = Texto.indexOf(QLatin1Char('+'));
    if (plus < 0) return;
    protection = keptNumber(digitsAndCommas(Texto, plus + 1, Texto.size()));
  });
  return protection;
}
