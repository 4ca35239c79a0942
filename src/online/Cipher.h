#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The stream cipher of the stored online values.  Texts hold character codes
// 0 to 255 (one byte each); a character above 255 is a failure.

// The text of hexadecimal digit pairs as characters; a last digit alone
// gives one character.  Characters that are no hexadecimal digits are a
// type-mismatch failure (13).
QString HexATexto(const QString& Texto);

// Texto deciphered with the key text Clave (the same call enciphers a text
// without NUL characters).  An empty key is an invalid-call failure (5).
QString Desxifrar(const QString& Texto, const QString& Clave);

// The combine step: c when it equals the keystream byte k, otherwise k XOR c.
uint8_t CombinarByte(uint8_t k, uint8_t c);

// Characters as two upper-case hexadecimal digits each (the stored form).
QString TextoAHex(const QString& Texto);
