/*
 * Converts between pixels and base positions on the list window's map, and builds the selection
 * range, the highlight band and the information lines. Nothing is kept between calls: width,
 * scroll offset and sequence length come in as arguments. The offset is added on the way from
 * mouse to base and subtracted on the way back to pixels.
 */
#include "listwindow/mapcursormath.h"

#include <algorithm>

#include "framework/rbstring.h"
#include "views/mapscale.h"

namespace MapCursorMath {

// With mWidth 1020, offset 0 and length 5000, the span is 1000, so x = 510 gives 500 * 5000 / 1000
// = base 2500. The product is formed in double, so long sequences can't overflow it.
int32_t BaseUnderMouse(int x, int offset, int mWidth, int32_t length) {
  const int span = mWidth - 20;
  // A map narrower than its margins spreads no base: the first one answers.
  const int32_t position =
      span > 0 ? rb::ToInteger((static_cast<double>(x) + offset - 10) * static_cast<double>(length) / span) : 1;
  // Clicks in the margins clamp to the first or last base; the inner max keeps the upper bound at
  // 1 for an empty sequence.
  return std::max<int32_t>(1, std::min<int32_t>(position, std::max<int32_t>(length, 1)));
}

namespace {

// Where the map drawer puts position p on a screen row of the whole
// sequence; an empty sequence puts everything at the left margin.
double ScreenX(int64_t p, int mWidth, int32_t length) {
  const MapRowGeometry row(mWidth, 0, 1.0, 0, length);
  return length > 0 ? row.X(p) : row.margin;
}

}  // namespace

int XDrawPosition(int32_t p, int mWidth, int32_t length, int offset) {
  return rb::ToInteger(ScreenX(p, mWidth, length)) - offset - 1;
}

// The line stands at length - origin: with length 5000 and origin 1000, at position 4000.
int OriginLineX(int32_t length, int32_t origin, int mWidth, int offset) {
  return rb::ToInteger(ScreenX(length - origin, mWidth, length) - offset);
}

// Bases count from 1, but start is one less than the first base: anchor 10 and cursor 20, or the
// reverse, both give 9 to 20. On false, start and end keep the caller's values.
bool SelectRange(int32_t anchor, bool hasCursor, int32_t cursor, int32_t& start, int32_t& end) {
  if (anchor < 1 || !hasCursor) return false;
  if (anchor < cursor) {
    start = anchor - 1;
    end = cursor;
  } else {
    start = cursor - 1;
    end = anchor;
  }
  return true;
}

// Both edge pixels count: 50 and 40 give left 40, width 11.
void HiliteBand(int xCursor, bool hasAnchor, int xAnchor, int& left, int& width) {
  if (!hasAnchor) {
    left = xCursor;
    width = 1;
    return;
  }
  left = std::min(xCursor, xAnchor);
  width = std::max(xCursor, xAnchor) - left + 1;
}

namespace {

std::string InfoLine(int32_t length, const std::string& range, int32_t scaleSize, int32_t origin, bool circular,
                     bool reversed) {
  std::string s = "Sequence Length: " + rb::GroupedNumber(length) + " bp" + range;
  s += "     Scale Size: " + rb::GroupedNumber(scaleSize) + " bp";
  if (origin != 0) s += "     Origin: " + rb::GroupedNumber(origin);
  s += "    (";
  s += circular ? "Circular" : "Linear";
  if (reversed) s += ", Reversed";
  s += ")";
  return s;
}

}  // namespace

std::string InfoString(int32_t length, int32_t scaleSize, int32_t origin, bool circular, bool reversed) {
  return InfoLine(length, "", scaleSize, origin, circular, reversed);
}

// Start is zero-based, so 0 to 5000 prints as 1 - 5000; widening it first keeps the + 1 from
// overflowing.
std::string PrintInfoString(int32_t length, int32_t start, int32_t end, int32_t scaleSize, int32_t origin,
                            bool circular, bool reversed) {
  const std::string range = " (" + std::to_string(int64_t(start) + 1) + " - " + std::to_string(end) + ")";
  return InfoLine(length, range, scaleSize, origin, circular, reversed);
}

}  // namespace MapCursorMath
