/*
 * Grows, edits and empties a vector of owned row pointers whose position is the row number. GetRow
 * and TakeRow go through checkIndex, while AddRow and InsertRow refuse only negative indexes
 * because both can grow the vector. AddRow's filling and Cleanup yield to the scheduler between
 * rows.
 */
#include "views/strpagedata.h"

#include <algorithm>
#include <string>

#include "framework/exceptions.h"
#include "framework/scheduler.h"

void StrPageData::checkIndex(int32_t i) const {
  if (i < 0 || i >= GetCount()) throw rb::OutOfBoundsException("page row " + std::to_string(i));
}

void StrPageData::AddRow(int32_t index, std::unique_ptr<StrRowData> r) {
  if (index < 0) throw rb::OutOfBoundsException("page row " + std::to_string(index));
  if (index < GetCount()) {
    rows_[static_cast<size_t>(index)] = std::move(r);
    return;
  }
  // Adding at index 5 to a page of 2 appends blanks 2, 3 and 4, and then r.
  while (GetCount() < index) {
    rows_.emplace_back();
    rb::YieldToScheduler();
  }
  rows_.push_back(std::move(r));
}

StrRowData* StrPageData::GetRow(int32_t i) const {
  checkIndex(i);
  return rows_[static_cast<size_t>(i)].get();
}

void StrPageData::InsertRow(int32_t index, std::unique_ptr<StrRowData> r) {
  if (index < 0) throw rb::OutOfBoundsException("page row " + std::to_string(index));
  if (index >= GetCount()) {
    rows_.resize(static_cast<size_t>(index) + 1);
    rows_[static_cast<size_t>(index)] = std::move(r);
    return;
  }
  rows_.insert(rows_.begin() + index, std::move(r));
}

std::unique_ptr<StrRowData> StrPageData::TakeRow(int32_t i) {
  checkIndex(i);
  // The moved-from pointer is null, so the slot stays and later rows keep their numbers.
  return std::move(rows_[static_cast<size_t>(i)]);
}

void StrPageData::Cleanup() {
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
    if (*it) (*it)->Cleanup();
    it->reset();
    rb::YieldToScheduler();
  }
  rows_.clear();
}

void StrPageData::FreeLastRows(int32_t count) {
  // Both clamps keep the unsigned subtraction from wrapping: of 10 rows, a count of 3 leaves 7, 12
  // leaves none and -1 leaves all 10.
  rows_.resize(rows_.size() - std::min(rows_.size(), static_cast<size_t>(std::max(count, 0))));
}
