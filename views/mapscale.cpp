#include "views/mapscale.h"

#include <cmath>
#include <cstdlib>

#include "framework/rbstring.h"

MapRowGeometry::MapRowGeometry(int rowWidth, int rowHeight, double s, int64_t first, int64_t last)
    : scale(s),
      margin(rb::ToInteger(10 * s)),
      width(rowWidth - 2 * rb::ToInteger(10 * s)),
      height(rowHeight),
      midY(rowHeight / 2.0),
      start(first),
      end(last) {}

namespace MapScale {

int64_t Pow(int64_t base, int exponent) {
  int64_t result = 1;
  for (int i = 0; i < exponent; ++i) {
    result *= base;
  }
  return result;
}

int ScaleSize(int64_t length, int rowWidth, double scale, bool printing) {
  const int margin = rb::ToInteger(10 * scale);
  const int64_t pixelsPerTick = printing ? 28 : rb::ToInteger(50 * scale);
  const int64_t drawable = rb::ToInteger(rowWidth / scale - 2.0 * margin);
  if (drawable <= 0) {
    return 1;
  }
  int64_t n = length * pixelsPerTick / drawable;  // 64-bit: no wrap for any Integer length
  int k = 0;
  while (n > 9) {
    n /= 10;
    ++k;
  }
  if (!printing && n > 1) {
    ++k;
  }
  // 10^9 is the largest power of ten an Integer holds; a spacing that wide
  // already leaves at most a few ticks on any Integer-length map.
  return int(Pow(10, k > 9 ? 9 : k));
}

Tick TickAt(int64_t t, int64_t scaleSize, double s, bool printing) {
  Tick tick;
  if (t % (100 * scaleSize) == 0) {
    tick.half = rb::ToInteger(7 * s);
    tick.lineWidth = 0.8;
    tick.below = 2 * s;
  } else if (t % (50 * scaleSize) == 0) {
    tick.half = rb::ToInteger(5 * s);
    tick.lineWidth = 0.7;
    tick.below = s;
  } else if (t % (10 * scaleSize) == 0) {
    tick.half = rb::ToInteger(4 * s);
    tick.below = s;
  } else if (t % (5 * scaleSize) == 0) {
    tick.half = rb::ToInteger(3 * s);
  } else {
    tick.half = printing ? rb::ToInteger(s) : rb::ToInteger(2 * s);
  }
  if (!printing) {
    tick.below = tick.half;
  }
  return tick;
}

std::string SizeLabel(int64_t size, int64_t mapEnd) {
  if (mapEnd < 20000) {
    return rb::Str(size);
  }
  // Kilobases rounded to one decimal, halves away from zero; the integer part
  // is left out when it is 0 and the decimal when it is 0.
  int64_t tenths = std::llround(double(size) / 100.0);
  std::string text = tenths < 0 ? "-" : "";
  int64_t magnitude = std::llabs(tenths);
  if (magnitude / 10 != 0) {
    text += rb::Str(magnitude / 10);
  }
  if (magnitude % 10 != 0) {
    text += "." + rb::Str(magnitude % 10);
  }
  return text;
}

}  // namespace MapScale
