#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

// The words of a PDF file as pdftotext -bbox sees them.
struct PdfWord {
  QString text;
  QRectF box;           // from the page's top-left corner, in points
  bool upright = true;  // read from left to right (else turned a quarter)
};
struct PdfPage {
  QSizeF size;
  std::vector<PdfWord> words;
};

// Every word of every page.
std::vector<PdfPage> wordsOf(const QString& pdf);
// The same words as poppler's text reader gives them to pdftotext, with the
// way each is turned (from the places of its letters): a word turned a
// quarter is as wide as an upright one is high.
std::vector<PdfPage> turnedWordsOf(const QString& pdf);
// How high a word's type is as these readers measure it: its box's height,
// or its width when it is turned.
inline double wordTypeExtent(const PdfWord& w) {
  return w.upright ? w.box.height() : w.box.width();
}

// How high pdftotext makes a word of the documents' font, DejaVu Sans (the
// stamp's font file is the same face), per point of type size: it gives a
// word the height of its font's ascent plus descent, taken here from a word
// drawn at 6 points into a file of `folder`.  0 when it cannot be read.
double wordHeightPerPoint(const QString& folder);
