// Grid-cell arithmetic: cell to pixel, fitting a pane to whole cells, pages.
#include <gtest/gtest.h>

#include "views/gridgeometry.h"

namespace {

struct CellCase {
  const char* name;
  double cells;
  double cellSize;
  int pixel;
};

TEST(GridGeometryTest, CellToPixelRoundsAfterClamping) {
  const CellCase cases[] = {
      {"unit cell is identity", 5, 1.0, 5},
      {"whole product", 10, 7.2, 72},
      {"rounds 21.6 up", 3, 7.2, 22},
      {"rounds 21.4 down", 2.9722222, 7.2, 21},
      {"half goes up", 0.5, 5.0, 3},
      {"negative half goes up too", -0.5, 5.0, -2},
      // A text half a row below row 7 in 11 px rows, shown from row 7 and
      // from row 8 (its top above the view): one row apart.
      {"half a row in view", 7.5 - 7, 11.0, 6},
      {"half a row above the view", 7.5 - 8, 11.0, -5},
      // An ascent of 11 px in 15 px rows plus half a row, in row 10 shown from
      // row 2 and from row 9: both are halves, so both round up.
      {"half a pixel reached from row 2", 10 + 11.0 / 15.0 + 0.5 - 2, 15.0, 139},
      {"half a pixel reached from row 9", 10 + 11.0 / 15.0 + 0.5 - 9, 15.0, 34},
      {"clamped high before rounding", 5000, 7.2, 32767},
      {"clamped low", -5000, 7.2, -32768},
  };
  for (const CellCase& c : cases) {
    EXPECT_EQ(GridGeometry::CellToPixel(c.cells, c.cellSize), c.pixel) << c.name;
  }
}

struct FitCase {
  const char* name;
  int pixels;
  double cellSize;
  int cells;
};

TEST(GridGeometryTest, FitCellsKeepsWholeCellsAndAtLeastOne) {
  const FitCase cases[] = {
      {"743 px of 7 px columns", 743, 7.0, 106},
      {"523 px of 12 px rows", 523, 12.0, 43},
      {"fractional cell width", 743, 7.2, 103},
      {"narrower than one cell", 5, 7.0, 1},
      {"nothing left", 0, 7.0, 1},
      {"base pane left of the pane", -40, 7.0, 1},
      {"zero cell size does not divide", 100, 0.0, 1},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(GridGeometry::FitCells(c.pixels, c.cellSize), c.cells) << c.name;
  }
}

TEST(GridGeometryTest, PagesOfCells) {
  EXPECT_EQ(GridGeometry::CellsPerPage(540, 7.0), 77);
  EXPECT_EQ(GridGeometry::CellsPerPage(700, 12.0), 58);
  EXPECT_EQ(GridGeometry::PageCount(100, 77), 2);
  EXPECT_EQ(GridGeometry::PageCount(250, 58), 5);
  EXPECT_EQ(GridGeometry::PageCount(58, 58), 1);
  EXPECT_EQ(GridGeometry::PageCount(0, 58), 0);
}

TEST(GridGeometryTest, PageSmallerThanOneCellHoldsNothingAndCountsNoPages) {
  EXPECT_EQ(GridGeometry::CellsPerPage(6, 7.0), 0);
  EXPECT_EQ(GridGeometry::CellsPerPage(100, 0.0), 0);
  EXPECT_EQ(GridGeometry::PageCount(250, 0), 0);
}

}  // namespace
