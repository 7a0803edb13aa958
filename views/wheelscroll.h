// WheelScroll: how the mouse wheel moves a window's two scrollbars. A
// diagonal turn moves each bar by its own delta; a vertical turn moves the
// vertical bar or, when every row fits (it cannot scroll), pans sideways
// instead; a horizontal turn moves the horizontal bar. A bar that cannot
// scroll (Maximum 0) never moves.
#pragma once

class ExScrollbar;

namespace WheelScroll {

// Wheel steps for each bar.
struct Move {
  int vertical = 0;
  int horizontal = 0;
};
Move Rule(int deltaX, int deltaY, bool verticalCanScroll, bool horizontalCanScroll);

// Moves the bars by the rule, each by its steps times its LineStep; the
// bars hold their values in range and move their views.
void Apply(ExScrollbar& vertical, ExScrollbar& horizontal, int deltaX, int deltaY);

}  // namespace WheelScroll
