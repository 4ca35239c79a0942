#pragma once

#include <QString>

// Pictures of a scanned plan's size (an A1 sheet at 300 dpi is 9933 × 7016
// pixels), written in a moment without holding them in memory.

// A PNG of one colour, 8-bit RGB: a reader holds it at four bytes a pixel,
// as it holds a colour scan.
void writeFlatPng(const QString& path, int width, int height, int red, int green, int blue);

// A black 24-bit BMP whose pixels are a hole in the file (nothing written).
// Its format is read whole, without scaling while it reads.
void writeBlackBmp(const QString& path, int width, int height);
