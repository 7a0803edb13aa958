#include "infowindow/enzymeinfopane.h"

#include "app/vendorcatalogue.h"
#include "core/enzyme.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "infowindow/enzymeinfoblock.h"

namespace EnzymeInfoPane {

const Enzyme* ShownEnzyme(const std::vector<FindResultPtr>& group, int32_t selectedRow) {
  const size_t i = selectedRow > 0 ? static_cast<size_t>(selectedRow) : 0;
  return i < group.size() ? group[i]->info.get() : nullptr;
}

// The comment is counted for every enzyme that has one, though only a key
// isoschizomer's is drawn. A resize counts the rows again: counting yields
// nothing.
int32_t PaperRows(const Enzyme& e, EnzymeInfoBlock& block, VendorCatalogue& vendors, double ratioJText) {
  int32_t rows = 6 * vendors.RecordCount(e.id) + 2;
  if (e.IsKeyIsoshizomer()) {
    for (int32_t k = 0; k < e.GetIsoschiozmerCount(); ++k)
      rows += 3 + 6 * vendors.RecordCount(e.GetIsoschizomer(k)->id);
  }
  if (rows < 14) rows = 14;
  const std::string comment = block.WrappedComment(e);
  if (!comment.empty()) rows = rb::ToInteger(rows + EnzymeInfoBlock::LineCount(comment) * ratioJText + 1.0);
  return rows;
}

void Paint(const Enzyme& e, EnzymeInfoBlock& block, CDrawTool& tool, const CellArea& area) {
  int32_t y = block.DrawEnzymeComment(e, &tool, 1, 1, &area) + 1;
  const bool iso = e.IsKeyIsoshizomer() && e.GetIsoschiozmerCount() > 0;
  y = block.DrawEnzymeInfo(e, &tool, 0, y, iso, &area);
  if (!iso) return;
  for (int32_t k = 0; k < e.GetIsoschiozmerCount(); ++k) {
    y = block.DrawEnzymeInfo(*e.GetIsoschizomer(k), &tool, 0, y, true, &area);
    rb::YieldToScheduler();
  }
}

}  // namespace EnzymeInfoPane
