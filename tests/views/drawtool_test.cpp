// The drawing tools: offsets, mapping by subclass, corners of rectangles,
// window offsets of the plug-in calls, pen, text alignment and the cell
// measured from a font.
#include <gtest/gtest.h>

#include "framework/picture.h"
#include "recordinggraphics.h"
#include "views/cdrawtool.h"
#include "views/cgriddrawtool.h"
#include "views/clistdrawtool.h"
#include "views/g_.h"

namespace {

// The base tool maps every coordinate to 0 and ignores the offset of 40, 50. Lines still get their
// shift of one column to the left, hence x -1, while the rectangle shrinks to nothing. Measuring
// text also gives 0.
TEST(DrawToolTest, PlainToolMapsEveryPointToPixelZero) {
  RecordingGraphics g;
  CDrawTool tool(&g);
  tool.SetOffset(40, 50);
  tool.DrawLine(10, 5, 300, 200);
  tool.DrawRect(10, 5, 30, 40);
  ASSERT_EQ(g.calls.size(), 2u);
  EXPECT_EQ(g.calls[0].x1, -1);
  EXPECT_EQ(g.calls[0].y1, 0);
  EXPECT_EQ(g.calls[0].x2, -1);
  EXPECT_EQ(g.calls[0].y2, 0);
  EXPECT_EQ(g.calls[1].x1, 0);
  EXPECT_EQ(g.calls[1].x2, 0);  // 0 x 0
  EXPECT_EQ(g.calls[1].y2, 0);
  EXPECT_EQ(tool.GetStringWidth("abc"), 0.0);
  EXPECT_EQ(tool.GetTextAscent(), 0.0);
  EXPECT_EQ(tool.GetTextHeight(), 0.0);
  EXPECT_EQ(tool.ScreenToDrawX(15), 0.0);
}

TEST(DrawToolTest, OffsetsDropTheirFractions) {
  CListDrawTool tool;
  tool.SetOffset(2.9, -2.9);
  EXPECT_EQ(tool.GetXOffset(), 2.0);
  // The fraction is cut toward zero: -2.9 becomes -2, where rounding down would give -3.
  EXPECT_EQ(tool.GetYOffset(), -2.0);
}

TEST(DrawToolTest, LinesStandOneColumnLeftOfTheMappedX) {
  RecordingGraphics g;
  CListDrawTool tool(&g);
  tool.DrawLine(10, 5, 10, 20);
  tool.InvertVerticalLine(10, 5, 15);
  tool.HiliteVerticalLine(10, 5, 15);
  ASSERT_EQ(g.calls.size(), 3u);
  EXPECT_EQ(g.calls[0].x1, 9);
  EXPECT_EQ(g.calls[0].y1, 5);
  EXPECT_EQ(g.calls[0].x2, 9);
  EXPECT_EQ(g.calls[0].y2, 20);
  EXPECT_EQ(g.calls[1].op, "invert");
  EXPECT_EQ(g.calls[1].x1, 9);
  EXPECT_EQ(g.calls[1].y1, 5);
  // For a drawn line the recorder keeps the end point in x2 and y2; for an inversion it keeps a
  // size, here 1 wide and 15 high.
  EXPECT_EQ(g.calls[1].x2, 1);
  EXPECT_EQ(g.calls[1].y2, 15);
  EXPECT_EQ(g.calls[2].op, "hilite");
  EXPECT_EQ(g.calls[2].x1, 10);  // highlighting has no shift
}

TEST(DrawToolTest, RectanglesAreMappedByTheirCorners) {
  RecordingGraphics g;
  CGridDrawTool tool(&g);
  tool.SetElemSize(7.2, 12);
  // Columns 3 to 5: pixels 22 (21.6) to 36; the size is the difference.
  tool.FillRect(3, 1, 2, 1);
  ASSERT_EQ(g.calls.size(), 1u);
  EXPECT_EQ(g.calls[0].x1, 22);
  EXPECT_EQ(g.calls[0].y1, 12);
  // Mapping both edges, not the width, makes neighbours meet: a rectangle starting at column 5
  // would begin at pixel 36, just where this one ends.
  EXPECT_EQ(g.calls[0].x2, 36 - 22);
  EXPECT_EQ(g.calls[0].y2, 12);
}

TEST(DrawToolTest, WindowOffsetGoesOnlyToInversionHighlightAndClassicText) {
  RecordingGraphics g;
  // The origin matches the position given to SetCanvasAt below. The classic text check relies on
  // that, since the two have to cancel out.
  g.SetOrigin(30, 40);  // a canvas at (30, 40) of its window
  CListDrawTool tool;
  tool.SetCanvasAt(30, 40, &g);
  tool.SetOffset(-5, 2);
  tool.FillRect(10, 10, 4, 4);
  tool.InvertRect(10, 10, 4, 4);
  tool.DrawString("x", 10, 10);
  tool.DrawStringOriginal("y", 10, 10);
  ASSERT_EQ(g.calls.size(), 4u);
  // 10 - 5 = 5 and 10 + 2 = 12: only the tool's own offset is added.
  EXPECT_EQ(g.calls[0].x1, 5);  // the surface's own pixels
  EXPECT_EQ(g.calls[0].y1, 12);
  // The canvas position comes on top: 5 + 30 = 35 and 12 + 40 = 52.
  EXPECT_EQ(g.calls[1].x1, 35);  // window coordinates
  EXPECT_EQ(g.calls[1].y1, 52);
  // Classic text takes window coordinates too, and lands on the same pixel.
  EXPECT_EQ(g.calls[2].x1, 5);
  EXPECT_EQ(g.calls[2].y1, 12);
  EXPECT_EQ(g.calls[3].x1, 5);
  EXPECT_EQ(g.calls[3].y1, 12);
}

TEST(DrawToolTest, GDrawStringAddsTheWindowOffset) {
  RecordingGraphics g;
  G_DrawString(&g, "abc", 5, 12, 100, 40);
  ASSERT_EQ(g.calls.size(), 1u);
  EXPECT_EQ(g.calls[0].x1, 105);
  EXPECT_EQ(g.calls[0].y1, 52);
  EXPECT_EQ(G_StringWidth(&g, "abc"), 18);
  // Measuring without a surface gives 0 and does not fail.
  EXPECT_EQ(G_StringWidth(nullptr, "abc"), 0);
}

// The point's y and alignment code go in; baseline is the pixel row where the text must be drawn.
struct AlignCase {
  int align;
  double y;
  int baseline;
};

TEST(DrawToolTest, TextAlignmentCodesPlaceTheBaseline) {
  // Ascent 11, height 14.
  const AlignCase cases[] = {
      {CDrawTool::TextAlignTop, 20, 30},
      {CDrawTool::TextAlignMiddle, 20, 25},
      {CDrawTool::TextAlignBaseline, 20, 20},
      {CDrawTool::TextAlignBottom, 20, 17},
      {7, 20, 20},
      {CDrawTool::TextAlignMiddle, -10, -4},
  };
  for (const AlignCase& c : cases) {
    RecordingGraphics g;
    CListDrawTool tool(&g);
    tool.DrawStringWithAlignment("A", 0, c.y, c.align);
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_EQ(g.calls[0].y1, c.baseline) << "code " << c.align << " at " << c.y;
  }
}

struct PenCase {
  double lineWidth;
  double scale;
  int pen;
};

// An exact product is kept, 0.5 x 2 = 1, and anything above goes to the next whole pixel: 0.5 x
// 4.1667 is about 2.08, so the pen is 3.
TEST(DrawToolTest, PenIsCeilOfLineWidthTimesScale) {
  const PenCase cases[] = {{0.5, 1, 1}, {0.5, 2, 1},      {0.5, 3, 2}, {0.5, 4, 2},
                           {1.5, 1, 2}, {0.5, 4.1667, 3}, {1.0, 1, 1}};
  for (const PenCase& c : cases) {
    RecordingGraphics g;
    CListDrawTool tool;
    // The surface is attached first, so the width and scale set afterwards have to reach its pen
    // on their own.
    tool.SetGraphics(&g);
    tool.SetLineWidth(c.lineWidth);
    tool.SetScale(c.scale);
    EXPECT_EQ(tool.GetPenWidth(), c.pen) << c.lineWidth << " x " << c.scale;
    EXPECT_EQ(g.PenWidth(), c.pen);
    EXPECT_EQ(g.PenHeight(), c.pen);
  }
}

TEST(DrawToolTest, PenReachesTheSurfaceOnlyThroughGraphicsAndCanvasTargets) {
  rb::Picture picture(10, 10);
  RecordingGraphics g;
  CListDrawTool tool;
  tool.SetLineWidth(1.5);  // pen 2, no surface yet
  // Attaching a canvas hands over the pen worked out earlier, ceil(1.5 x 1) = 2.
  tool.SetCanvasAt(30, 40, &g);
  EXPECT_EQ(g.PenWidth(), 2);
  tool.SetPicture(&picture);
  // Switching to a picture also drops the canvas position of 30, 40.
  EXPECT_EQ(tool.GetLeft(), 0);
  EXPECT_EQ(tool.GetTop(), 0);
  EXPECT_EQ(picture.Graphics()->PenWidth(), 1);  // the picture keeps its own pen
  EXPECT_EQ(tool.GetRealSize(10), 10.0);
  tool.SetScale(2.5);
  // The real size is the size times the scale: 10 x 2.5.
  EXPECT_EQ(tool.GetRealSize(10), 25.0);
}

TEST(DrawToolTest, DrawingWithoutASurfaceDoesNothing) {
  CGridDrawTool tool;
  tool.DrawLine(0, 0, 5, 5);
  tool.InvertRect(0, 0, 5, 5);
  tool.DrawStringWithAlignment("x", 1, 1, CDrawTool::TextAlignTop);
  EXPECT_EQ(tool.GetGraphics(), nullptr);
}

TEST(GridDrawToolTest, CellsMapToRoundedClampedPixels) {
  RecordingGraphics g;
  CGridDrawTool tool(&g);
  tool.DrawLine(5, 5, 5, 5);
  EXPECT_EQ(g.calls.back().x1, 4);  // 1 x 1 cells until set: pixel 5, line one left
  EXPECT_TRUE(tool.SetElemSize(7.0, 12.0));
  // The result tells whether the cell size changed, so setting the same size again returns false.
  EXPECT_FALSE(tool.SetElemSize(7.0, 12.0));
  // The way back from pixels divides by the cell size and keeps the fraction.
  EXPECT_DOUBLE_EQ(tool.ScreenToDrawX(15), 15 / 7.0);
  EXPECT_DOUBLE_EQ(tool.ScreenToDrawY(30), 2.5);
  tool.SetElemSize(7.2, 12.0);
  // 3 x 7.2 = 21.6 rounds to 22. 5000 x 7.2 = 36000 does not fit a signed 16-bit coordinate and is
  // held at 32767, or at -32768 on the negative side.
  const struct {
    double column;
    int pixel;
  } cases[] = {{10, 72}, {3, 22}, {5000, 32767}, {-5000, -32768}};
  for (auto c : cases) {
    EXPECT_EQ(tool.MapX(c.column), c.pixel) << c.column;
  }
  // Initialize puts the cell size back to 1 x 1.
  tool.Initialize(&g);
  EXPECT_EQ(tool.GetElemSizeX(), 1.0);
  EXPECT_EQ(tool.GetElemSizeY(), 1.0);
}

TEST(GridDrawToolTest, ListToolTruncatesTowardZero) {
  CListDrawTool tool;
  EXPECT_EQ(tool.MapX(10.9), 10);
  EXPECT_EQ(tool.MapX(-3.7), -3);
  EXPECT_EQ(tool.ScreenToDrawX(15), 15.0);
}

TEST(GridDrawToolTest, CellMeasuredFromAFontKeepsTheSurfaceFont) {
  RecordingGraphics g;
  // Only a string of 100 characters measures 650; any other length gives 0. The expected 6.5
  // therefore shows that the cell width is the average over 100 characters, which keeps its
  // fraction.
  g.measure = [](std::string_view s) { return s.size() == 100 ? 650 : 0; };
  g.SetTextFont("System");
  g.SetTextSize(12);
  CGridDrawTool tool(&g);
  EXPECT_TRUE(tool.SetElemSizeWithFont("Monaco", 10));
  EXPECT_DOUBLE_EQ(tool.GetElemSizeX(), 6.5);
  EXPECT_DOUBLE_EQ(tool.GetElemSizeY(), 12.0);
  EXPECT_FALSE(tool.SetElemSizeWithFont("Monaco", 10));
  // Monaco 10 is set on the surface only for measuring; the caller's font and size must be back
  // afterwards.
  EXPECT_EQ(g.TextFont(), "System");
  EXPECT_EQ(g.TextSize(), 12);
}

TEST(GridDrawToolTest, CellMeasuredWithoutASurfaceUsesAScratchPicture) {
  CGridDrawTool tool;
  EXPECT_TRUE(tool.SetElemSizeWithFont("Monaco", 10));
  EXPECT_GT(tool.GetElemSizeX(), 1.0);
  EXPECT_GT(tool.GetElemSizeY(), 1.0);
  // The scratch picture serves the measurement only and does not become the tool's surface.
  EXPECT_EQ(tool.GetGraphics(), nullptr);
}

}  // namespace
