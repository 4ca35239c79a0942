// Coloured buttons of equal colours share what they paint with, yet each
// shows whether it can be pressed: an enabled one in the text of an enabled
// button, a disabled one in the text of a disabled one, whichever of them
// paints first.

#include "frame/windows/ColouredButton.h"
#include "support/PaintedText.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ColouredButton, EnabledAndDisabledButtonsOfOneColourEachLookAsTheyAre) {
  // A colour of its own per order, so that the first button to paint is the
  // first of its colour in the run.
  const struct {
    const char* order;
    bool enabledFirst;
    QColor face;
  } orders[] = {{"enabled first", true, QColor(250, 240, 201)},
                {"disabled first", false, QColor(201, 240, 250)}};
  for (const auto& o : orders) {
    SCOPED_TRACE(o.order);
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(300, 100);
    auto* enabled = new ColouredButton(QStringLiteral("CGP"), window.get());
    auto* disabled = new ColouredButton(QStringLiteral("IGM"), window.get());
    enabled->setGeometry(10, 10, 120, 40);
    disabled->setGeometry(150, 10, 120, 40);
    disabled->setEnabled(false);
    for (ColouredButton* b : {enabled, disabled}) {
      QPalette p = b->palette();
      p.setColor(QPalette::Button, o.face);
      b->setPalette(p);
    }
    ASSERT_NE(enabled->palette().color(QPalette::Active, QPalette::ButtonText),
              enabled->palette().color(QPalette::Disabled, QPalette::ButtonText));
    // Not shown: each button paints first when the test grabs it.
    if (o.enabledFirst) {
      EXPECT_TRUE(paintedAsEnabled(enabled));
      EXPECT_FALSE(paintedAsEnabled(disabled));
    } else {
      EXPECT_FALSE(paintedAsEnabled(disabled));
      EXPECT_TRUE(paintedAsEnabled(enabled));
    }
    // The locked one unlocks, the other locks: each follows.
    disabled->setEnabled(true);
    enabled->setEnabled(false);
    EXPECT_TRUE(paintedAsEnabled(disabled));
    EXPECT_FALSE(paintedAsEnabled(enabled));
  }
}

}  // namespace
