// Grid-cell arithmetic shared by the grid drawing tool, the grid pane and its
// printing: where a cell lands in pixels, how many whole cells fit into a
// space, and how many pages a content of cells needs.
#pragma once

namespace GridGeometry {

// The pixels a cell coordinate reaches: the 16-bit range of the drawing
// surface.
inline constexpr int kSmallestPixel = -32768;
inline constexpr int kLargestPixel = 32767;

// The pixel of a coordinate given in cells: cells x cellSize, clamped to
// kSmallestPixel..kLargestPixel before it is rounded to the nearest integer
// (halves up), so every pixel stays in the 16-bit range of the drawing
// surface.
// Products within 1/8192 pixel of a half count as the half, so a point lands
// on the same pixel relative to its cell whatever the cell's number.
int CellToPixel(double cells, double cellSize);

// Whole cells that fit into `pixels`, the fraction dropped. A space narrower
// than one cell (or a cell size that is not positive) still counts one cell,
// so a pane always shows at least one column and one row.
int FitCells(int pixels, double cellSize);

// Whole cells on one printed page, the fraction dropped; 0 when the page is
// narrower than one cell or the cell size is not positive.
int CellsPerPage(int pagePixels, double cellSize);

// Pages needed for `contentCells` cells at `cellsPerPage` a page, rounded up.
// A page that holds no cell gives 0 pages: nothing can be printed on it.
int PageCount(int contentCells, int cellsPerPage);

}  // namespace GridGeometry
