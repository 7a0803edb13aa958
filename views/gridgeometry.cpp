#include "views/gridgeometry.h"

#include <cmath>

#include "framework/rbstring.h"

namespace GridGeometry {

int CellToPixel(double cells, double cellSize) {
  double v = cells * cellSize;
  if (v < kSmallestPixel) {
    v = kSmallestPixel;
  } else if (v > kLargestPixel) {
    v = kLargestPixel;
  }
  // A coordinate that is half a pixel in exact arithmetic (half a cell of an
  // odd size, a text ascent plus half a cell) comes out a hair above or below
  // the half depending on the row or column it was computed from; snapped to
  // 1/4096 pixel first, it rounds the same way wherever the view is scrolled.
  v = std::round(v * 4096.0) / 4096.0;
  // Halves go up, on both sides of zero, so that a point above or left of
  // the view (a text half a row above it, whose lower part shows) lands
  // where it lands once scrolled into view, one whole cell further on.
  // NaN falls to 0 through ToInteger.
  return rb::ToInteger(std::floor(v + 0.5));
}

int FitCells(int pixels, double cellSize) {
  if (!(cellSize > 0.0)) {
    return 1;
  }
  int cells = rb::ToInteger(pixels / cellSize);
  return cells < 1 ? 1 : cells;
}

int CellsPerPage(int pagePixels, double cellSize) {
  if (!(cellSize > 0.0)) {
    return 0;
  }
  int cells = rb::ToInteger(pagePixels / cellSize);
  return cells < 0 ? 0 : cells;
}

int PageCount(int contentCells, int cellsPerPage) {
  if (cellsPerPage < 1 || contentCells <= 0) {
    return 0;
  }
  return rb::ToInteger(std::ceil(double(contentCells) / double(cellsPerPage)));
}

}  // namespace GridGeometry
