// Scroll arithmetic: how far a view's image moves for a change of position,
// and the range a scrollbar takes from a view.
#include <gtest/gtest.h>

#include <optional>

#include "views/scrollinterfaces.h"

namespace {

// The image moves against the position, by (from - to) x unitPixels: from 0 to 5 at 7 px gives
// -35. An empty result means repaint and differs from 0, which means nothing moved. It covers both
// fractions, such as 7.5 px, and distances too large for an int, such as 2e9 x 20.
TEST(ScrollPixelsTest, AWholeNumberOfPixelsMovesTheImageAnythingElseRepaints) {
  const struct {
    const char* name;
    double from, to, unitPixels;
    std::optional<int> pixels;
  } cases[] = {
      {"five columns of 7 px to the right", 0, 5, 7.0, -35},
      {"three rows of 20 px up", 10, 7, 20.0, 60},
      {"pixels", 120, 119, 1.0, 1},
      {"two columns of 7.5 px: 15 px", 4, 6, 7.5, -15},
      {"one column of 7.5 px: no whole move", 4, 5, 7.5, std::nullopt},
      {"the same place", 3, 3, 7.0, 0},
      {"beyond an Integer", 0, 2e9, 20.0, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ScrollPixels(c.from, c.to, c.unitPixels), c.pixels) << c.name;
}

// The first four numbers go into Compute; the last three are what it must return.
struct RangeCase {
  const char* name;
  int size, viewSize, position, lineStep;
  int maximum, pageStep, value;
};

// The maximum is size less view, at least 0, and the value is held between 0 and that. The page
// step is the view less one line step, 300 - 20 = 280, but 1 for one-line content or an empty
// view.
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
