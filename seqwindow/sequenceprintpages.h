// SequencePrintPages: how the sequence view is cut into printed pages.
//
// A printed line needs its bases plus the 25 columns of numbers and gaps
// around them. When that is wider than a page, the print line width is
// narrowed in steps of 10, never below 30 (FitLineWidth).
//
// Every line that holds a base of the print range prints whole: its block
// of rows (labels, sequence, lower rows), without the empty row that ends
// it (LineBlocks). Blocks are packed onto pages front to back; a block that
// fits on a page is never split, one taller than a page is cut into pieces
// of rowsPerPage - 1 rows (PackPages).
//
// Block and page lists are flat: elements 2k and 2k + 1 are the first and
// the last row (inclusive, rows of the page) of block or page k.
#pragma once

#include <cstdint>
#include <vector>

class StrPageData;

namespace SequencePrintPages {

// The narrowest line width the fitting goes down to, and its step.
constexpr int32_t kNarrowestWidth = 30;
constexpr int32_t kNarrowingStep = 10;
// A page needs room for two rows: a taller block is cut after
// rowsPerPage - 1 rows, so one row per page would never move on.
constexpr int32_t kFewestRows = 2;

// The width to print at: lineWidth narrowed while its line is wider than
// columnsPerPage and it is above 30; a width of 30 or less stays. The result
// can still be too wide: such lines are cut at the right edge of the page.
// columnsPerPage must be 1 or more.
int32_t FitLineWidth(int32_t lineWidth, int32_t columnsPerPage);

// The line blocks of page (laid out at lineWidth) whose line holds a base
// of the range: printStart bases before it, printEnd the 1-based number of
// its last base. The first block starts at row 0, the blank row above it.
std::vector<int32_t> LineBlocks(const StrPageData& page, int32_t lineWidth, int32_t printStart, int32_t printEnd);

// The pages of at most rowsPerPage rows (kFewestRows or more) that the
// blocks fill; a page holds the block end rows between its blocks.
std::vector<int32_t> PackPages(const std::vector<int32_t>& blocks, int32_t rowsPerPage);

}  // namespace SequencePrintPages
