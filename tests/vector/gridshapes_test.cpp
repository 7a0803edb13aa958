// Shapes in grid units: the grid line and the compact line run that stands
// for it, the grid rectangle, and a grid of 0 or below being no grid.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/curveshape.h"
#include "framework/group2d.h"
#include "framework/rectshape.h"
#include "vector/ccurveshape.h"
#include "vector/clinerun.h"
#include "vector/crectshape.h"

namespace {

// The two end points of a line in pixels, kept apart from any grid so that expected values can be
// written down as plain numbers.
struct Pixels {
  double x1, y1, x2, y2;
};

// The base-class reference matters. X() on rb::CurveShape answers pixels, while the same call on a
// CCurveShape answers grid units, so a line at 0.3 on a grid of 7 gives 2.1 here.
Pixels PixelsOf(const rb::CurveShape& c) { return {c.X(), c.Y(), c.X2(), c.Y2()}; }

// EXPECT_DOUBLE_EQ allows a difference of only 4 units in the last place, so a result that is
// merely close in pixels fails.
void ExpectPixels(const Pixels& actual, const Pixels& expected, const std::string& what) {
  EXPECT_DOUBLE_EQ(actual.x1, expected.x1) << what;
  EXPECT_DOUBLE_EQ(actual.y1, expected.y1) << what;
  EXPECT_DOUBLE_EQ(actual.x2, expected.x2) << what;
  EXPECT_DOUBLE_EQ(actual.y2, expected.y2) << what;
}

// Made as a stripe makes its lines: grid, shift, order 0, then the points.
std::shared_ptr<CCurveShape> GridLine(double gx, double gy, int dx, int dy, double x1, double y1, double x2,
                                      double y2) {
  auto line = std::make_shared<CCurveShape>();
  // Grid and shift must be set before the points, because each coordinate setter turns its grid
  // units into pixels at once with the grid and shift it finds.
  line->SetXYgrid(gx, gy);
  line->Shift(dx, dy);
  line->SetOrder(0);
  line->SetX(x1);
  line->SetY(y1);
  line->SetX2(x2);
  line->SetY2(y2);
  return line;
}

TEST(GridLine, PointsAreWrittenInGridUnitsOnlyStartAndEndYRounded) {
  struct Row {
    const char* name;
    double gx, gy;
    int dx, dy;
    double x1, y1, x2, y2;
    Pixels pixels;
    double rescaleX, rescaleY;
    Pixels rescaled;
  };
  // In the first row 0.3 * 13 = 3.9 becomes 4, while x keeps 0.3 * 7 = 2.1. In the second, 2 * 10
  // with the shift of -1 and 1 gives 19 and 21.
  const Row rows[] = {
      {"0.3 rows at 13 pixels become 4", 7, 13, 0, 0, 0.3, 0.3, 10, 0.3, {2.1, 4, 70, 4}, 14, 26, {4.2, 8, 140, 8}},
      {"a shift is added and scales with the grid",
       10,
       10,
       -1,
       1,
       2,
       2,
       2,
       2,
       {19, 21, 19, 21},
       20,
       20,
       {38, 42, 38, 42}},
      {"only the x grid changes", 6, 11, 0, 0, 1, 1, 3, 2, {6, 11, 18, 22}, 12, 11, {12, 11, 36, 22}},
  };
  for (const Row& row : rows) {
    auto line = GridLine(row.gx, row.gy, row.dx, row.dy, row.x1, row.y1, row.x2, row.y2);
    ExpectPixels(PixelsOf(*line), row.pixels, row.name);
    // The pixels already stored are multiplied by new grid over old grid. That is why the shifted
    // line goes from 19 to 38; working it out again from 2 columns and a shift of -1 would give
    // 39.
    line->SetXYgrid(row.rescaleX, row.rescaleY);
    ExpectPixels(PixelsOf(*line), row.rescaled, row.name);
    EXPECT_EQ(line->Xgrid(), row.rescaleX);
    EXPECT_EQ(line->Ygrid(), row.rescaleY);
  }
  // A y read back is the rounded position in rows.
  EXPECT_DOUBLE_EQ(GridLine(7, 13, 0, 0, 0, 0.3, 1, 1)->Y(), 4.0 / 13);
}

TEST(GridLine, TheSameGridAGridOfZeroOrBelowAndTheSameXgridChangeNothing) {
  // A grid is taken only if both of its numbers are above 0. The pair (14, -1) has a usable x, yet
  // it must be refused as a whole.
  for (auto change : std::vector<std::function<void(CCurveShape&)>>{
           [](CCurveShape& l) { l.SetXYgrid(7, 13); }, [](CCurveShape& l) { l.SetXYgrid(0, 13); },
           [](CCurveShape& l) { l.SetXYgrid(14, -1); }, [](CCurveShape& l) { l.SetXgrid(7); },
           [](CCurveShape& l) { l.SetYgrid(0); }}) {
    auto line = GridLine(7, 13, 0, 0, 0.3, 0.3, 10, 0.3);
    change(*line);
    ExpectPixels(PixelsOf(*line), {2.1, 4, 70, 4}, "unchanged");
    // The stored grid must stay as well as the pixels. If a refused value were kept, the next
    // change would scale by a wrong ratio.
    EXPECT_EQ(line->Xgrid(), 7);
    EXPECT_EQ(line->Ygrid(), 13);
  }
  auto line = GridLine(7, 13, 0, 0, 0.3, 0.3, 10, 0.3);
  line->SetXgrid(14);  // x by 2, y by 1
  ExpectPixels(PixelsOf(*line), {4.2, 4, 140, 4}, "x grid doubled");
}

TEST(GridLine, AShiftSetAfterTheCoordinatesMovesNothingButCountsWhenReading) {
  auto line = GridLine(10, 10, 0, 0, 2, 2, 5, 2);
  line->Shift(-1, 1);
  // The shift goes into a coordinate when that is written, so a later Shift leaves the pixels
  // alone.
  ExpectPixels(PixelsOf(*line), {20, 20, 50, 20}, "not moved");
  // Reading takes the current shift off before dividing by the grid: (20 + 1) / 10 = 2.1 and (20 -
  // 1) / 10 = 1.9.
  EXPECT_DOUBLE_EQ(line->X(), 2.1);
  EXPECT_DOUBLE_EQ(line->Y(), 1.9);
}

TEST(GridLine, ControlPointsRescaleAboutTheStartAndAreNotRounded) {
  auto curve = GridLine(10, 10, 0, 0, 1, 1, 5, 1);
  curve->SetOrder(2);
  curve->SetControlX(0, 2);
  // 0.33 * 10 stays 3.3 for a control point, where a start or end y would be rounded to 3.
  curve->SetControlY(0, 0.33);
  curve->SetControlX(1, 4);
  curve->SetControlY(1, 1.77);
  // Pixels are read through the base class, as in PixelsOf; the last check of this test reads
  // through the curve itself and so gets grid units.
  const rb::CurveShape& pixels = *curve;
  EXPECT_DOUBLE_EQ(pixels.ControlY(0), 3.3);
  // x grows by 2 and y by 3: 20 becomes 40, 3.3 becomes 9.9 and 17.7 becomes 53.1. Taken from the
  // start, 10 - 6.7 becomes 30 - 20.1, which is the same 9.9.
  curve->SetXYgrid(20, 30);
  EXPECT_DOUBLE_EQ(pixels.ControlX(0), 40);
  EXPECT_DOUBLE_EQ(pixels.ControlY(0), 9.9);
  EXPECT_DOUBLE_EQ(pixels.ControlY(1), 53.1);
  EXPECT_DOUBLE_EQ(curve->ControlX(1), 4);
}

// The compact run a stripe keeps its lines in must land every line where a
// grid line would be, through any number of grid changes and moves.
TEST(GridLine, ALineRunKeepsItsLinesExactlyWhereGridLinesWouldBe) {
  const double lines[][4] = {{0.3, 0.3, 10, 0.3}, {123.456, 0.2, 123.456, 0.8}, {0, 0.5, 511, 0.5}, {7.77, 0, 7.77, 1}};
  // The run and the curves are made on the first grid, so the first two rounds set a grid already
  // in force and must not scale. The later ones grow and shrink by uneven ratios and end where
  // they began, which lets small rounding differences between the two kinds add up and show.
  const double grids[][2] = {{1, 20}, {1, 20}, {6.5, 13.7}, {13, 27.4}, {1.3333, 40}, {1, 20}};
  auto runShape = std::make_shared<CLineRun>(grids[0][0], grids[0][1], -1, 1);
  CLineRun& run = *runShape;
  std::vector<std::shared_ptr<CCurveShape>> curves;
  rb::Group2D curveGroup;
  rb::Group2D runGroup;
  for (const auto& l : lines) {
    run.AppendLine(l[0], l[1], l[2], l[3]);
    curves.push_back(GridLine(grids[0][0], grids[0][1], -1, 1, l[0], l[1], l[2], l[3]));
  }
  runGroup.Append(runShape);
  for (const auto& c : curves) curveGroup.Append(c);
  for (const auto& g : grids) {
    run.SetXYgrid(g[0], g[1]);
    for (const auto& c : curves) c->SetXYgrid(g[0], g[1]);
    // After a move the pixels are no longer grid units times grid. The next change scales the
    // moved positions, so the run has to carry the move into its scaling just as the curves do.
    runGroup.SetY(runGroup.Y() + 13.7);  // a move between grid changes, as a page moves a copy
    curveGroup.SetY(curveGroup.Y() + 13.7);
    for (int i = 0; i < run.Count(); ++i) {
      const rb::LineRun::Line l = run.Item(i);
      ExpectPixels({l.x1, l.y1, l.x2, l.y2}, PixelsOf(*curves[size_t(i)]), "line " + std::to_string(i));
      // This GridLine is the run's own method, not the helper above: it gives the line in grid
      // units, so it is compared with the curve's X2() and Y() read without the base class.
      const rb::LineRun::Line grid = run.GridLine(i);
      EXPECT_DOUBLE_EQ(grid.x2, curves[size_t(i)]->X2());
      EXPECT_DOUBLE_EQ(grid.y1, curves[size_t(i)]->Y());
    }
  }
}

TEST(GridRectangle, FillAndFramePlaceTheRectangleInGridUnits) {
  CRectShape rect;
  EXPECT_EQ(rect.Xgrid(), 1.0);
  rect.SetXYgrid(6.5, 13);
  // Fill takes the left top corner and the size, while the shape stores its centre: x is (2 + 4 /
  // 2) * 6.5 = 26 and y is (3 + 1 / 2) * 13 = 45.5.
  rect.Fill(2, 3, 4, 1, rb::RGB(1, 2, 3));
  const rb::RectShape& pixels = rect;
  EXPECT_DOUBLE_EQ(pixels.X(), 26);
  EXPECT_DOUBLE_EQ(pixels.Y(), 45.5);
  EXPECT_DOUBLE_EQ(pixels.Width(), 26);
  EXPECT_DOUBLE_EQ(pixels.Height(), 13);
  EXPECT_DOUBLE_EQ(rect.X(), 4);
  EXPECT_DOUBLE_EQ(rect.Y(), 3.5);
  EXPECT_EQ(rect.Border(), 0);
  // The qualified name is needed because CRectShape has a Fill of its own, the one that places the
  // rectangle, and it hides the property of the base class.
  EXPECT_EQ(rect.rb::Object2D::Fill(), 100);
  EXPECT_EQ(rect.FillColor(), rb::RGB(1, 2, 3));

  rect.SetRotation(0.4);
  rect.SetXYgrid(13, 26);
  EXPECT_DOUBLE_EQ(pixels.X(), 52);
  EXPECT_DOUBLE_EQ(pixels.Y(), 91);
  EXPECT_DOUBLE_EQ(pixels.Width(), 52);
  EXPECT_DOUBLE_EQ(pixels.Height(), 26);
  EXPECT_DOUBLE_EQ(rect.X(), 4);
  EXPECT_DOUBLE_EQ(rect.Y(), 3.5);
  EXPECT_DOUBLE_EQ(rect.Width(), 4);
  EXPECT_DOUBLE_EQ(rect.Height(), 1);
  EXPECT_EQ(rect.Rotation(), 0.4);
  // Neither the grid already set nor one with a 0 in it may scale again, so x stays at 52.
  rect.SetXYgrid(13, 26);
  rect.SetXYgrid(0, 26);
  EXPECT_DOUBLE_EQ(pixels.X(), 52);

  CRectShape frame;
  frame.SetXYgrid(6, 11);
  frame.Frame(0, 0, 2, 2, 1.5, rb::RGB(9, 9, 9));
  frame.SetXYgrid(12, 22);
  EXPECT_EQ(frame.BorderWidth(), 1.5);  // pixels, never scaled
  EXPECT_EQ(frame.rb::Object2D::Fill(), 0);
  EXPECT_EQ(frame.Border(), 100);
  EXPECT_DOUBLE_EQ(static_cast<const rb::RectShape&>(frame).Width(), 24);
}

}  // namespace
