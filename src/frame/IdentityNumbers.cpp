/*
 * Recomputes the control character of a Spanish identity number from its digits and compares it
 * with the one given. Both validators upper-case their text first, and the DNI and NIE checks
 * share LetraNIF. A malformed text gives an empty letter or false.
 */
#include "frame/IdentityNumbers.h"

#include "platform/NumberText.h"

#include <QRegularExpression>

namespace {
const QString kLetrasDNI = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
const QString kFirstLetters = QStringLiteral("ABCDEFGHJKLMNPQRSUVWXYZ");
const QString kLetrasControlCIF = QStringLiteral("JABCDEFGHI");

// The whole value of a number text, read from its leading digits; nothing
// when it is no number or lies beyond 32 bits.
std::optional<long long> wholeValue(const QString& text) {
  if (!NumberText::isNumber(text)) return std::nullopt;
  static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?)\\s*(\\d+)"));
  const auto match = leading.match(text);
  if (!match.hasMatch()) return std::nullopt;
  bool ok = false;
  const long long value = match.captured(2).toLongLong(&ok);
  if (!ok || value > 2147483647LL) return std::nullopt;
  return match.captured(1) == QStringLiteral("-") ? -value : value;
}
}  // namespace

QString LetraNIF(const QString& Texto) {
  if (Texto.size() < 7) return QString();
  const auto value = wholeValue(Texto);
  if (!value) return QString();
  // The remainder picks the letter: 12345678 % 23 is 14, which is Z. Adding 23 before the second
  // remainder keeps a negative value inside the table.
  const long long position = ((*value % 23) + 23) % 23;
  return kLetrasDNI.mid(static_cast<qsizetype>(position), 1);
}

bool ValidarNIF(const QString& Texto) {
  const QString text = Texto.toUpper();
  const QString number = text.left(text.size() - 1);
  if (number.size() < 7 || !NumberText::isNumber(number)) return false;
  return (number + LetraNIF(number)).trimmed() == text.trimmed();
}

bool ValidarCIFNIE(const QString& Texto) {
  const QString text = Texto.toUpper();
  if (text.size() < 9) return false;
  int d[7];
  for (int i = 0; i < 7; ++i) {
    const QChar c = text.at(i + 1);
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    d[i] = c.unicode() - '0';
  }
  const QChar first = text.at(0);
  if (!kFirstLetters.contains(first)) return false;
  // Takes everything after the eighth character, so a longer text matches no single control
  // character and fails.
  const QString control = text.mid(8);

  int sum = 0;
  for (int i = 0; i < 7; ++i) {
    if (i % 2 == 0) {
      const int twice = 2 * d[i];
      sum += twice / 10 + twice % 10;
    } else {
      sum += d[i];
    }
  }
  // Digits at even indexes count doubled, with the digits of the result added: 1234567 sums to 26
  // and gives 4, or D as a letter. The outer remainder turns 10 into 0.
  const int c = (10 - sum % 10) % 10;

  if (QStringLiteral("KPQS").contains(first)) return control == kLetrasControlCIF.at(c);
  // X, Y and Z stand for a leading 0, 1 and 2: X1234567 is checked as 01234567, whose letter is L.
  if (QStringLiteral("XYZ").contains(first)) {
    const QString prefix = QString::number(QStringLiteral("XYZ").indexOf(first));
    return control == LetraNIF(prefix + text.mid(1, 7));
  }
  return control == QString::number(c);
}
