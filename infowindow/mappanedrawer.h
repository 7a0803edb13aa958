// MapPaneDrawer: the one-row restriction map of an enzyme group, drawn by the
// map row drawer from a fragment-length table: the group's distinct cut
// positions (blocked ones in the methylation colour), the first character of
// each position's mark above its cut (underlined when several enzymes cut
// there), and under every stretch of the line from 0 to the sequence length
// its length. The labels follow the drawing: on a circular molecule the
// fragment across the origin shows as its two stretches. No markers.
//
// The screen drawer reads the window's current table at every question; the
// print drawer carries a table of its own, which its user fills for each
// group before painting.
#pragma once

#include <cstdint>
#include <string>

#include "infowindow/fragmentlengths.h"
#include "views/mapdrawer.h"

class MapPaneDrawer : public MapDrawer {
 public:
  // Screen: reads `table`, which outlives the drawer.
  MapPaneDrawer(const FragmentLengthTable& table, int32_t seqLength);
  // Print: reads OwnTable().
  explicit MapPaneDrawer(int32_t seqLength);

  FragmentLengthTable& OwnTable() { return own_; }

  int GetDataCount() override { return 1; }
  int GetCount(int row) override;
  int GetPosition(int row, int index) override;
  int GetSeqLengthLocal() override { return seqLength_; }
  int GetPrintStart() override { return 0; }
  int GetPrintEnd() override { return seqLength_; }
  bool IsMethylation(int row, int index) override;
  int GetSize(int row, int index) override;
  bool IsDrawSize() override { return true; }
  std::string GetPositionMark(int row, int index) override;
  bool IsDrawPositionMark() override { return true; }

 private:
  const FragmentLengthTable& table() const { return table_ ? *table_ : own_; }

  const FragmentLengthTable* table_ = nullptr;
  FragmentLengthTable own_;
  int32_t seqLength_ = 0;
};
