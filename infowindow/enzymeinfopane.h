// The "Enzyme Information" tab: the catalogue details of the enzyme shown,
// that of the enzyme list's selected row or else the group's first. From
// the top: the comment of a key isoschizomer (column 1, row 1), the enzyme's
// own block one row below it, headed by its name when the blocks of its
// isoschizomers follow, then one named block per isoschizomer.
#pragma once

#include <cstdint>
#include <vector>

#include "core/findresult.h"
#include "views/cellarea.h"

class CDrawTool;
class Enzyme;
class EnzymeInfoBlock;

namespace EnzymeInfoPane {

// The paper is always this wide.
constexpr int kPaperColumns = 110;

// The enzyme shown for a group and its selected row (-1 for none); null for
// an empty group.
const Enzyme* ShownEnzyme(const std::vector<FindResultPtr>& group, int32_t selectedRow);

// The paper's rows for e: those the paint lays out, down to the row below
// the last block, measured by the code that draws.
int32_t PaperRows(const Enzyme& e, EnzymeInfoBlock& block);

// Draws e's comment and blocks, the texts that can reach area only.
void Paint(const Enzyme& e, EnzymeInfoBlock& block, CDrawTool& tool, const CellArea& area);

}  // namespace EnzymeInfoPane
