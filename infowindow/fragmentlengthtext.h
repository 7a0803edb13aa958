// The fragment lengths of a group as text: the block that the Copy command
// puts on the clipboard for every group, and the tab-separated file that
// Save As Text writes for the current group. Both hold the group's cut
// positions with their marks, the fragment sizes in sequence order and the
// same sizes largest first; cells are separated by TAB, lines end with LF,
// and a TAB, CR or LF inside a name or site becomes a space.
#pragma once

#include <string>
#include <vector>

#include "core/findresult.h"

struct FragmentLengthTable;

namespace FragmentLengthText {

// Five lines: the names (with "/" and the cc text when there is one), the
// sites, "N sites" with each position followed by its mark, "Band Size"
// with the sizes, "Sorted" with the sorted sizes. "" for an empty group.
std::string CopyBlock(const std::vector<FindResultPtr>& group, const FragmentLengthTable& table);

// Appends a group's block to the text of the groups before it: two empty
// lines come before every block once the text is not empty, also before an
// empty block.
void AppendBlock(std::string& text, const std::string& block);

// One line per enzyme (its mark, in a group of several, then name and
// site), an empty line, "N sites" with the positions, an empty cell with
// each position's marks, "Band Size" with the sizes and "Sorted" with the
// sorted sizes.
std::string LengthFile(const std::vector<FindResultPtr>& group, const FragmentLengthTable& table);

}  // namespace FragmentLengthText
