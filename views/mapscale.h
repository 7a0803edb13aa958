// The arithmetic of one restriction-map row: where a base position lands on
// the row, how far apart the scale ticks stand, how long each tick is, and
// how fragment sizes are written.
#pragma once

#include <cstdint>
#include <string>

// Placement of a map range (start, end) over a row of `rowWidth` pixels.
// A margin of Int(10 x scale) stays free at both ends; positions spread over
// the rest in real arithmetic, so genome-sized positions never overflow.
struct MapRowGeometry {
  double scale = 1.0;
  int margin = 0;     // Int(10 x scale)
  int width = 0;      // drawable width: row width - 2 x margin
  int height = 0;     // row height
  double midY = 0.0;  // height / 2
  int64_t start = 0;
  int64_t end = 0;

  MapRowGeometry(int rowWidth, int rowHeight, double scale, int64_t start, int64_t end);

  double Span() const { return double(end - start); }
  // False when the range is empty or reversed, or the row is not wider than
  // its margins: such a row has nowhere to put a position and draws nothing.
  bool IsDrawable() const { return end > start && width > 0; }
  // Map x position: margin + (p - start) x width / span.
  double X(int64_t p) const { return margin + double(p - start) * width / Span(); }
  bool Contains(int64_t p) const { return start <= p && p <= end; }
};

namespace MapScale {

// 10 to the power `exponent` (1 for an exponent of 0 or less).
int64_t Pow(int64_t base, int exponent);

// Bases between two scale ticks for a map of `length` bases on a row
// `rowWidth` pixels wide: a power of ten chosen so that ticks stand about 50
// scaled pixels apart on screen (rounded up to the next power when the
// leading digit is above 1) and about 28 pixels apart in print. Always at
// least 1 and at most 10^9; a row not wider than its margins gives 1.
int ScaleSize(int64_t length, int rowWidth, double scale, bool printing);

// One scale tick, relative to the base line y0: it runs from y0 - half to
// y0 + below. On screen ticks are centred on the line; in print they stand
// above it, the longer classes reaching a little below.
struct Tick {
  int half = 0;
  double below = 0.0;
  double lineWidth = 0.5;
};
// The class of the tick at position t (a multiple of scaleSize).
Tick TickAt(int64_t t, int64_t scaleSize, double scale, bool printing);

// A fragment size as the row writes it: plain bases while the map ends below
// 20,000; from there kilobases with one decimal and no leading zero or
// trailing point (500 ".5", 1500 "1.5", 12345 "12.3", 2000 "2").
std::string SizeLabel(int64_t size, int64_t mapEnd);

}  // namespace MapScale
