// Scroll arithmetic: the on-screen displacement accumulated between paints
// and the range a scrollbar takes from a view.
#include <gtest/gtest.h>

#include "views/scrollaccumulator.h"
#include "views/scrollinterfaces.h"

namespace {

TEST(ScrollAccumulatorTest, TwoStepsBeforeAPaintMoveBackThenByTheWholeDistance) {
  ScrollAccumulator acc;
  // Columns 7 pixels wide, scrolled from column 0 to 5.
  ScrollAccumulator::Moves first = acc.Scroll(0, 5, 7.0);
  ASSERT_EQ(first.count, 1);
  EXPECT_EQ(first.pixels[0], -35);
  EXPECT_EQ(acc.Scrolled(), -5);
  // Then to 8 before any paint: back by 35, then by the whole -56.
  ScrollAccumulator::Moves second = acc.Scroll(5, 8, 7.0);
  ASSERT_EQ(second.count, 2);
  EXPECT_EQ(second.pixels[0], 35);
  EXPECT_EQ(second.pixels[1], -56);
  EXPECT_EQ(acc.Scrolled(), -8);
  acc.Reset();
  EXPECT_EQ(acc.Scrolled(), 0);
}

TEST(ScrollAccumulatorTest, ScrollingToTheSamePlaceMovesNothing) {
  ScrollAccumulator acc;
  EXPECT_EQ(acc.Scroll(3, 3, 7.0).count, 0);
  EXPECT_EQ(acc.Scrolled(), 0);
}

TEST(ScrollAccumulatorTest, RowsScrollInRowHeights) {
  ScrollAccumulator acc;
  ScrollAccumulator::Moves m = acc.Scroll(10, 7, 20.0);  // up three rows of 20 px
  ASSERT_EQ(m.count, 1);
  EXPECT_EQ(m.pixels[0], 60);
}

struct RangeCase {
  const char* name;
  int size, viewSize, position, lineStep;
  int maximum, pageStep, value;
};

TEST(ScrollbarRangeTest, TakesRangePageStepAndValueFromTheView) {
  const RangeCase cases[] = {
      {"scrolled to the end", 120, 30, 100, 1, 90, 29, 90},
      {"inside the range", 120, 30, 40, 1, 90, 29, 40},
      {"content smaller than the view", 20, 30, 7, 1, 0, 29, 0},
      {"content of one line", 1, 30, 0, 1, 0, 1, 0},
      {"content shrank below the position", 60, 30, 100, 1, 30, 29, 30},
      {"negative position", 120, 30, -4, 1, 90, 29, 0},
      {"no view reported yet", 0, 0, 0, 1, 0, 1, 0},
      {"horizontal bar stepping 20 px", 1000, 300, 0, 20, 700, 280, 0},
  };
  for (const RangeCase& c : cases) {
    ScrollbarRange r = ScrollbarRange::Compute(c.size, c.viewSize, c.position, c.lineStep);
    EXPECT_EQ(r.minimum, 0) << c.name;
    EXPECT_EQ(r.maximum, c.maximum) << c.name;
    EXPECT_EQ(r.pageStep, c.pageStep) << c.name;
    EXPECT_EQ(r.value, c.value) << c.name;
  }
}

}  // namespace
