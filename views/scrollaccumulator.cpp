/*
 * Keeps repeated scroll steps consistent by undoing the last move before making the accumulated
 * one.
 */
#include "views/scrollaccumulator.h"

#include "framework/rbstring.h"

ScrollAccumulator::Moves ScrollAccumulator::Scroll(double from, double to, double unitPixels) {
  Moves moves;
  if (from == to) {
    return moves;
  }
  // The move back uses the old total, so it precedes the update: holding 3, a step from 10 to 8 at
  // 12 pixels gives -36, then 60.
  if (scrolled_ != 0) {
    moves.pixels[moves.count++] = rb::ToInteger(-scrolled_ * unitPixels);
  }
  scrolled_ = rb::ToInteger(from - to + scrolled_);
  moves.pixels[moves.count++] = rb::ToInteger(scrolled_ * unitPixels);
  return moves;
}
