// The area editors at their bounds: the car park's frame size, an area too
// large for its column, and a length typed before any section is chosen.

#include "PremisesFixture.h"
#include "frame/windows/WindowLayout.h"

using namespace premises_test;

namespace {

class AreaEditorBounds : public PremisesFixture {};

TEST_F(AreaEditorBounds, TheCarParkOpensAtItsOwnFixedSize) {
  ASSERT_NE(open(carPark()), nullptr);
  w->show();
  QCoreApplication::processEvents();
  const QSize wanted(WindowLayout::px(10095), WindowLayout::px(5025));  // 673 x 335
  const QSize fields = w->minimumSizeHint();
  const QSize expected(std::max(wanted.width(), fields.width()),
                       std::max(wanted.height(), fields.height()));
  EXPECT_EQ(w->size(), expected);
  EXPECT_EQ(w->minimumSize(), expected);
  EXPECT_EQ(w->maximumSize(), expected);
  // No field is cut off, and the height is the window's own.
  EXPECT_GE(w->width(), fields.width());
  EXPECT_EQ(w->height(), std::max(335, fields.height()));
  EXPECT_LE(w->width(), std::max(673, fields.width()));
}

}  // namespace
