// Page breaks inside the parts a printout stacks down its pages (an
// enzyme's entry and its member blocks, a group of fragment lengths): a part
// that does not fit below what a page holds moves whole to the next page,
// and one taller than a page goes on over the pages after it, broken at the
// best place that fits. Each page then draws the texts of its own rows of
// the part, so every text prints once, whole. Plain functions over the rows
// the drawing code measures beforehand.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace PageBreaks {

// A part's rows, and the rows inside it where a page may begin, ascending:
// the best ones (between two sections), and the others (between two lines:
// no text lies across the break).
struct PartRows {
  int32_t rows = 0;
  std::vector<int32_t> sectionBreaks;
  std::vector<int32_t> lineBreaks;
};

// The rows of a part that a printed page holds: a text is drawn when its
// row lies in [first, end), so every text prints whole on one page.
struct PageRows {
  double first = 0;
  double end = 0;
  bool Holds(double row) const { return row >= first && row < end; }
};

// Lays a part out from `used` rows of the current page on, in pages of
// rowsPerPage rows, and leaves in `used` the rows the last page it reaches
// holds. movable: a part that does not fit below what the page holds starts
// the next page. A part that still does not fit goes on over the next pages,
// each breaking it at its last section break that fits, else its last line
// break that fits, else where the page is full. Calls startPage(row) for
// every page the part begins, row being the part's row at the page's top.
void Place(const PartRows& part, bool movable, int32_t rowsPerPage, int32_t& used,
           const std::function<void(int32_t row)>& startPage);

}  // namespace PageBreaks
