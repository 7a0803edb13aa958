#include "infowindow/enzymeprintlayout.h"

#include <algorithm>
#include <cmath>

#include "framework/scheduler.h"

namespace EnzymePrintLayout {

namespace {

constexpr int32_t kHeadingRows = 2;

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

// Lays a part out from `used` rows of the current page on, starting pages
// at (group, entry, index, row) as it needs them; movable: a part that does
// not fit below what the page holds starts the next page.
void Place(const PartRows& part, Position at, bool movable, int32_t rowsPerPage, int32_t& used,
           std::vector<Position>& starts) {
  if (movable && used + part.rows > rowsPerPage) {
    starts.push_back(at);
    used = 0;
  }
  while (used + part.rows - at.row > rowsPerPage) {
    // A page whose heading fills it holds nothing of the part.
    at.row = used < rowsPerPage ? PageEnd(part, at.row, rowsPerPage - used) : at.row;
    starts.push_back(at);
    used = 0;
  }
  used += part.rows - at.row;
}

}  // namespace

PartRows Part(int32_t rows, const std::vector<double>& textRows, const std::vector<int32_t>& sectionRows) {
  PartRows part;
  part.rows = rows;
  std::vector<bool> crossed(static_cast<size_t>(std::max(rows, 0)), false);
  for (double row : textRows) {
    const double above = std::ceil(row);
    if (above != row && above > 0 && above < rows) crossed[static_cast<size_t>(above)] = true;
  }
  for (int32_t row = 1; row < rows; ++row) {
    if (!crossed[static_cast<size_t>(row)]) part.lineBreaks.push_back(row);
  }
  // Before the first section the block's heading would part from it.
  if (!sectionRows.empty()) {
    const int32_t first = *std::min_element(sectionRows.begin(), sectionRows.end());
    for (int32_t row : sectionRows) {
      if (row > first && row < rows) part.sectionBreaks.push_back(row);
    }
    std::sort(part.sectionBreaks.begin(), part.sectionBreaks.end());
  }
  return part;
}

std::vector<Position> PageStarts(const std::vector<std::vector<EntryRows>>& groups, int32_t rowsPerPage) {
  std::vector<Position> starts;
  const auto groupCount = static_cast<int32_t>(groups.size());
  for (int32_t g = 0; g < groupCount; ++g) {
    starts.push_back({g, 0, 0, 0});
    int32_t used = groupCount > 1 ? kHeadingRows : 0;
    const std::vector<EntryRows>& entries = groups[static_cast<size_t>(g)];
    for (int32_t k = 0; k < static_cast<int32_t>(entries.size()); ++k) {
      const EntryRows& entry = entries[static_cast<size_t>(k)];
      Place(entry.own, {g, k, 0, 0}, k >= 1, rowsPerPage, used, starts);
      for (int32_t j = 0; j < static_cast<int32_t>(entry.members.size()); ++j) {
        Place(entry.members[static_cast<size_t>(j)], {g, k, j + 1, 0}, true, rowsPerPage, used, starts);
      }
      if (used > 0) ++used;  // the empty row between entries
      rb::YieldToScheduler();
    }
  }
  starts.push_back({groupCount, 0, 0, 0});
  return starts;
}

int32_t BodySize(int32_t size, const std::function<int32_t(int32_t)>& columnsAt) {
  while (size > 1 && columnsAt(size) < kWantedColumns) --size;
  return size < 1 ? 1 : size;
}

}  // namespace EnzymePrintLayout
