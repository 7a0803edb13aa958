#include "infowindow/enzymeinfopane.h"

#include "core/enzyme.h"
#include "framework/scheduler.h"
#include "infowindow/enzymeinfoblock.h"

namespace EnzymeInfoPane {

const Enzyme* ShownEnzyme(const std::vector<FindResultPtr>& group, int32_t selectedRow) {
  const size_t i = selectedRow > 0 ? static_cast<size_t>(selectedRow) : 0;
  return i < group.size() ? group[i]->info.get() : nullptr;
}

namespace {

// Lays e out from the top of the paper, drawing when given a tool, and
// returns the row below the last block.
int32_t LayOut(const Enzyme& e, EnzymeInfoBlock& block, CDrawTool* tool, const CellArea* area) {
  int32_t y = block.DrawEnzymeComment(e, tool, 1, 1, area) + 1;
  const bool iso = e.IsKeyIsoshizomer() && e.GetIsoschiozmerCount() > 0;
  y = block.DrawEnzymeInfo(e, tool, 0, y, iso, area);
  if (!iso) return y;
  for (int32_t k = 0; k < e.GetIsoschiozmerCount(); ++k) {
    y = block.DrawEnzymeInfo(*e.GetIsoschizomer(k), tool, 0, y, true, area);
    rb::YieldToScheduler();
  }
  return y;
}

}  // namespace

// A resize counts the rows again: counting delivers no event, which could
// change the group counted.
int32_t PaperRows(const Enzyme& e, EnzymeInfoBlock& block) {
  const rb::YieldHold counting;
  return LayOut(e, block, nullptr, nullptr);
}

void Paint(const Enzyme& e, EnzymeInfoBlock& block, CDrawTool& tool, const CellArea& area) {
  LayOut(e, block, &tool, &area);
}

}  // namespace EnzymeInfoPane
