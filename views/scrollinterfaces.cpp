/*
 * Holds the arithmetic that turns a view's sizes and position into scrollbar settings and pixel
 * moves.
 */
#include "views/scrollinterfaces.h"

#include <cmath>
#include <limits>

ScrollbarRange ScrollbarRange::Compute(int size, int viewSize, int position, int lineStep) {
  ScrollbarRange r;
  r.minimum = 0;
  // In 64 bits: a size near the Integer limits must not wrap.
  long long max = (long long)size - viewSize;
  r.maximum = max < 0 ? 0 : (max > 0x7fffffff ? 0x7fffffff : int(max));
  // With size 100, view 20 and line step 1, the maximum is 80 and the page step 19; position 95
  // becomes value 80.
  r.pageStep = lineStep < size ? viewSize - lineStep : lineStep;
  int value = position < r.minimum ? r.minimum : position;
  r.value = value > r.maximum ? r.maximum : value;
  return r;
}

std::optional<int> ScrollPixels(double from, double to, double unitPixels) {
  const double pixels = (from - to) * unitPixels;
  const double whole = std::round(pixels);
  // The tolerance absorbs floating-point error in the product, and the range test must precede the
  // cast. Moving 3 units of 0.5 pixels gives 1.5, so no move.
  if (std::abs(pixels - whole) > 1e-9 || std::abs(whole) > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(whole);
}
