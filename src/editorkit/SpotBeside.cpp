#include "editorkit/SpotBeside.h"

#include <algorithm>
#include <tuple>

namespace {

// Between the window and the caller's frame.
constexpr int kGap = 4;
// The spots tried along a side and over the screen lie this far apart.
constexpr int kStep = 8;

int covered(const QRect& spot, const std::vector<QRect>& rects) {
  return static_cast<int>(std::count_if(rects.begin(), rects.end(),
                                        [&](const QRect& r) { return spot.intersects(r); }));
}

// The positions from `low` to `high` (inclusive), `preferred` first, then by
// their distance from it.
std::vector<int> along(int low, int high, int preferred) {
  std::vector<int> at;
  if (high < low) high = low;
  preferred = std::clamp(preferred, low, high);
  at.push_back(preferred);
  for (int d = kStep; preferred - d >= low || preferred + d <= high; d += kStep) {
    if (preferred - d >= low) at.push_back(preferred - d);
    if (preferred + d <= high) at.push_back(preferred + d);
  }
  if (at.back() != low) at.push_back(low);
  if (at.back() != high) at.push_back(high);
  return at;
}

}  // namespace

QPoint spotBeside(const SpotRequest& r) {
  const QRect& area = r.screen;
  const int w = r.size.width(), h = r.size.height();
  const int lastX = std::max(area.left(), area.right() - w + 1);
  const int lastY = std::max(area.top(), area.bottom() - h + 1);
  const QPoint preferred(r.caller.right() + 1 + kGap, r.caller.top());

  using Score = std::tuple<bool, int, int, int, long long, int, int, int>;
  bool found = false;
  Score best{};
  QPoint bestAt;
  const auto consider = [&](const QPoint& at, bool beside) {
    const QRect spot(at, r.size);
    const QRect overCaller = spot.intersected(r.caller);
    const long long callerArea = static_cast<long long>(overCaller.width()) * overCaller.height();
    const Score score{spot.intersects(r.field),
                      covered(spot, r.callerClosing),
                      covered(spot, r.finish),
                      covered(spot, r.callerButtons),
                      callerArea,
                      covered(spot, r.others),
                      beside ? 0 : 1,
                      (at - preferred).manhattanLength()};
    if (!found || score < best) {
      found = true;
      best = score;
      bestAt = at;
    }
  };

  // Beside the caller, wholly on the screen: right, left, below, above,
  // sliding along that side.
  const int right = r.caller.right() + 1 + kGap, left = r.caller.left() - kGap - w;
  const int below = r.caller.bottom() + 1 + kGap, above = r.caller.top() - kGap - h;
  for (int x : {right, left})
    if (x >= area.left() && x + w - 1 <= area.right())
      for (int y : along(area.top(), lastY, r.caller.top())) consider({x, y}, true);
  for (int y : {below, above})
    if (y >= area.top() && y + h - 1 <= area.bottom())
      for (int x : along(area.left(), lastX, r.caller.left())) consider({x, y}, true);
  // Anywhere on the screen.
  for (int y : along(area.top(), lastY, r.caller.top()))
    for (int x : along(area.left(), lastX, right)) consider({x, y}, false);
  return bestAt;
}
