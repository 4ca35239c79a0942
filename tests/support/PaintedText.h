#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <cmath>

// The colour a button's caption is painted in: of the pixels the button
// paints inside its frame, the one that stands farthest from its face colour
// (the full-strength strokes of the letters).
inline QColor paintedTextColour(QWidget* button) {
  const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QColor face = button->palette().color(QPalette::Button);
  const auto distance = [](const QColor& a, const QColor& b) {
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
  };
  QColor farthest = face;
  // The frame, its highlight and a focus mark stay within a few pixels of the edge.
  const int margin = 4 * static_cast<int>(image.devicePixelRatio());
  for (int y = margin; y < image.height() - margin; ++y)
    for (int x = margin; x < image.width() - margin; ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (distance(pixel, face) > distance(farthest, face)) farthest = pixel;
    }
  return farthest;
}

// Whether the caption is painted in the text colour of a button that can be
// pressed (rather than the one of a button that cannot).
inline bool paintedAsEnabled(QWidget* button) {
  const QColor text = paintedTextColour(button);
  const QColor enabled = button->palette().color(QPalette::Active, QPalette::ButtonText);
  const QColor disabled = button->palette().color(QPalette::Disabled, QPalette::ButtonText);
  const auto distance = [&text](const QColor& c) {
    return std::hypot(text.red() - c.red(), text.green() - c.green(), text.blue() - c.blue());
  };
  return distance(enabled) < distance(disabled);
}
