// StrPageData: the page of the sequence view, a list of rows indexed by grid
// row from 0 in which a missing row (null) is a blank row.
//
// The page owns its rows. A page rebuilt from another one (a new show mode)
// takes the rows it keeps over with TakeRow, so they stay the same objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "views/strrowdata.h"

class StrPageData {
 public:
  // Puts r (null: a blank row) at row index: past the end the page grows
  // with blank rows up to it; an existing row is replaced, nothing moves.
  void AddRow(int32_t index, std::unique_ptr<StrRowData> r);
  // Row i, null for a blank row; i outside 0 .. GetCount() - 1 raises
  // rb::OutOfBoundsException.
  StrRowData* GetRow(int32_t i) const;
  // The number of rows, blank ones included.
  int32_t GetCount() const { return static_cast<int32_t>(rows_.size()); }
  // Inserts r at index, moving the rows from there down by one; past the
  // end the page grows with blank rows and r lands at index.
  void InsertRow(int32_t index, std::unique_ptr<StrRowData> r);
  // Hands row i over to its new owner and leaves a blank row in its place.
  std::unique_ptr<StrRowData> TakeRow(int32_t i);
  // Cleans every row up, last first, and empties the page.
  void Cleanup();
  // Frees the last `count` rows (all there are when fewer), with no yield;
  // the page ends before them.
  void FreeLastRows(int32_t count);

 private:
  void checkIndex(int32_t i) const;

  std::vector<std::unique_ptr<StrRowData>> rows_;
};
