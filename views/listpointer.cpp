/*
 * Each plain press stores a point and row for the later move and release to test, and a selecting
 * release stores the time that lets the next press count as a double-click.
 */
#include "views/listpointer.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr int kSlop = 5;  // pixels a press may wander and still count as a click
}

int ListPointerTracker::RowAt(int y, const View& view) {
  if (view.rowHeight <= 0) {
    return -1;
  }
  // Floor keeps y = -1 at rowHeight 20 in row -1, where integer division would give 0.
  double row = std::floor(double(y) / view.rowHeight) + view.firstRow;
  if (row < 0 || row >= view.rowCount) {
    return -1;
  }
  return int(row);
}

ListPointerTracker::Press ListPointerTracker::MouseDown(int x, int y, int64_t now, int64_t doubleClickTicks,
                                                        const View& view) {
  Press press;
  if (lastMouseUpTime_ > 0 && now - lastMouseUpTime_ <= doubleClickTicks && std::abs(x - clickX_) <= kSlop &&
      std::abs(y - clickY_) <= kSlop) {
    press.kind = PressKind::DoubleClick;
    // Uses the first press's y: with 20-pixel rows, presses at 98 then 101 report row 4, not 5.
    press.row = RowAt(clickY_, view);
    // A third quick press thus starts over as a plain one.
    lastMouseUpTime_ = -1;
    return press;
  }
  clickX_ = x;
  clickY_ = y;
  mouseDownRow_ = RowAt(y, view);
  dragOffered_ = false;
  press.row = mouseDownRow_;
  return press;
}

int ListPointerTracker::MouseDrag(int x, int y) {
  if (dragOffered_ || mouseDownRow_ < 0) {
    return -1;
  }
  if (x < clickX_ - kSlop || x > clickX_ + kSlop || y < clickY_ - kSlop || y > clickY_ + kSlop) {
    dragOffered_ = true;
    return mouseDownRow_;
  }
  return -1;
}

int ListPointerTracker::MouseUp(int y, int64_t now, const View& view) {
  int selected = -1;
  // Without the first test, a press and release both off the rows would match as -1.
  if (mouseDownRow_ >= 0 && RowAt(y, view) == mouseDownRow_) {
    lastMouseUpTime_ = now;
    selected = mouseDownRow_;
  }
  mouseDownRow_ = -1;
  dragOffered_ = false;
  return selected;
}
