// Map-row arithmetic: tick spacing, tick classes, size labels, placement.
#include <gtest/gtest.h>

#include "views/mapscale.h"

namespace {

// One row of the spacing table: a map of `length` bases on a row `width` pixels wide, with the
// spacing in bases expected for each medium. In each row but the last, print is ten times finer
// than screen; in the last both are 100,000,000.
struct SpacingCase {
  const char* name;
  int64_t length;
  int width;
  double scale;
  int screen;
  int print;
};

TEST(MapScaleTest, TickSpacingOnScreenAndInPrint) {
  // Width 600 at scale 1 leaves 580 pixels between the margins.
  const SpacingCase cases[] = {
      {"100 bases", 100, 600, 1.0, 10, 1},
      {"1,000 bases", 1000, 600, 1.0, 100, 10},
      {"2,000 bases: leading digit 1 stays", 2000, 600, 1.0, 100, 10},
      {"3,000 bases: leading digit above 1 rounds up", 3000, 600, 1.0, 1000, 100},
      {"20,000 bases", 20000, 600, 1.0, 1000, 100},
      {"48,502 bases", 48502, 600, 1.0, 10000, 1000},
      {"a 5 Mb genome", 5000000, 600, 1.0, 1000000, 100000},
      {"2^31 - 1 bases do not overflow", 2147483647, 600, 1.0, 100000000, 100000000},
  };
  for (const SpacingCase& c : cases) {
    EXPECT_EQ(MapScale::ScaleSize(c.length, c.width, c.scale, false), c.screen) << c.name;
    EXPECT_EQ(MapScale::ScaleSize(c.length, c.width, c.scale, true), c.print) << c.name;
  }
}

// Two margins of 10 use up a width of 20, so no pixel is left to spread bases over. These rows,
// and a map of zero length, still give a spacing of 1 rather than 0.
TEST(MapScaleTest, RowNotWiderThanItsMarginsGivesSpacingOne) {
  EXPECT_EQ(MapScale::ScaleSize(5000, 20, 1.0, false), 1);
  EXPECT_EQ(MapScale::ScaleSize(5000, 0, 1.0, true), 1);
  EXPECT_EQ(MapScale::ScaleSize(0, 600, 1.0, false), 1);
}

// `t` is a position in bases, not a count of steps; the test fixes the step at 10, so 1000 means
// 100 steps. `half` is the reach above the line and `below` the reach under it, which on screen
// are equal.
struct TickCase {
  const char* name;
  int64_t t;
  bool printing;
  double scale;
  int half;
  double below;
  double lineWidth;
};

TEST(MapScaleTest, TickClasses) {
  const TickCase cases[] = {
      {"position 0 is of the longest class", 0, false, 1, 7, 7, 0.8},
      {"100 steps", 1000, false, 1, 7, 7, 0.8},
      {"50 steps", 500, false, 1, 5, 5, 0.7},
      {"10 steps", 100, false, 1, 4, 4, 0.5},
      {"5 steps", 50, false, 1, 3, 3, 0.5},
      {"plain step on screen", 30, false, 1, 2, 2, 0.5},
      {"plain step in print", 30, true, 1, 1, 0, 0.5},
      {"printed 100 steps reach 2s below", 1000, true, 2, 14, 4, 0.8},
      {"printed 50 steps reach s below", 500, true, 2, 10, 2, 0.7},
      {"printed 10 steps reach s below", 100, true, 2, 8, 2, 0.5},
      {"printed 5 steps end on the line", 50, true, 2, 6, 0, 0.5},
      {"scale truncates the half-length", 100, false, 1.6, 6, 6, 0.5},
  };
  for (const TickCase& c : cases) {
    MapScale::Tick tick = MapScale::TickAt(c.t, 10, c.scale, c.printing);
    EXPECT_EQ(tick.half, c.half) << c.name;
    EXPECT_DOUBLE_EQ(tick.below, c.below) << c.name;
    EXPECT_DOUBLE_EQ(tick.lineWidth, c.lineWidth) << c.name;
  }
}

// `mapEnd` picks the unit, not `size`: 1500 reads "1500" on a map ending at 19999 and "1.5" at
// 20000.
struct LabelCase {
  int64_t size;
  int64_t mapEnd;
  const char* label;
};

// Thousands keep one decimal, halves rounded up, and lose zeros on either side of the point: 950
// becomes 1.0, then "1"; 40 becomes 0.0, then an empty label.
TEST(MapScaleTest, SizeLabels) {
  const LabelCase cases[] = {
      {1500, 19999, "1500"},  {1500, 20000, "1.5"}, {500, 20000, ".5"}, {2000, 20000, "2"},   {12345, 50000, "12.3"},
      {12350, 50000, "12.4"}, {950, 20000, "1"},    {40, 20000, ""},    {19999, 20000, "20"}, {7, 100, "7"},
  };
  for (const LabelCase& c : cases) {
    EXPECT_EQ(MapScale::SizeLabel(c.size, c.mapEnd), c.label) << c.size << " of " << c.mapEnd;
  }
}

TEST(MapScaleTest, PlacementOverTheRowInRealArithmetic) {
  MapRowGeometry geo(600, 20, 1.0, 0, 2000);
  EXPECT_EQ(geo.margin, 10);
  EXPECT_EQ(geo.width, 580);
  EXPECT_DOUBLE_EQ(geo.midY, 10.0);
  EXPECT_DOUBLE_EQ(geo.X(0), 10.0);
  EXPECT_DOUBLE_EQ(geo.X(2000), 590.0);
  EXPECT_DOUBLE_EQ(geo.X(1000), 300.0);
  // A genome longer than 2^31 / width bases would overflow in Integers.
  MapRowGeometry genome(6000, 20, 1.0, 0, 2000000000);
  // 1,000,000,000 x 5980 / 2,000,000,000 = 2990, past the margin of 10.
  EXPECT_DOUBLE_EQ(genome.X(1000000000), 10 + 2990.0);
  // Printed range from 1,000 to 3,000 at scale 2: margins of 20.
  MapRowGeometry printed(1200, 40, 2.0, 1000, 3000);
  EXPECT_DOUBLE_EQ(printed.X(1000), 20.0);
  EXPECT_DOUBLE_EQ(printed.X(3000), 1180.0);
}

// A reversed range counts as empty, and a single pixel between the margins, at width 21, is enough
// to draw.
TEST(MapScaleTest, EmptyRangeOrNarrowRowIsNotDrawable) {
  EXPECT_FALSE(MapRowGeometry(600, 20, 1.0, 0, 0).IsDrawable());
  EXPECT_FALSE(MapRowGeometry(600, 20, 1.0, 500, 400).IsDrawable());
  EXPECT_FALSE(MapRowGeometry(20, 20, 1.0, 0, 1000).IsDrawable());
  EXPECT_TRUE(MapRowGeometry(21, 20, 1.0, 0, 1000).IsDrawable());
}

}  // namespace
