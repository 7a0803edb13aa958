// How objects land on whole pixels, the one placement that bitmaps and PICT
// files share: pens, lines, rectangles, texts, turned shapes, line runs, and
// the skipping of a line that repeats the one before it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <QFontMetricsF>

#include "framework/arcshape.h"
#include "framework/curveshape.h"
#include "framework/group2d.h"
#include "framework/linerun.h"
#include "framework/ovalshape.h"
#include "framework/picture.h"
#include "framework/rectshape.h"
#include "framework/roundrectshape.h"
#include "framework/shapeoutput.h"
#include "framework/shaperenderer.h"
#include "framework/stringshape.h"

namespace {

// Records what reaches an output, one line of text per call.
class RecordingOutput : public rb::ShapeOutput {
 public:
  // Tests compare this list whole, so the number and order of the calls count as much as their
  // text.
  std::vector<std::string> calls;
  // Keeps each run complete, since the line in calls leaves out its font, width and colour.
  std::vector<rb::TextRun> texts;

  // Edges, not a size: right less left is the width, so 13 to 39 is a box 26 wide.
  static std::string Box(const rb::PixelRect& b) {
    return std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) + "," +
           std::to_string(b.bottom);
  }
  // The colour comes out in decimal: 0xEE0000 reads 15597568 in the expected lines, and black
  // reads 0.
  static std::string PenText(const rb::Pen& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height) + " " + std::to_string(p.color.ToInteger());
  }
  void Line(const rb::PenLine& l) override {
    calls.push_back("line " + std::to_string(l.from.x) + "," + std::to_string(l.from.y) + " " + std::to_string(l.to.x) +
                    "," + std::to_string(l.to.y) + " " + PenText(l.pen));
  }
  void FillRect(const rb::PixelRect& b, rb::Color c) override {
    calls.push_back("fill " + Box(b) + " " + std::to_string(c.ToInteger()));
  }
  void FrameRect(const rb::PixelRect& b, const rb::Pen& p) override {
    calls.push_back("frame " + Box(b) + " " + PenText(p));
  }
  // Ovals, like polygons and framed arcs, leave out colour and pen: the tests that use them ask
  // only which kind of shape was chosen and where it lies.
  void FillOval(const rb::PixelRect& b, rb::Color) override { calls.push_back("filloval " + Box(b)); }
  void FrameOval(const rb::PixelRect& b, const rb::Pen&) override { calls.push_back("frameoval " + Box(b)); }
  void FillRoundRect(const rb::PixelRect& b, int w, int h, rb::Color) override {
    calls.push_back("fillrrect " + Box(b) + " " + std::to_string(w) + "," + std::to_string(h));
  }
  void FrameRoundRect(const rb::PixelRect& b, int, int, const rb::Pen&) override {
    calls.push_back("framerrect " + Box(b));
  }
  void FillArc(const rb::PixelRect& b, int s, int a, rb::Color) override {
    calls.push_back("fillarc " + Box(b) + " " + std::to_string(s) + "," + std::to_string(a));
  }
  void FrameArc(const rb::PixelRect& b, int, int, const rb::Pen&) override { calls.push_back("framearc " + Box(b)); }
  // Only the number of points is told, so a test can recognise a polygon without fixing how finely
  // a curve is divided.
  void FillPolygon(const std::vector<rb::PixelPoint>& points, rb::Color) override {
    calls.push_back("fillpoly " + std::to_string(points.size()));
  }
  void FramePolygon(const std::vector<rb::PixelPoint>& points, const rb::Pen&) override {
    calls.push_back("framepoly " + std::to_string(points.size()));
  }
  void Text(const rb::TextRun& t) override {
    texts.push_back(t);
    calls.push_back("text " + t.utf8 + " " + std::to_string(t.left) + "," + std::to_string(t.baseline));
  }
};

// Each call takes a new recorder and a new renderer, so a line drawn in one call can't cause the
// same line to be skipped in the next.
std::vector<std::string> Render(const rb::Object2D& object) {
  RecordingOutput out;
  rb::ShapeRenderer(out).Render(object);
  return out.calls;
}

// The colour is a fixed red that no default gives; the expected texts and the pixel checks below
// rely on it.
std::shared_ptr<rb::CurveShape> Line(double x1, double y1, double x2, double y2, double width) {
  auto line = std::make_shared<rb::CurveShape>();
  line->SetX(x1);
  line->SetY(y1);
  line->SetX2(x2);
  line->SetY2(y2);
  line->SetBorderWidth(width);
  line->SetBorderColor(rb::Color::FromInteger(0xEE0000));
  return line;
}

TEST(ShapePlacement, PensAreWholePixelsHangingFromTheirPath) {
  struct Row {
    const char* name;
    double x1, y1, x2, y2, width;
    const char* expected;
  };
  // A one-pixel pen takes the pixel holding the point: 10.7 gives column 10. A pen two pixels wide
  // starts one pixel further left and up: 10.3 lies in column 10, so it starts at 9, and rows 4 to
  // 17 become 3 to 16.
  const Row rows[] = {
      {"a thin line lies in the column holding x", 10.7, 4, 10.7, 17, 0.5, "line 10,4 10,17 1x1 15597568"},
      {"exactly on a boundary", 10.0, 4, 10.0, 17, 1.0, "line 10,4 10,17 1x1 15597568"},
      {"a pen below one pixel is one pixel", 3.2, 1, 3.2, 2, 0.1, "line 3,1 3,2 1x1 15597568"},
      {"a 1.6-pixel pen is 2 wide and centred", 10.3, 4, 10.3, 17, 1.6, "line 9,3 9,16 2x2 15597568"},
      {"a 1.4-pixel pen is 1 wide", 10.3, 4, 10.3, 17, 1.4, "line 10,4 10,17 1x1 15597568"},
      {"horizontal", 0, 10.0, 500, 10.0, 0.5, "line 0,10 500,10 1x1 15597568"},
  };
  for (const Row& row : rows) {
    // Comparing with a list of one also proves that nothing else was drawn.
    EXPECT_EQ(Render(*Line(row.x1, row.y1, row.x2, row.y2, row.width)), std::vector<std::string>{row.expected})
        << row.name;
  }
}

TEST(ShapePlacement, RectanglesCoverTheirEdgesRoundedToPixelBoundaries) {
  // Half of 26 either side of 26 gives 13 and 39; half of 13 either side of 45.5 gives 39 and 52.
  // The frame gets the same box as the fill and comes after it, its 2.2 pen rounded to 2.
  rb::RectShape rect;
  rect.SetX(26);  // centre
  rect.SetY(45.5);
  rect.SetWidth(26);
  rect.SetHeight(13);
  rect.SetFillColor(rb::Color::FromInteger(0x112233));
  rect.SetBorderWidth(2.2);
  EXPECT_EQ(Render(rect), (std::vector<std::string>{"fill 13,39,39,52 1122867", "frame 13,39,39,52 2x2 0"}));
  // With the outline off, an empty result below speaks for the fill alone: 25.8 and 26.2 both
  // round to 26, leaving a box of no width.
  rect.SetBorder(0);
  rect.SetWidth(0.4);  // narrower than a pixel: nothing
  EXPECT_TRUE(Render(rect).empty());
  rect.SetFill(0);
  // Wide enough to show again, so only the missing fill and outline can explain the empty result.
  rect.SetWidth(10);
  EXPECT_TRUE(Render(rect).empty());  // neither filled nor outlined
}

TEST(ShapePlacement, TextStartsAtItsCentreLessHalfItsWidthOnItsBaselineRow) {
  rb::StringShape text;
  text.SetText("abcde");
  text.SetTextFont("Monaco");
  text.SetTextSize(10.7);  // drawn at 10
  text.SetX(100.2);
  text.SetY(50.6);
  text.SetFillColor(rb::Color::FromInteger(0x0000FF));
  RecordingOutput out;
  rb::ShapeRenderer(out).Render(text);
  ASSERT_EQ(out.texts.size(), 1u);
  const rb::TextRun& run = out.texts[0];
  EXPECT_EQ(run.font.pixelSize(), 10);
  // Measured with the run's own font, so the test holds whichever font the system puts in place of
  // Monaco.
  EXPECT_EQ(run.width, QFontMetricsF(run.font).horizontalAdvance("abcde"));
  EXPECT_EQ(run.left, int(std::floor(100.2 - run.width / 2 + 0.5)));
  // A baseline is rounded to the nearest row, 50.6 to 51, whereas a thin line at 10.7 stays in
  // pixel 10.
  EXPECT_EQ(run.baseline, 51);
  EXPECT_EQ(run.color, rb::Color::FromInteger(0x0000FF));
  // Text is painted with the fill, so turning the fill off leaves nothing to draw.
  text.SetFill(0);
  EXPECT_TRUE(Render(text).empty());
}

TEST(ShapePlacement, TurnedShapesBecomePolygonsAndAxisAlignedOnesKeepTheirKind) {
  rb::OvalShape oval;
  oval.SetX(50);
  oval.SetY(50);
  oval.SetWidth(20);
  oval.SetHeight(10);
  EXPECT_EQ(Render(oval), (std::vector<std::string>{"filloval 40,45,60,55", "frameoval 40,45,60,55"}));
  // Rotation is in radians, as the quarter turn of the line below shows.
  oval.SetRotation(0.3);
  const auto turned = Render(oval);
  ASSERT_EQ(turned.size(), 2u);
  // rfind from position 0 tests for a prefix, leaving the number of points open.
  EXPECT_EQ(turned[0].rfind("fillpoly", 0), 0u);
  EXPECT_EQ(turned[1].rfind("framepoly", 0), 0u);

  rb::ArcShape arc;  // the lower right quarter, in clock degrees
  arc.SetX(50);
  arc.SetY(50);
  arc.SetWidth(20);
  arc.SetHeight(20);
  // Set in radians but handed to the output in whole degrees: a quarter turn arrives as 90.
  arc.SetArcAngle(std::numbers::pi / 2);
  arc.SetBorder(0);
  EXPECT_EQ(Render(arc), std::vector<std::string>{"fillarc 40,40,60,60 90,90"});

  // A straight line turned a quarter about its start.
  auto line = Line(10, 10, 20, 10, 1);
  // The end swings from the right of the start to below it, because y grows downwards. The result
  // is still a line, not a polygon.
  line->SetRotation(std::numbers::pi / 2);
  EXPECT_EQ(Render(*line), std::vector<std::string>{"line 10,10 10,20 1x1 15597568"});
}

TEST(ShapePlacement, ALineRepeatingTheOneBeforeIsSkipped) {
  rb::Group2D group;
  // The columns are 10, 10, 10, 11, 10. Only the line just before counts, so the last one is drawn
  // again although column 10 was drawn earlier.
  for (double x : {10.1, 10.4, 10.9, 11.2, 10.5}) group.Append(Line(x, 0, x, 5, 1));
  EXPECT_EQ(Render(group), (std::vector<std::string>{"line 10,0 10,5 1x1 15597568", "line 11,0 11,5 1x1 15597568",
                                                     "line 10,0 10,5 1x1 15597568"}));
}

TEST(ShapePlacement, ALineRunDrawsWhatTheSameCurvesWouldWhereverItIsMoved) {
  // The same lines as curves and as one run, both moved in a group by
  // fractional amounts, as a page moves copies of stripes.
  const double lines[][4] = {{0.3, 4, 0.3, 16}, {17.85, 4, 17.85, 16}, {33.333, 10, 499.99, 10}, {250.5, 0, 250.5, 20}};
  rb::Group2D curves;
  rb::Group2D runs;
  auto run = std::make_shared<rb::LineRun>();
  run->SetBorderWidth(1.6);
  for (const auto& l : lines) {
    auto curve = Line(l[0], l[1], l[2], l[3], 1.6);
    // The run keeps its default border colour, so the curves give up the helper's red to match it.
    curve->SetBorderColor(rb::kBlack);
    curves.Append(curve);
    run->Append(l[0], l[1], l[2], l[3]);
  }
  runs.Append(run);
  for (double dy : {0.0, 13.7, -2.25}) {
    // The steps add up: the groups stand at 0, then 13.7, then 11.45.
    curves.SetY(curves.Y() + dy);
    runs.SetY(runs.Y() + dy);
    curves.SetX(165.5);
    runs.SetX(165.5);
    // Equal only if the run adds the group's offset before going to whole pixels: 17.85 moved by
    // 165.5 is 183.35, in pixel 183, while dropping the fraction first would give 182.5 and pixel
    // 182.
    EXPECT_EQ(Render(curves), Render(runs)) << dy;
  }
}

TEST(ShapePlacement, PicturesDrawTheirObjectsOnTheirPixels) {
  rb::Picture picture(20, 10, 32);
  picture.Graphics()->SetForeColor(rb::RGB(0, 0, 255));
  picture.Graphics()->FillRect(0, 0, 20, 10);
  auto objects = std::make_shared<rb::Group2D>();
  objects->Append(Line(5.5, 2, 5.5, 7, 1));
  picture.SetObjects(objects);
  const QImage flat = picture.Flattened();
  // The line covers both its end rows, 2 and 7, in column 5 alone; row 8 and column 6 still show
  // the blue beneath.
  EXPECT_EQ(flat.pixel(5, 2), qRgb(0xEE, 0, 0));
  EXPECT_EQ(flat.pixel(5, 7), qRgb(0xEE, 0, 0));
  EXPECT_EQ(flat.pixel(5, 8), qRgb(0, 0, 255));
  EXPECT_EQ(flat.pixel(6, 4), qRgb(0, 0, 255));
  EXPECT_EQ(picture.Image().pixel(5, 4), qRgb(0, 0, 255));  // the picture's own pixels stay as drawn

  rb::Picture page(20, 10, 0);  // a page of objects alone comes out in 32 bits
  page.SetObjects(objects);
  EXPECT_EQ(page.Flattened().format(), QImage::Format_RGB32);
  EXPECT_EQ(page.Flattened().pixel(5, 4), qRgb(0xEE, 0, 0));
}

}  // namespace
