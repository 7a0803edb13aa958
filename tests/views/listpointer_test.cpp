// Pointer rules of a row list: select on release, drag after 5 pixels,
// double-click within the interval and 5 pixels, and no row events outside
// the rows.
#include <gtest/gtest.h>

#include "views/listpointer.h"

namespace {

using Kind = ListPointerTracker::PressKind;

const ListPointerTracker::View kView{20, 0, 10};  // rows of 20 px, 10 rows, unscrolled
constexpr int64_t kDouble = 30;                   // double-click interval in ticks

TEST(ListPointerTest, RowsAreFloorOfYOverHeightPlusScroll) {
  ListPointerTracker::View scrolled{20, 4, 10};
  EXPECT_EQ(ListPointerTracker::RowAt(0, kView), 0);
  EXPECT_EQ(ListPointerTracker::RowAt(19, kView), 0);
  EXPECT_EQ(ListPointerTracker::RowAt(20, kView), 1);
  EXPECT_EQ(ListPointerTracker::RowAt(45, scrolled), 6);
  // Just above the list is the row above, not the first visible row.
  EXPECT_EQ(ListPointerTracker::RowAt(-1, scrolled), 3);
  EXPECT_EQ(ListPointerTracker::RowAt(-1, kView), -1);
  // Below the last row: no row.
  EXPECT_EQ(ListPointerTracker::RowAt(200, kView), -1);
  EXPECT_EQ(ListPointerTracker::RowAt(199, kView), 9);
}

TEST(ListPointerTest, ReleaseOverThePressedRowSelectsIt) {
  ListPointerTracker p;
  EXPECT_EQ(p.MouseDown(10, 45, 100, kDouble, kView).row, 2);
  EXPECT_EQ(p.MouseUp(50, 101, kView), 2);
  EXPECT_EQ(p.MouseDownRow(), -1);
  EXPECT_EQ(p.LastMouseUpTime(), 101);
}

TEST(ListPointerTest, ReleaseOverAnotherRowSelectsNothing) {
  ListPointerTracker p;
  p.MouseDown(10, 45, 100, kDouble, kView);
  EXPECT_EQ(p.MouseUp(65, 101, kView), -1);
  EXPECT_EQ(p.LastMouseUpTime(), -1);
}

TEST(ListPointerTest, PressOrReleaseBelowTheLastRowRaisesNoRowEvent) {
  ListPointerTracker p;
  EXPECT_EQ(p.MouseDown(10, 250, 100, kDouble, kView).row, -1);
  EXPECT_EQ(p.MouseDrag(40, 290), -1);
  EXPECT_EQ(p.MouseUp(250, 101, kView), -1);
  // A second press there is no double-click either.
  EXPECT_EQ(p.MouseDown(10, 250, 102, kDouble, kView).kind, Kind::Plain);
}

TEST(ListPointerTest, DragIsOfferedOnceAfterMovingMoreThanFivePixels) {
  ListPointerTracker p;
  p.MouseDown(100, 50, 0, kDouble, kView);
  EXPECT_EQ(p.MouseDrag(105, 55), -1);  // exactly 5 pixels: still a click
  EXPECT_EQ(p.MouseDrag(95, 45), -1);
  EXPECT_EQ(p.MouseDrag(100, 56), 2);   // 6 pixels: drag row 2
  EXPECT_EQ(p.MouseDrag(140, 90), -1);  // once per press
  p.MouseUp(90, 1, kView);
  p.MouseDown(100, 50, 100, kDouble, kView);
  EXPECT_EQ(p.MouseDrag(94, 50), 2);  // a new press may drag again
}

TEST(ListPointerTest, DoubleClickReportsTheFirstPressRowAndNeitherSelectsNorDrags) {
  ListPointerTracker p;
  p.MouseDown(100, 50, 1000, kDouble, kView);
  ASSERT_EQ(p.MouseUp(50, 1005, kView), 2);
  // Second press 5 pixels away on both axes, within the interval.
  ListPointerTracker::Press second = p.MouseDown(105, 45, 1005 + kDouble, kDouble, kView);
  EXPECT_EQ(second.kind, Kind::DoubleClick);
  EXPECT_EQ(second.row, 2);
  EXPECT_EQ(p.MouseDrag(160, 120), -1);
  EXPECT_EQ(p.MouseUp(45, 1040, kView), -1);
  // A third press starts a new click.
  EXPECT_EQ(p.MouseDown(105, 45, 1041, kDouble, kView).kind, Kind::Plain);
}

struct SecondPress {
  const char* name;
  int dx, dy;
  int64_t delay;
  Kind kind;
};

TEST(ListPointerTest, SecondPressIsADoubleClickOnlyNearAndSoon) {
  const SecondPress cases[] = {
      {"same place, soon", 0, 0, 1, Kind::DoubleClick},
      {"5 px right, 5 px up", 5, -5, 10, Kind::DoubleClick},
      {"6 px right", 6, 0, 1, Kind::Plain},
      {"6 px down", 0, 6, 1, Kind::Plain},
      {"at the end of the interval", 0, 0, kDouble, Kind::DoubleClick},
      {"after the interval", 0, 0, kDouble + 1, Kind::Plain},
  };
  for (const SecondPress& c : cases) {
    ListPointerTracker p;
    p.MouseDown(100, 50, 500, kDouble, kView);
    p.MouseUp(50, 500, kView);
    EXPECT_EQ(p.MouseDown(100 + c.dx, 50 + c.dy, 500 + c.delay, kDouble, kView).kind, c.kind) << c.name;
  }
}

TEST(ListPointerTest, DoubleClickOnARowThatNoLongerExistsReportsNoRow) {
  ListPointerTracker p;
  p.MouseDown(10, 185, 10, kDouble, kView);
  ASSERT_EQ(p.MouseUp(185, 11, kView), 9);
  ListPointerTracker::View shrunk{20, 0, 5};
  ListPointerTracker::Press second = p.MouseDown(10, 185, 12, kDouble, shrunk);
  EXPECT_EQ(second.kind, Kind::DoubleClick);
  EXPECT_EQ(second.row, -1);
}

}  // namespace
