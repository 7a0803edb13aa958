// CellArea: the block of grid cells a pane paint covers (first column x,
// first row y, w columns, h rows), and whether a text placed in cells can
// put pixels inside it. Painters skip the texts it rules out, so a paint
// costs what is visible, not what the content holds, with the same pixels
// as drawing everything; and they draw every text it keeps, also one whose
// row lies outside the block, so a block painted alone (the strip a scroll
// uncovers) gets every pixel a paint of the whole view puts there.
#pragma once

#include <cstddef>

struct CellArea {
  double x = 0, y = 0, w = 0, h = 0;

  // Whether a text drawn top-aligned in row `row` can put pixels in the
  // block's rows. A font cell is the ascent plus one pixel high and the
  // baseline stands one pixel above the cell's bottom, so a glyph of the
  // full ascent (l, d, b, B, f) puts its top in the bottom pixel row of the
  // row above, and a descender or an underline reaches into the row below.
  bool ShowsTextOfRow(double row) const { return row - 1 < y + h && row + 2 > y; }

  // A text of `bytes` bytes whose top-left lies at column col, row row: one
  // column per byte (a multi-byte character takes no more columns than
  // bytes), plus a column either side for overhanging glyphs, in the rows
  // ShowsTextOfRow gives.
  bool Shows(double col, double row, size_t bytes) const {
    return col - 1 < x + w && col + static_cast<double>(bytes) + 1 > x && ShowsTextOfRow(row);
  }
};
