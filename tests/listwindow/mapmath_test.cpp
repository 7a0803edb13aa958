// The arithmetic of the map cursor, selection, origin line, information
// line and zoom steps.
#include <gtest/gtest.h>

#include "listwindow/mapcursormath.h"
#include "listwindow/zoomrules.h"

namespace {

using namespace MapCursorMath;

// These tests pin the conversion between sequence bases and map pixels, and the selection, text
// and zoom rules around it. The map keeps a margin of 10 pixels at both sides, so a sequence
// spreads over the map width less 20. Converting a mouse column to a base and a base to a column
// both use that spread, and scrolling shifts the column by the offset. Selections are then built
// from bases for the sequence range and from columns for the highlighted band.
TEST(MapCursor, BaseUnderTheMouseIsClampedToTheSequence) {
  struct Case {
    const char* name;
    int x, offset, mWidth;
    int32_t length, base;
  };
  // The genome row multiplies 2990 by 50000000, far beyond 32 bits, before dividing by 3820. In
  // the last row the spread is 15 - 20 = -5, and plain division would give base 100, so a map this
  // narrow must answer 1 by rule.
  const Case cases[] = {
      {"left margin gives base 1", 9, 0, 480, 5386, 1},
      {"first pixel of the spread", 10, 0, 480, 5386, 1},
      {"middle", 240, 0, 480, 5386, 2693},  // 230 x 5386 / 460
      {"right end gives the last base", 479, 0, 480, 5386, 5386},
      {"scrolled", 10, 460, 1920, 1000, 242},  // 460 x 1000 / 1900 = 242.1
      {"genome on a zoomed map does not wrap", 3000, 0, 3840, 50000000, 39136125},
      {"map narrower than its margins", 5, 0, 15, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BaseUnderMouse(c.x, c.offset, c.mWidth, c.length), c.base);
  }
}

TEST(MapCursor, CursorAndOriginColumns) {
  // Base 2693 of 5386 on 480 pixels: 2693 x 460 / 5386 + 10 = 240, less 1.
  EXPECT_EQ(XDrawPosition(2693, 480, 5386, 0), 239);
  // Scrolling by 100 pixels moves the column left by as much: 239 - 100 = 139.
  EXPECT_EQ(XDrawPosition(2693, 480, 5386, 100), 139);
  EXPECT_EQ(XDrawPosition(5386, 480, 5386, 0), 469);
  // The origin line of origin 2693 stands one pixel right of that column.
  EXPECT_EQ(OriginLineX(5386, 2693, 480, 0), 240);
  EXPECT_EQ(XDrawPosition(1, 480, 0, 0), 9) << "no length spreads nothing";
}

// A range starts one below its first base and ends at its last, so bases 80 to 120 give 79 and 120
// whichever end was the anchor. The -7 values show that the outputs stay untouched when there is
// no selection.
TEST(MapCursor, SelectionRangeAndBand) {
  struct Case {
    const char* name;
    int32_t anchor;
    bool hasCursor;
    int32_t cursor;
    bool selected;
    int32_t start, end;
  };
  const Case cases[] = {
      {"cursor moved back from the anchor", 120, true, 80, true, 79, 120},
      {"cursor forward of the anchor", 80, true, 120, true, 79, 120},
      {"one base", 50, true, 50, true, 49, 50},
      {"no anchor", -1, true, 50, false, -7, -7},
      {"no cursor", 50, false, 0, false, -7, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t start = -7;
    int32_t end = -7;
    EXPECT_EQ(SelectRange(c.anchor, c.hasCursor, c.cursor, start, end), c.selected);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
  int left = 0;
  int width = 0;
  // Both end columns belong to the band: 150 to 200 is 200 - 150 + 1 = 51 pixels.
  HiliteBand(200, true, 150, left, width);
  EXPECT_EQ(left, 150);
  EXPECT_EQ(width, 51);
  HiliteBand(200, true, 200, left, width);
  EXPECT_EQ(width, 1) << "one base is one pixel wide";
  // Without a cursor the band is the anchor's column alone.
  HiliteBand(200, false, 0, left, width);
  EXPECT_EQ(left, 200);
  EXPECT_EQ(width, 1);
}

// An origin of 0 leaves out the Origin piece altogether.
TEST(InformationLine, PiecesAndNumberFormat) {
  EXPECT_EQ(InfoString(5386, 1000, 0, false, false), "Sequence Length: 5,386 bp     Scale Size: 1,000 bp    (Linear)");
  EXPECT_EQ(InfoString(1234567, 100000, 2693, true, true),
            "Sequence Length: 1,234,567 bp     Scale Size: 100,000 bp     Origin: 2,693    (Circular, Reversed)");
}

TEST(Zoom, StepsAndBeepsAtTheEnds) {
  struct Case {
    int percent, in, out;
  };
  // A result of 0 means that there is no further step: below 100 and above 800.
  const Case cases[] = {{100, 200, 0}, {200, 400, 100}, {400, 800, 200}, {800, 0, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(ZoomRules::ZoomIn(c.percent), c.in);
    EXPECT_EQ(ZoomRules::ZoomOut(c.percent), c.out);
  }
  EXPECT_EQ(ZoomRules::MapWidth(304, 200), 608);
  // A negative percentage leaves the width as it was, while 200 percent doubles 304 to 608.
  EXPECT_EQ(ZoomRules::MapWidth(304, -50), 304);
  EXPECT_EQ(ZoomRules::PercentOf("400.9"), 400);
}

}  // namespace
