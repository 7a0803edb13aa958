// The enzyme-information printout's layout: every group begins a page, its
// enzymes follow one another as entries (the first line with mark and name,
// a key isoschizomer's comment, the enzyme's own block), and the blocks of a
// key isoschizomer's members follow its entry. Pages break between entries
// and between member blocks; a part that does not fit below what a page
// holds moves whole to the next page, and one taller than a page goes on
// over the pages after it, broken between lines. Plain functions over the
// rows each piece takes, measured beforehand by the code that draws.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "infowindow/pagebreaks.h"

namespace EnzymePrintLayout {

// The body font shrinks until a page holds this many columns.
constexpr int32_t kWantedColumns = 120;

// A part of `rows` rows whose texts lie at textRows (a text is a row high)
// and whose vendor sections begin at sectionRows.
PageBreaks::PartRows Part(int32_t rows, const std::vector<double>& textRows, const std::vector<int32_t>& sectionRows);

// The rows of one entry: its own part, then each member block.
struct EntryRows {
  PageBreaks::PartRows own;
  std::vector<PageBreaks::PartRows> members;
};

// Where a page begins: a group, an entry of it, the part of that entry (0
// its own part, s >= 1 member block s - 1) and the row of that part.
// Positions order by group, entry, part and row.
struct Position {
  int32_t group = 0;
  int32_t entry = 0;
  int32_t part = 0;
  int32_t row = 0;
  auto operator<=>(const Position&) const = default;
};

// The page starts of groups of entries, one per page, then one closing
// position past the last group. With several groups each group's first page
// begins with two rows of heading. An entry's own part or a member block that
// does not fit below what the page holds already moves to the next page; the
// first entry of a group never moves. A part that still does not fit goes
// on over the next pages, each breaking it at its last section break that
// fits, else its last line break that fits, else where the page is full. A
// page holds rowsPerPage rows.
std::vector<Position> PageStarts(const std::vector<std::vector<EntryRows>>& groups, int32_t rowsPerPage);

// The body font size: from `size` down, one point at a time, until
// columnsAt(size) reaches kWantedColumns; never below 1.
int32_t BodySize(int32_t size, const std::function<int32_t(int32_t)>& columnsAt);

}  // namespace EnzymePrintLayout
