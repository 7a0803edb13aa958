#include "listwindow/zoomrules.h"

#include "framework/rbstring.h"

namespace ZoomRules {

int PercentOf(const std::string& text) { return rb::ToInteger(rb::Val(text)); }

int MapWidth(int listWidth, int percent) {
  if (percent < 0) percent = 100;
  return rb::ToInteger(static_cast<double>(listWidth) * percent / 100);
}

int ZoomIn(int percent) { return percent < 800 ? percent * 2 : 0; }

int ZoomOut(int percent) { return percent > 100 ? percent / 2 : 0; }

WheelMove Wheel(int deltaX, int deltaY, bool verticalCanScroll, bool horizontalCanScroll) {
  WheelMove move;
  if (deltaX != 0 && deltaY != 0) {
    if (verticalCanScroll) move.vertical = deltaY;
    if (horizontalCanScroll) move.horizontal = deltaX;
  } else if (deltaY == 0) {
    if (deltaX != 0 && horizontalCanScroll) move.horizontal = deltaX;
  } else if (verticalCanScroll) {
    move.vertical = deltaY;
  } else if (horizontalCanScroll) {
    move.horizontal = deltaY;
  }
  return move;
}

}  // namespace ZoomRules
