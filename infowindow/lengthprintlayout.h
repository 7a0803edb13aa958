// The fragment-length printout's layout: every group of the window as a
// paragraph of its enzymes over its table of cut positions, fragment sizes
// and sorted sizes, in text cells of the information window's fixed-pitch
// font, groups stacked down the pages under the page header. A group that
// does not fit below what a page holds moves whole to the next page; one
// taller than a page goes on over the pages after it, broken between the
// bands of its table. Plain functions: the printout measures with the code
// that draws, and tests run them on a recording Graphics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/findresult.h"
#include "infowindow/pagebreaks.h"

class CGridDrawTool;
struct FragmentLengthTable;
namespace rb {
class Graphics;
}

namespace LengthPrintLayout {

// Rows 0 to 2 of a page are the header's; a page's first group starts here.
constexpr int32_t kFirstRow = 3;
// Empty rows between two groups.
constexpr int32_t kGroupGap = 2;
// The column of the paragraph and of the table's titles.
constexpr int32_t kTextColumn = 3;

// The group's enzymes as items "name site", each headed by its mark and "."
// in a group of several, joined by ", " into lines no wider than width
// pixels in g's current font. An item is never cut: one wider than a line
// stands alone on its line.
std::vector<std::string> PrintNames(rb::Graphics& g, const std::vector<FindResultPtr>& group, int width);

// Lays out a group whose first row is the tool's offset row, over `columns`
// columns: the paragraph from column 3, two empty rows, then the table in
// bands of three rows (positions with the first letter of their marks,
// fragment sizes, sorted sizes) one empty row apart, the first band headed
// by "N sites", "Band Size" and "Sorted". Draws the texts whose rows, from
// the group's first, the page holds (none to measure). Returns the rows the
// group takes (0 for an empty group, the paragraph's lines for a group
// without cuts) and where a page may begin inside it: best at a band's
// first row, else between the paragraph's lines or below them. The tool's
// Graphics must hold the paragraph's font.
PageBreaks::PartRows PrintGroup(CGridDrawTool& tool, const std::vector<FindResultPtr>& group,
                                const FragmentLengthTable& table, bool circular, int32_t columns,
                                const PageBreaks::PageRows& page);

// Where a page begins: a group, by index from 0, and its row at the page's
// top (0: its first). Positions order by group, then row.
struct Position {
  int32_t group = 0;
  int32_t row = 0;
  auto operator<=>(const Position&) const = default;
};

// The positions that begin a page, then one closing position past the last
// group: page p holds from starts[p] up to starts[p + 1]. Groups stack from
// row kFirstRow, kGroupGap rows apart, and a page's rows end before lastRow.
// A group that would reach lastRow moves whole to the next page unless the
// page shows no group yet; one that still does not fit goes on over the
// next pages, broken as PageBreaks::Place breaks it. An empty group (no
// rows) takes its gap only and opens no page.
std::vector<Position> PageStarts(const std::vector<PageBreaks::PartRows>& groups, int32_t lastRow);

}  // namespace LengthPrintLayout
