// A report's text that does not fit its box drawn into a picture: on one
// line, shrunk, while two thirds of its size or more will do; wrapped at its
// blanks when one line would need less.

#include "documents/ReportTemplate.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

class Texts : public ReportTemplate {
 public:
  using ReportTemplate::font;
  using ReportTemplate::text;
  QString recordSource() const override { return QString(); }
  int pageCount() const override { return 0; }

 protected:
  void drawPage(QPainter&, int) const override {}
};

// Capitals only: no accent, dot or descender stands apart from its line.
const QString kText = QStringLiteral("CENTRALIZACION DE CONTADORES");
constexpr double kSize = 60;

// How wide the text is on one line at a type height.
double oneLineWidth(double height) {
  return QFontMetricsF(Texts::font(height))
      .boundingRect(QRectF(0, 0, 10000, 1000), Qt::AlignLeft | Qt::AlignVCenter, kText)
      .width();
}

struct Ink {
  int lines = 0;  // bands of inked pixel rows, one blank row or more between them
  int right = -1;
};

// The text drawn at kSize in a box `width` wide and high enough for two lines
// at kSize: a text that wraps there is not drawn on one line at a smaller
// size that the height would leave as the only choice.
Ink drawnIn(double width) {
  QImage picture(1600, 200, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    Texts::text(p, QRectF(20, 20, width, 160), kText, kSize, Qt::AlignLeft | Qt::AlignVCenter);
  }
  Ink ink;
  bool inLine = false;
  for (int y = 0; y < picture.height(); ++y) {
    bool inked = false;
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < 128) {
        inked = true;
        ink.right = std::max(ink.right, x);
      }
    if (inked && !inLine) ++ink.lines;
    inLine = inked;
  }
  return ink;
}

TEST(ReportText, ShrinksOnOneLineDownToTwoThirdsThenWraps) {
  ASSERT_GT(oneLineWidth(kSize), 1000);
  // Fits on one line at 43/60 of its size (0,72): one line, inside the box.
  const double fits = oneLineWidth(43) + 1;
  const Ink shrunk = drawnIn(fits);
  EXPECT_EQ(shrunk.lines, 1);
  EXPECT_LE(shrunk.right, 20 + fits);
  // One line would need 36/60 of its size (0,60): wrapped.
  EXPECT_EQ(drawnIn(oneLineWidth(36) + 1).lines, 2);
}

}  // namespace
