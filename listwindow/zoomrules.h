// The zoom steps of a list window's map (100, 200, 400 and 800 percent of the
// map list's width) and the rules by which the mouse wheel moves its two
// scrollbars.
#pragma once

#include <string>

namespace ZoomRules {

// The percent held as text: its value without fraction.
int PercentOf(const std::string& text);
// The row width of the map at that percent; a negative percent counts as 100.
int MapWidth(int listWidth, int percent);
// The next step in or out; 0 when there is none (the caller beeps).
int ZoomIn(int percent);
int ZoomOut(int percent);

// Wheel units for each bar. A vertical wheel over a list whose rows all fit
// pans a zoomed map sideways; a diagonal one never moves the horizontal bar
// by the vertical delta.
struct WheelMove {
  int vertical = 0;
  int horizontal = 0;
};
WheelMove Wheel(int deltaX, int deltaY, bool verticalCanScroll, bool horizontalCanScroll);

}  // namespace ZoomRules
