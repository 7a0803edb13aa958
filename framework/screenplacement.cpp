#include "framework/screenplacement.h"

#include <algorithm>

namespace rb {

namespace {

// One side: the start moved so that [start, start + length) lies in
// [low, low + room) as far as it can, the length cut to the room.
void Fit(int& start, int& length, int low, int room) {
  length = std::min(length, room);
  start = std::clamp(start, low, low + room - length);
}

}  // namespace

QRect FittedFrame(const QRect& frame, const QRect& area) {
  if (!area.isValid()) return frame;
  int left = frame.left(), width = frame.width();
  int top = frame.top(), height = frame.height();
  Fit(left, width, area.left(), area.width());
  Fit(top, height, area.top(), area.height());
  return {left, top, width, height};
}

}  // namespace rb
