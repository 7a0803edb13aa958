// CellArea: the block of grid cells a pane paint covers (first column x,
// first row y, w columns, h rows), and whether a text placed in cells can
// put pixels inside it. Painters skip the texts it rules out, so a paint
// costs what is visible, not what the content holds, with the same pixels
// as drawing everything.
#pragma once

#include <cstddef>

struct CellArea {
  double x = 0, y = 0, w = 0, h = 0;

  // A text of `bytes` bytes whose top-left lies at column col, row row: one
  // column per byte (a multi-byte character takes no more columns than
  // bytes), plus a column either side for overhanging glyphs and the row
  // below for descenders and underlines.
  bool Shows(double col, double row, size_t bytes) const {
    return col - 1 < x + w && col + static_cast<double>(bytes) + 1 > x && row - 1 < y + h && row + 2 > y;
  }
};
