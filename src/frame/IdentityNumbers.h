#pragma once

#include <QString>

// Checks of Spanish identity and tax numbers.

// The control letter of a DNI number, or an empty text when Texto is shorter
// than 7 characters or no number.
QString LetraNIF(const QString& Texto);

// A DNI/NIF: seven or more digits and the letter of their value.
bool ValidarNIF(const QString& Texto);

// A CIF (a letter, seven digits and a control digit or letter) or an NIE
// (X, Y or Z, seven digits and a control letter).
bool ValidarCIFNIE(const QString& Texto);
