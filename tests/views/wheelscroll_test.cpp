// The mouse wheel over a window's two scrollbars: the rule for each bar,
// and the bars it moves by their line steps, held in their ranges.
#include <gtest/gtest.h>

#include <memory>

#include "framework/window.h"
#include "views/exscrollbar.h"
#include "views/wheelscroll.h"

namespace {

TEST(WheelScroll, RulesForTheTwoBars) {
  struct Case {
    const char* name;
    int dx, dy;
    bool vCan, hCan;
    int vertical, horizontal;
  };
  const Case cases[] = {
      {"vertical moves the rows", 0, 3, true, true, 3, 0},
      {"vertical pans sideways when all rows fit", 0, 3, false, true, 0, 3},
      {"vertical with nothing to scroll", 0, 3, false, false, 0, 0},
      {"horizontal with nothing to pan", 2, 0, true, false, 0, 0},
      {"horizontal pans", 2, 0, true, true, 0, 2},
      {"diagonal moves both", 2, 3, true, true, 3, 2},
      {"diagonal never moves sideways by the vertical delta", 2, 3, false, true, 0, 2},
      {"no movement", 0, 0, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WheelScroll::Move m = WheelScroll::Rule(c.dx, c.dy, c.vCan, c.hCan);
    EXPECT_EQ(m.vertical, c.vertical);
    EXPECT_EQ(m.horizontal, c.horizontal);
  }
}

TEST(WheelScroll, BarsMoveByTheirLineStepsWithinTheirRanges) {
  rb::Window window(400, 300, "bars");
  auto* h = new HScrollbar(&window, "H", 0, 285, 385, 15);
  auto* v = new VScrollbar(&window, "V", 385, 0, 15, 285);
  h->SetMaximum(50);
  h->SetLineStep(20);
  v->SetMaximum(0);
  WheelScroll::Apply(*v, *h, 0, 2);  // every row fits: sideways by 2 lines
  EXPECT_EQ(h->Value(), 40);
  EXPECT_EQ(v->Value(), 0);
  WheelScroll::Apply(*v, *h, 0, 1);
  EXPECT_EQ(h->Value(), 50);
  WheelScroll::Apply(*v, *h, -9, 0);
  EXPECT_EQ(h->Value(), 0);
}

}  // namespace
