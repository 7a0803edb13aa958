// The page arithmetic of the enzyme lists printed without the map: lines
// per column, columns per page, pages, and where each line goes and what it
// holds.
#include <gtest/gtest.h>

#include "listwindow/enzymelistprintlayout.h"

namespace {

using Line = EnzymeListPrintLayout::Line;

// The expected values follow from three divisions. Lines per column are (height - band) /
// lineHeight rounded down, columns are width / 240 rounded down but at least one, and the total is
// 2 * n + 5 lines. Pages are that total over lines times columns, rounded up: 205 / (60 * 2) gives
// 2.
TEST(EnzymeListPrintLayoutTest, PagesFromLinesAndColumns) {
  struct Case {
    const char* name;
    int width, height, band, lineHeight;
    int n;
    int linesPerColumn, columns;
    int64_t total;
    int pages;
  };
  const Case cases[] = {
      {"two columns of 60 lines, 100 results", 480, 630, 30, 10, 100, 60, 2, 205, 2},
      {"no results: one page of five lines", 480, 630, 30, 10, 0, 60, 2, 5, 1},
      {"narrower than a column: one column", 239, 630, 30, 10, 100, 60, 1, 205, 4},
      {"just below three columns", 719, 630, 30, 10, 100, 60, 2, 205, 2},
      {"three columns", 720, 630, 30, 10, 100, 60, 3, 205, 2},
      {"exactly one column filled", 240, 80, 30, 10, 0, 5, 1, 5, 1},
      {"one line too many for a column", 240, 70, 30, 10, 0, 4, 1, 5, 2},
      {"not one line below the header", 480, 39, 30, 10, 100, 0, 2, 205, 0},
      {"no height at all", 480, 0, 30, 10, 3, 0, 2, 11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EnzymeListPrintLayout layout(c.width, c.height, c.band, c.lineHeight, 8, c.n);
    EXPECT_EQ(layout.LinesPerColumn(), c.linesPerColumn);
    EXPECT_EQ(layout.Columns(), c.columns);
    EXPECT_EQ(layout.TotalLines(), c.total);
    EXPECT_EQ(layout.Pages(), c.pages);
    // Only the height can make a page too small, since a narrow page still gets one column. With
    // no line per column the page count is 0, although the total stays positive.
    EXPECT_EQ(layout.TooSmall(), c.linesPerColumn == 0);
  }
}

TEST(EnzymeListPrintLayoutTest, LinesFillColumnsTopToBottomThenPages) {
  // 60 lines per column, two columns, 100 results: 205 lines on 2 pages.
  const EnzymeListPrintLayout layout(480, 630, 30, 10, 8, 100);
  // EndLine is exclusive, and the last page ends at the total, 205, not at a full 240.
  EXPECT_EQ(layout.FirstLine(0), 0);
  EXPECT_EQ(layout.EndLine(0), 120);
  EXPECT_EQ(layout.FirstLine(1), 120);
  EXPECT_EQ(layout.EndLine(1), 205);
  struct Place {
    int64_t line;
    int x, baseline;
  };
  const Place places[] = {
      {0, 0, 38}, {59, 0, 38 + 590}, {60, 240, 38}, {119, 240, 628}, {120, 0, 38}, {180, 240, 38}, {204, 240, 278},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.line);
    EXPECT_EQ(layout.X(p.line), p.x);
    EXPECT_EQ(layout.Baseline(p.line), p.baseline);
  }
}

TEST(EnzymeListPrintLayoutTest, TheLinesOfTheTwoLists) {
  const EnzymeListPrintLayout layout(480, 630, 30, 10, 8, 100);
  struct Case {
    int64_t line;
    Line kind;
    int32_t row;  // for rows only
  };
  const Case cases[] = {
      {0, Line::kNameTitle, 0},  {1, Line::kEmpty, 0},    {2, Line::kNameRow, 0},
      {101, Line::kNameRow, 99}, {102, Line::kEmpty, 0},  {103, Line::kMapTitle, 0},
      {104, Line::kEmpty, 0},    {105, Line::kMapRow, 0}, {204, Line::kMapRow, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(layout.Kind(c.line), c.kind);
    if (c.kind == Line::kNameRow || c.kind == Line::kMapRow) {
      EXPECT_EQ(layout.RowOf(c.line), c.row);
    }
  }
  // The map part begins with the blank line before its title, at n + 2.
  EXPECT_EQ(layout.MapPartStart(), 102);

  // Without results both titles and all three blank lines remain, which makes the total 5.
  const EnzymeListPrintLayout empty(480, 630, 30, 10, 8, 0);
  const Line lines[] = {Line::kNameTitle, Line::kEmpty, Line::kEmpty, Line::kMapTitle, Line::kEmpty};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(empty.Kind(k), lines[k]) << k;
}

}  // namespace
