#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

// Numbers as the users type and read them: the decimal comma, the dot as the
// thousands separator, and the roundings the program's windows rely on.
namespace NumberText {

// Reads a text as a number under the Spanish locale: optional blanks around
// it, an optional sign, digits with "." grouping thousands and "," before the
// decimals, an optional exponent.  Nothing when it is no number (an empty
// text or one of blanks included).
std::optional<double> parse(const QString& text);
bool isNumber(const QString& text);

// The leading number of a text with a decimal point, as the classic Val()
// reads it: blanks are skipped, reading stops at the first other character,
// and a text that starts with no number gives 0.
double val(const QString& text);

// Rounds to the nearest whole number, an exact half to the even neighbour.
double roundHalfEven(double value);
// Rounds to the given decimals, an exact half to the even neighbour.
double roundHalfEven(double value, int decimals);
// Rounds to the given decimals, an exact half away from zero, on the value's
// 15-digit decimal form (as a format pattern rounds).
double roundHalfAwayFromZero(double value, int decimals);

// A whole 16-bit signed number: half to even; outside -32768..32767 is an
// overflow failure (6).
int16_t toWhole16(double value);
// A text read as a number, then brought to 16 bits; a text that is no number
// is a type-mismatch failure (13).
int16_t toWhole16(const QString& text);
// A whole 32-bit signed number, by the same rules.
int32_t toWhole32(double value);
int32_t toWhole32(const QString& text);
// Like toWhole16(text), without failing: nothing when it does not convert.
std::optional<int16_t> tryWhole16(const QString& text);

// The plain form: up to 15 significant digits, the decimal comma, no
// thousands separator, no trailing zeros ("14,705", "9,2", "16", "0").
QString plain(double value);

// A fixed number of decimals with the thousands grouped by dots
// ("#,##0.00" gives "1.234,50"), rounded half away from zero.
QString grouped(double value, int decimals);
// A fixed number of decimals without grouping ("0.00" gives "1234,50").
QString fixed(double value, int decimals);

// Dates as "dd/mm/yy".
QString shortDate(const QDate& date);
// Reads "dd/mm/yy" or "dd/mm/yyyy"; an invalid date when it does not read.
QDate parseShortDate(const QString& text);

}  // namespace NumberText
