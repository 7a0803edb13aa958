// HiliteData: one highlight or marker segment of the sequence view, in grid
// cells of the page. A horizontal segment covers `length` columns of row y
// from column x; a vertical one is a line on the left edge of column x from
// the top of row y down `length` rows.
//
// Sorted lists hold the horizontal segments first, then the vertical ones,
// each by row and within a row by column; the merge of a selection's
// segments before they are drawn relies on that order.
#pragma once

#include <vector>

#include "foundation/sortedarray.h"

class HiliteData : public ISortItem {
 public:
  HiliteData() = default;
  HiliteData(double y, double x, double length, bool verLine) : y(y), x(x), length(length), verLine(verLine) {}

  // The same row, column and length as a horizontal segment.
  HiliteData Clone() const { return HiliteData(y, x, length, false); }
  // Positive when other sorts after this segment, negative when before.
  int Compare(const ISortItem* other) const override;

  bool operator==(const HiliteData& o) const {
    return y == o.y && x == o.x && length == o.length && verLine == o.verLine;
  }

  double y = 0.0;
  double x = 0.0;
  double length = 0.0;
  bool verLine = false;
};

using HiliteList = std::vector<HiliteData>;

// Sorts segments into the order above (equal segments in no defined order).
void SortHilites(HiliteList& segments);

// Merges neighbours of a sorted list in one pass from its end: a vertical
// segment at the row and column of the one before it goes (the earlier one
// keeps its length); a horizontal segment that starts inside the one before
// it on its row goes, the earlier one reaching to its end when that lies
// further. Segments that only touch stay apart.
void MergeHilites(HiliteList& segments);
