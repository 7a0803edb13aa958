#include "views/strrowdata.h"

#include <algorithm>

#include "core/enzyme.h"
#include "framework/exceptions.h"
#include "framework/scheduler.h"

const StrRowData::Item& StrRowData::at(int32_t i) const {
  if (i < 0 || i >= GetCount()) throw rb::OutOfBoundsException("row item " + std::to_string(i));
  return items_[static_cast<size_t>(i)];
}

void StrRowData::AddData(const StringData& item) {
  const Enzyme* info = item.GetInfo();
  if (info == nullptr) texts_ += item.GetText();
  const int64_t right = static_cast<int64_t>(item.GetX()) + static_cast<int64_t>(item.GetText().size());
  right_ = static_cast<int32_t>(std::max<int64_t>(right_, std::min<int64_t>(right, INT32_MAX)));
  items_.push_back({item.PackedWord(), static_cast<uint32_t>(texts_.size()), info});
}

std::string_view StrRowData::GetText(int32_t i) const {
  const Item& item = at(i);
  if (item.info != nullptr) return item.info->GetNameWithCC();
  const uint32_t begin = i == 0 ? 0 : items_[static_cast<size_t>(i) - 1].textEnd;
  return std::string_view(texts_).substr(begin, item.textEnd - begin);
}

StringData StrRowData::GetData(int32_t i) const {
  const Item& item = at(i);
  return StringData(item.xLoc, item.info, item.info != nullptr ? std::string() : std::string(GetText(i)));
}

int32_t StrRowData::FindDataIndex(int32_t start, int32_t mask) const {
  if (start < 0) throw rb::OutOfBoundsException("row item " + std::to_string(start));
  for (int32_t i = start; i < GetCount(); ++i) {
    if ((GetFlags(i) & mask) != 0) return i;
    rb::YieldToScheduler();
  }
  return -1;
}

void StrRowData::Cleanup() {
  items_.clear();
  items_.shrink_to_fit();
  texts_.clear();
  texts_.shrink_to_fit();
  right_ = 0;
}
