#pragma once

#include <QString>

// Pictures of a scanned plan's size (an A1 sheet at 300 dpi is 9933 × 7016
// pixels), written in a moment without holding them in memory.

// A PNG of one colour, 8-bit RGB: a reader holds it at four bytes a pixel,
// as it holds a colour scan.
void writeFlatPng(const QString& path, int width, int height, int red, int green, int blue);

// The ways a scanner stores a plan in a PNG, each of one colour: red in
// colour (8-bit RGB) and with a palette, a dark grey in 8-bit and 16-bit grey,
// black in 1-bit.
enum class ScanColours { Rgb, Grey, Grey16, Mono, Palette };
void writeFlatScanPng(const QString& path, ScanColours colours, int width, int height);

// A CMYK JPEG as Adobe's programs write it (inks inverted), of one dark grey:
// its coded data are zero bytes, a hole in the file.
void writeFlatCmykJpeg(const QString& path, int width, int height);

// A black 24-bit BMP whose pixels are a hole in the file (nothing written).
// Its format is read whole, without scaling while it reads.
void writeBlackBmp(const QString& path, int width, int height);

// Whether this process holds the file at `path` open, as a reader of it
// does while it reads.
bool heldOpen(const QString& path);
