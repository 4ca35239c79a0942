/*
 * Turns text with a decimal comma and thousands dots into numbers and back. parse() is the strict
 * reader behind isNumber() and the text forms of the whole-number conversions, while val() takes
 * whatever number the text starts with, written with a decimal point. Two roundings live side by
 * side: the whole-number conversions send halves to the even neighbour, whereas grouped(), fixed()
 * and roundHalfAwayFromZero() share roundedParts(), which rounds decimal digits held as text.
 */
#include "platform/NumberText.h"

#include "platform/AppError.h"

#include <QRegularExpression>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <string>

namespace NumberText {
namespace {

AppError overflow() { return AppError(ErrorNumber::Overflow, QStringLiteral("Desbordamiento")); }
AppError typeMismatch() {
  return AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
}

// The value's decimal digits and exponent, 15 significant digits.
struct Decimal {
  bool negative = false;
  std::string digits;  // 15 digits, no leading zero unless the value is 0
  int exponent = 0;    // value = 0.d1d2d3... × 10^exponent
};

Decimal toDecimal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);  // d.dddddddddddddde±x
  Decimal d;
  const std::string s(buffer);
  size_t i = 0;
  if (s[i] == '-') {
    d.negative = true;
    ++i;
  }
  const size_t e = s.find('e');
  for (size_t j = i; j < e; ++j)
    if (s[j] != '.') d.digits.push_back(s[j]);
  // One more than the printed exponent, since the digits are read as 0.d1d2...: 1234.5 prints as
  // 1.23450000000000e+03 and gets exponent 4, its count of whole digits.
  d.exponent = std::stoi(s.substr(e + 1)) + 1;
  if (value == 0) d.exponent = 1;
  return d;
}

// The value rounded to `decimals` places, half away from zero, as the digit
// text of its whole part and of its decimals.
void roundedParts(double value, int decimals, bool* negative, std::string* whole,
                  std::string* fraction) {
  // Rounding the 15 digits instead of the binary value keeps halves as the user sees them: 1.005
  // is stored slightly below the half, but its digits give 1 and 005..., so two places yield 1.01.
  Decimal d = toDecimal(value);
  const int wholeDigits = d.exponent;
  std::string digits = d.digits;
  // The digits before and after the point, padded with zeros.
  std::string intPart;
  std::string fracPart;
  if (wholeDigits > 0) {
    if (static_cast<int>(digits.size()) < wholeDigits)
      digits.append(static_cast<size_t>(wholeDigits) - digits.size(), '0');
    intPart = digits.substr(0, static_cast<size_t>(wholeDigits));
    fracPart = digits.substr(static_cast<size_t>(wholeDigits));
  } else {
    intPart = "0";
    // A value below 0.1 needs zeros after the point: 0.05 has exponent -1, so one zero goes before
    // its digits.
    fracPart = std::string(static_cast<size_t>(-wholeDigits), '0') + digits;
  }
  // One digit beyond those kept must exist, as it decides the rounding.
  if (static_cast<int>(fracPart.size()) < decimals + 1)
    fracPart.append(static_cast<size_t>(decimals + 1) - fracPart.size(), '0');
  const bool roundUp = fracPart[static_cast<size_t>(decimals)] >= '5';
  std::string kept = intPart + fracPart.substr(0, static_cast<size_t>(decimals));
  if (roundUp) {
    // Carries through trailing nines: 9.996 to two places keeps 999, which turns into 000 and then
    // 1000, read back as 10 and 00.
    int k = static_cast<int>(kept.size()) - 1;
    while (k >= 0 && kept[static_cast<size_t>(k)] == '9') kept[static_cast<size_t>(k--)] = '0';
    if (k < 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[static_cast<size_t>(k)];
  }
  std::string w = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
  const size_t firstNonZero = w.find_first_not_of('0');
  w = firstNonZero == std::string::npos ? "0" : w.substr(firstNonZero);
  *whole = w;
  *fraction = kept.substr(kept.size() - static_cast<size_t>(decimals));
  // A value that rounds to zero loses its sign: -0.004 to two places is 0,00.
  const bool zero = w == "0" && fraction->find_first_not_of('0') == std::string::npos;
  *negative = d.negative && !zero;
}

QString groupThousands(const std::string& whole) {
  QString out;
  const int n = static_cast<int>(whole.size());
  for (int i = 0; i < n; ++i) {
    // A dot goes in where the digits left are a multiple of three: 1234567 has six left at i = 1
    // and three at i = 4, giving 1.234.567.
    if (i > 0 && (n - i) % 3 == 0) out.append(QLatin1Char('.'));
    out.append(QLatin1Char(whole[static_cast<size_t>(i)]));
  }
  return out;
}

}  // namespace

std::optional<double> parse(const QString& text) {
  // Dots count only as separators of full groups of three: "1.234,5" is 1234.5 and "1.5" is
  // refused.
  static const QRegularExpression number(QStringLiteral(
      "^\\s*([+-]?)\\s*((?:\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,\\d*)?)(?:[eE]([+-]?\\d+))?\\s*$"));
  const auto match = number.match(text);
  if (!match.hasMatch()) return std::nullopt;
  QString body = match.captured(2);
  // The pattern lets both sides of the comma be empty, so a blank text, a lone sign or a lone
  // comma gets this far.
  if (body.isEmpty() || body == QStringLiteral(",")) return std::nullopt;
  body.remove(QLatin1Char('.'));
  body.replace(QLatin1Char(','), QLatin1Char('.'));
  if (!match.captured(3).isEmpty()) body += QLatin1Char('e') + match.captured(3);
  bool ok = false;
  double value = body.toDouble(&ok);
  if (!ok) return std::nullopt;
  return match.captured(1) == QStringLiteral("-") ? -value : value;
}

bool isNumber(const QString& text) { return parse(text).has_value(); }

// Blanks are dropped even between digits and reading stops at the first character that does not
// fit: "1 2,5" gives 12 and "-3.5D2x" gives -350. Text with no leading number gives 0.
double val(const QString& text) {
  QString compact;
  for (const QChar c : text)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) compact += c;
  static const QRegularExpression leading(
      QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
  const auto match = leading.match(compact);
  if (!match.hasMatch()) return 0.0;
  QString n = match.captured(0);
  n.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
  return n.toDouble();
}

double roundHalfEven(double value) {
  // nearbyint() follows the thread's rounding mode, so that is set for the call and put back: 2.5
  // gives 2 and 3.5 gives 4.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(value);
  std::fesetround(previous);
  return r;
}

double roundHalfEven(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return roundHalfEven(value * scale) / scale;
}

// Goes through the decimal digits, so 0.125 to two places is 0.13, where roundHalfEven() gives
// 0.12.
double roundHalfAwayFromZero(double value, int decimals) {
  bool negative = false;
  std::string whole, fraction;
  roundedParts(value, decimals, &negative, &whole, &fraction);
  const double r = std::stod(whole + "." + (fraction.empty() ? "0" : fraction));
  return negative ? -r : r;
}

int16_t toWhole16(double value) {
  // NaN would pass both range comparisons below, so it has to be stopped first.
  if (!std::isfinite(value)) throw overflow();
  const double r = roundHalfEven(value);
  // Tested after rounding: 32767.4 fits, while 32767.5 becomes 32768 and overflows.
  if (r < -32768.0 || r > 32767.0) throw overflow();
  return static_cast<int16_t>(r);
}

int16_t toWhole16(const QString& text) {
  const auto value = parse(text);
  if (!value) throw typeMismatch();
  return toWhole16(*value);
}

int32_t toWhole32(double value) {
  if (!std::isfinite(value)) throw overflow();
  const double r = roundHalfEven(value);
  if (r < -2147483648.0 || r > 2147483647.0) throw overflow();
  return static_cast<int32_t>(r);
}

int32_t toWhole32(const QString& text) {
  const auto value = parse(text);
  if (!value) throw typeMismatch();
  return toWhole32(*value);
}

// Gives nothing both for text that is not a number and for a value out of range, which toWhole16()
// reports as two different errors.
std::optional<int16_t> tryWhole16(const QString& text) {
  const auto value = parse(text);
  if (!value) return std::nullopt;
  const double r = roundHalfEven(*value);
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int16_t>(r);
}

QString plain(double value) {
  // Also keeps a negative zero from showing its sign.
  if (value == 0) return QStringLiteral("0");
  QString s = QString::number(value, 'g', 15);
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  s.replace(QLatin1Char('e'), QLatin1Char('E'));
  return s;
}

QString grouped(double value, int decimals) {
  bool negative = false;
  std::string whole, fraction;
  roundedParts(value, decimals, &negative, &whole, &fraction);
  QString out = groupThousands(whole);
  if (decimals > 0) out += QLatin1Char(',') + QString::fromStdString(fraction);
  return negative ? QLatin1Char('-') + out : out;
}

QString fixed(double value, int decimals) {
  bool negative = false;
  std::string whole, fraction;
  roundedParts(value, decimals, &negative, &whole, &fraction);
  QString out = QString::fromStdString(whole);
  if (decimals > 0) out += QLatin1Char(',') + QString::fromStdString(fraction);
  return negative ? QLatin1Char('-') + out : out;
}

QString shortDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yy")); }

QDate parseShortDate(const QString& text) {
  const QString t = text.trimmed();
  // A four-digit year returns here, before the century shift, so 1925 stays 1925. The second form
  // reads "5/3/29" as 1929, which becomes 2029.
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (d.isValid()) return d;
  d = QDate::fromString(t, QStringLiteral("d/M/yy"));
  if (d.isValid() && d.year() < 1930) d = d.addYears(100);  // two-digit years: 1930–2029
  return d;
}

}  // namespace NumberText
