// The fragment-length printout's layout: every group of the window as a
// paragraph of its enzymes over its table of cut positions, fragment sizes
// and sorted sizes, in text cells of the information window's fixed-pitch
// font, groups stacked down the pages under the page header and never split
// across two pages. Plain functions: the printout measures with the code
// that draws, and tests run them on a recording Graphics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/findresult.h"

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
// blocks of three rows (positions with the first letter of their marks,
// fragment sizes, sorted sizes) one empty row apart, the first block headed
// by "N sites", "Band Size" and "Sorted". Draws only when draw is true.
// Returns the rows the group takes: 0 for an empty group, the paragraph's
// lines for a group without cuts. The tool's Graphics must hold the
// paragraph's font.
int32_t PrintGroup(CGridDrawTool& tool, const std::vector<FindResultPtr>& group, const FragmentLengthTable& table,
                   bool circular, int32_t columns, bool draw);

// The groups that begin a page, by index, from 0, then the number of
// groups: page p holds groups starts[p] to starts[p + 1] - 1. A group moves
// to the next page when it would reach below lastRow; one taller than a
// page stands alone on its page. An empty group (no rows) opens no page.
std::vector<int32_t> PageStarts(const std::vector<int32_t>& groupRows, int32_t lastRow);

}  // namespace LengthPrintLayout
