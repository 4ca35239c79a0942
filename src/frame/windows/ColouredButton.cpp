#include "frame/windows/ColouredButton.h"

#include <QPalette>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <vector>

namespace {

// One palette for each set of colours the buttons have shown.  A widget's
// palette is a copy of its own, with its own cache key, even when its
// colours equal another's; the style keys its cached pictures by it.
const QPalette& sharedPalette(const QPalette& palette) {
  static std::vector<QPalette> palettes;
  for (const QPalette& shared : palettes)
    if (shared == palette) return shared;
  // A bound keeps the list short after the application's palette changes.
  if (palettes.size() >= 32) palettes.clear();
  palettes.push_back(palette);
  return palettes.back();
}

}  // namespace

void ColouredButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The shared copy keeps the colour group of the button that stored it
  // (palettes compare their colours only): the group this button paints in
  // (disabled text when it cannot be pressed) is its own.
  const QPalette::ColorGroup group = option.palette.currentColorGroup();
  option.palette = sharedPalette(option.palette);
  option.palette.setCurrentColorGroup(group);
  painter.drawControl(QStyle::CE_PushButton, option);
}
