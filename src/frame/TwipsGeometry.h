#pragma once

#include <QFont>
#include <QWidget>
#include <cmath>

// Window geometry given in twips (15 twips are one pixel) and the program's
// font (a free sans font in place of Tahoma, same size and weight).

inline int twips(double value) { return static_cast<int>(std::lround(value / 15.0)); }

inline void situar(QWidget* widget, double left, double top, double width, double height) {
  widget->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

inline QFont fuentePrograma(double points, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}
