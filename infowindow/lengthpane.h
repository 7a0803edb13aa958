// LengthPane: the "Length Info." tab's fragment-length table in grid cells
// of the information window's fixed-pitch font. Row 1 holds the cut
// positions, each followed by the first character of its mark (in red for
// the enzyme selected in the enzyme list), row 3 the fragment sizes in
// sequence order ("Band Size") and row 4 the same sizes largest first
// ("Sorted"); column 1 holds the titles.
//
// On a linear molecule each position stands half an item right of the
// fragment before it; on a circular one each fragment stands between the
// positions that bound it, the last being the fragment across the origin.
// Numbers are plain decimals, each with at least one blank column before
// the next (FragmentLengthItemWidth).
#pragma once

#include <cstdint>
#include <vector>

#include "infowindow/fragmentlengths.h"
#include "views/cellarea.h"

class CDrawTool;

class LengthPane {
 public:
  // The colour of the selected enzyme's positions.
  static constexpr uint8_t kSelectedRed = 238;

  // Column widths and paper size for the table: an item holds the widest
  // number with a blank column after it, the title column is as wide as the
  // count with " sites" plus 2 (at least "Band Size" plus 2 when linear). An
  // empty table keeps the widths and gives 9 x 4.
  void Update(const FragmentLengthTable& table, bool circular, int& columns, int& rows);
  // Draws the texts that can reach `area` in the tool's current colour.
  void Paint(CDrawTool& tool, const FragmentLengthTable& table, const std::vector<bool>& selected, bool circular,
             const CellArea& area) const;

  int32_t ItemWidth() const { return itemWidth_; }
  int32_t TitleWidth() const { return titleWidth_; }

 private:
  int32_t itemWidth_ = 0;
  int32_t titleWidth_ = 0;
};
