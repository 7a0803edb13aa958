/*
 * Answers the map row drawer's questions for row 0 from the fragment-length table, whose cut
 * positions, blocked flags and marks share one index. Positions and sizes also answer for index
 * Count(), the end of the sequence, which closes the last stretch.
 */
#include "infowindow/mappanedrawer.h"

MapPaneDrawer::MapPaneDrawer(const FragmentLengthTable& table, int32_t seqLength)
    : table_(&table), seqLength_(seqLength) {}

// table_ stays null here, so table() falls back to own_.
MapPaneDrawer::MapPaneDrawer(int32_t seqLength) : seqLength_(seqLength) {}

int MapPaneDrawer::GetCount(int row) { return row == 0 ? table().Count() : -1; }

int MapPaneDrawer::GetPosition(int row, int index) {
  if (row != 0) return -1;
  return index >= 0 && index < table().Count() ? table().length[static_cast<size_t>(index)] : seqLength_;
}

bool MapPaneDrawer::IsMethylation(int row, int index) {
  return row == 0 && index >= 0 && index < table().Count() && table().met[static_cast<size_t>(index)];
}

// The stretch that ends at position index: from the previous position (0
// for the first) to it, the last one ending at the sequence length.
int MapPaneDrawer::GetSize(int row, int index) {
  if (row != 0) return 0;
  const int count = table().Count();
  if (count == 0) return seqLength_;
  if (index <= 0) return table().length.front();
  // With cuts at 100 and 400 in 1000 bases, indexes 0, 1 and 2 give 100, 300 and 600.
  if (index >= count) return seqLength_ - table().length.back();
  return table().length[static_cast<size_t>(index)] - table().length[static_cast<size_t>(index) - 1];
}

std::string MapPaneDrawer::GetPositionMark(int row, int index) {
  if (row != 0 || index < 0 || index >= table().Count()) return {};
  return table().lengthStr[static_cast<size_t>(index)];
}
