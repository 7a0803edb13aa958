// How wide one item of the fragment-length table is, in columns of a
// fixed-pitch font: the "Length Info." tab, its printout and its image lay
// the table's positions and sizes out on items of this width alike.
#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/rbstring.h"

// Every number of the table stands in its item with at least one blank
// column before the next: a position with the first character of its mark
// (so its digits and 2), a fragment size and a sorted size (their digits
// and 1). The positions ascend and no size is negative, so the last
// position and the largest size are the widest of their kind. Where the
// sizes are no wider than the positions, the item is as wide as the last
// position's digits and 2.
inline int32_t FragmentLengthItemWidth(int32_t lastPosition, int32_t largestSize) {
  return std::max(rb::LenB(rb::Str(lastPosition)) + 2, rb::LenB(rb::Str(largestSize)) + 1);
}
