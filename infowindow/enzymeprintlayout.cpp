/*
 * Works out page starts from row counts, without drawing. Part turns the measured rows of a piece
 * into the rows where it may be broken; PageStarts then walks groups, entries and members in
 * printing order and lets PageBreaks::Place report each new page through a callback. The closing
 * position gives the last page an end, so two neighbouring starts bound each page.
 */
#include "infowindow/enzymeprintlayout.h"

#include <algorithm>
#include <cmath>

#include "framework/scheduler.h"

namespace EnzymePrintLayout {

namespace {

constexpr int32_t kHeadingRows = 2;

}  // namespace

PageBreaks::PartRows Part(int32_t rows, const std::vector<double>& textRows, const std::vector<int32_t>& sectionRows) {
  PageBreaks::PartRows part;
  part.rows = rows;
  std::vector<bool> crossed(static_cast<size_t>(std::max(rows, 0)), false);
  for (double row : textRows) {
    // A text is one row high, so one at 3.25 reaches to 4.25 and rules out a break at 4. One at 3
    // ends exactly at 4 and rules out nothing.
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
    // used carries the rows filled on the current page from part to part; it restarts here because
    // each group opens a page, even a group without entries.
    int32_t used = groupCount > 1 ? kHeadingRows : 0;
    const std::vector<EntryRows>& entries = groups[static_cast<size_t>(g)];
    for (int32_t k = 0; k < static_cast<int32_t>(entries.size()); ++k) {
      const EntryRows& entry = entries[static_cast<size_t>(k)];
      PageBreaks::Place(entry.own, k >= 1, rowsPerPage, used, [&](int32_t row) { starts.push_back({g, k, 0, row}); });
      for (int32_t j = 0; j < static_cast<int32_t>(entry.members.size()); ++j) {
        PageBreaks::Place(entry.members[static_cast<size_t>(j)], true, rowsPerPage, used, [&](int32_t row) {
          starts.push_back({g, k, j + 1, row});
        });
      }
      // At the top of a page no gap is added, so the next entry isn't pushed down.
      if (used > 0) ++used;  // the empty row between entries
      rb::YieldToScheduler();
    }
  }
  starts.push_back({groupCount, 0, 0, 0});
  return starts;
}

int32_t BodySize(int32_t size, const std::function<int32_t(int32_t)>& columnsAt) {
  while (size > 1 && columnsAt(size) < kWantedColumns) --size;
  // A starting size of 0 or less skips the loop and comes back as 1. Size 1 is accepted without
  // asking columnsAt, so the page may then hold fewer columns than wanted.
  return size < 1 ? 1 : size;
}

}  // namespace EnzymePrintLayout
