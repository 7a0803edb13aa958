#include "infowindow/pagebreaks.h"

#include <algorithm>

namespace PageBreaks {

namespace {

// The last break in (from, to], or 0 when there is none.
int32_t LastBreakIn(const std::vector<int32_t>& breaks, int32_t from, int32_t to) {
  const auto after = std::upper_bound(breaks.begin(), breaks.end(), to);
  return after != breaks.begin() && *std::prev(after) > from ? *std::prev(after) : 0;
}

// The row of part where the page that starts at row `from` of it and has
// `room` rows (at least one) ends.
int32_t PageEnd(const PartRows& part, int32_t from, int32_t room) {
  if (int32_t row = LastBreakIn(part.sectionBreaks, from, from + room)) return row;
  if (int32_t row = LastBreakIn(part.lineBreaks, from, from + room)) return row;
  return from + room;
}

}  // namespace

void Place(const PartRows& part, bool movable, int32_t rowsPerPage, int32_t& used,
           const std::function<void(int32_t row)>& startPage) {
  int32_t row = 0;
  if (movable && used + part.rows > rowsPerPage) {
    startPage(row);
    used = 0;
  }
  while (used + part.rows - row > rowsPerPage) {
    // A page whose heading fills it holds nothing of the part.
    row = used < rowsPerPage ? PageEnd(part, row, rowsPerPage - used) : row;
    startPage(row);
    used = 0;
  }
  used += part.rows - row;
}

}  // namespace PageBreaks
