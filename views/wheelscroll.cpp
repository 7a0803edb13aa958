/*
 * Splits a wheel turn into steps per scrollbar, then turns the steps into new bar values.
 */
#include "views/wheelscroll.h"

#include "views/exscrollbar.h"

namespace WheelScroll {

Move Rule(int deltaX, int deltaY, bool verticalCanScroll, bool horizontalCanScroll) {
  Move move;
  // In a diagonal turn, the delta of a bar that cannot scroll is dropped, not passed to the other
  // bar.
  if (deltaX != 0 && deltaY != 0) {
    if (verticalCanScroll) move.vertical = deltaY;
    if (horizontalCanScroll) move.horizontal = deltaX;
  } else if (deltaY == 0) {
    if (deltaX != 0 && horizontalCanScroll) move.horizontal = deltaX;
  } else if (verticalCanScroll) {
    move.vertical = deltaY;
  } else if (horizontalCanScroll) {
    // A turn of (0, 3) with a fixed vertical bar becomes 3 horizontal steps; at line step 2, Apply
    // takes that bar from 10 to 16.
    move.horizontal = deltaY;
  }
  return move;
}

void Apply(ExScrollbar& vertical, ExScrollbar& horizontal, int deltaX, int deltaY) {
  const Move move = Rule(deltaX, deltaY, vertical.Maximum() > 0, horizontal.Maximum() > 0);
  if (move.vertical != 0) vertical.SetValue(vertical.Value() + move.vertical * vertical.LineStep());
  if (move.horizontal != 0) horizontal.SetValue(horizontal.Value() + move.horizontal * horizontal.LineStep());
}

}  // namespace WheelScroll
