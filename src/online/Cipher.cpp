/*
 * Turns stored hexadecimal text into characters and back, and runs an RC4 key schedule and
 * keystream over such text with a combine step of its own. A stored value is read by HexATexto and
 * then Desxifrar, and written by Desxifrar and then TextoAHex. Nothing is kept between calls, so
 * each call starts the keystream afresh from the key.
 */
#include "online/Cipher.h"

#include "platform/AppError.h"

#include <array>
#include <utility>

namespace {

uint8_t codeOf(QChar c) {
  if (c.unicode() > 0xFF)
    throw AppError(ErrorNumber::InvalidCall,
                   QStringLiteral("Carácter fuera del juego de 8 bits en un valor cifrado"),
                   QStringLiteral("mXifrar"));
  return static_cast<uint8_t>(c.unicode());
}

int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

}  // namespace

// Walks the text two digits at a time: "414" gives 4*16+1 = 65, the character A, and then the lone
// 4 as the character with code 4.
QString HexATexto(const QString& Texto) {
  QString result;
  result.reserve((Texto.size() + 1) / 2);
  for (qsizetype i = 0; i < Texto.size(); i += 2) {
    int value = 0;
    for (qsizetype j = i; j < std::min(i + 2, Texto.size()); ++j) {
      const int digit = hexDigit(Texto.at(j));
      if (digit < 0)
        throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"),
                       QStringLiteral("mXifrar"));
      value = value * 16 + digit;
    }
    result.append(QChar(value));
  }
  return result;
}

// Plain XOR would turn c == k into 0; keeping c avoids that NUL, and the step still undoes itself.
// With k = 0x41, 0x42 becomes 0x03 and 0x03 becomes 0x42 again, while 0x41 stays 0x41 both ways.
uint8_t CombinarByte(uint8_t k, uint8_t c) { return c == k ? c : static_cast<uint8_t>(k ^ c); }

QString Desxifrar(const QString& Texto, const QString& Clave) {
  if (Texto.isEmpty()) return QString();
  if (Clave.isEmpty())
    throw AppError(ErrorNumber::InvalidCall,
                   QStringLiteral("Llamada a procedimiento o argumento no válidos"),
                   QStringLiteral("mXifrar"));
  std::array<uint8_t, 256> S{};
  std::array<uint8_t, 256> K{};
  for (int i = 0; i < 256; ++i) {
    S[i] = static_cast<uint8_t>(i);
    // A short key is repeated to fill the 256 places, so of a longer key only the first 256
    // characters count.
    K[i] = codeOf(Clave.at(i % Clave.size()));
  }
  int j = 0;
  for (int i = 0; i < 256; ++i) {
    j = (j + S[i] + K[i]) % 256;
    std::swap(S[i], S[j]);
  }
  QString result;
  result.reserve(Texto.size());
  int i = 0;
  j = 0;
  for (const QChar ch : Texto) {
    const uint8_t c = codeOf(ch);
    i = (i + 1) % 256;
    j = (j + S[i]) % 256;
    std::swap(S[i], S[j]);
    const uint8_t k = S[(S[i] + S[j]) % 256];
    result.append(QChar(CombinarByte(k, c)));
  }
  return result;
}

QString TextoAHex(const QString& Texto) {
  QByteArray bytes;
  bytes.reserve(Texto.size());
  for (const QChar ch : Texto) bytes.append(static_cast<char>(codeOf(ch)));
  return QString::fromLatin1(bytes.toHex().toUpper());
}
