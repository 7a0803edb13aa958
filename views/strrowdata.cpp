/*
 * Stores a row's items and their texts in two flat arrays, which lie either in separate malloc
 * buffers or in the same block as the row itself. AddData appends to both arrays and calls
 * ownBuffers when they are full or still part of the block. Packed makes the one-block form from a
 * finished row. The flag packed_ tells the destructor and ownBuffers which form they have, so it
 * must change together with the two pointers.
 */
#include "views/strrowdata.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/enzyme.h"
#include "framework/exceptions.h"

void* StrRowData::operator new(std::size_t size) { return ::operator new(size); }

// A packed block is larger than sizeof(StrRowData), so the row is released through the unsized
// form, which claims no size.
void StrRowData::operator delete(void* p) { ::operator delete(p); }

StrRowData::~StrRowData() {
  // In a packed row both pointers point inside the row's own block, which operator delete releases
  // whole; passing them to free would be invalid.
  if (!packed_) {
    std::free(items_);
    std::free(texts_);
  }
}

std::unique_ptr<StrRowData> StrRowData::Packed(const StrRowData& row) {
  // The row's block: the row, then its items (8-byte aligned after the
  // row), then its texts.
  static_assert(sizeof(StrRowData) % alignof(Item) == 0);
  // With three 16-byte items, the texts start 48 bytes after the row.
  const std::size_t itemBytes = row.count_ * sizeof(Item);
  void* block = ::operator new(sizeof(StrRowData) + itemBytes + row.textSize_);
  std::unique_ptr<StrRowData> packed(::new (block) StrRowData());
  char* tail = static_cast<char*>(block) + sizeof(StrRowData);
  packed->items_ = reinterpret_cast<Item*>(tail);
  packed->texts_ = tail + itemBytes;
  // Items can be copied byte for byte because textEnd is an offset into the texts, not a pointer.
  // Enzyme pointers are shared with the source row, not owned.
  if (row.count_ > 0) std::memcpy(packed->items_, row.items_, itemBytes);
  if (row.textSize_ > 0) std::memcpy(packed->texts_, row.texts_, row.textSize_);
  packed->count_ = packed->itemCapacity_ = row.count_;
  packed->textSize_ = packed->textCapacity_ = row.textSize_;
  packed->distance_ = row.distance_;
  packed->right_ = row.right_;
  packed->packed_ = true;
  return packed;
}

const StrRowData::Item& StrRowData::at(int32_t i) const {
  if (i < 0 || i >= GetCount()) throw rb::OutOfBoundsException("row item " + std::to_string(i));
  return items_[i];
}

void StrRowData::ownBuffers(uint32_t items, uint32_t textBytes) {
  // Grows by half, from a minimum of 4, unless more is needed: 4 becomes 6, then 9, but a capacity
  // of 8 asked for 20 becomes 20.
  const auto grown = [](uint32_t capacity, uint32_t needed) {
    return std::max<uint32_t>(needed, capacity < 4 ? 4 : capacity + capacity / 2);
  };
  if (packed_) {
    // At least one element is requested because malloc(0) may return null, which would look like a
    // failure below.
    auto* ownItems = static_cast<Item*>(std::malloc(std::max<uint32_t>(items, 1) * sizeof(Item)));
    auto* ownTexts = static_cast<char*>(std::malloc(std::max<uint32_t>(textBytes, 1)));
    // Nothing in the row has changed yet, so a failed allocation leaves it packed and intact.
    if (ownItems == nullptr || ownTexts == nullptr) {
      std::free(ownItems);
      std::free(ownTexts);
      throw std::bad_alloc();
    }
    if (count_ > 0) std::memcpy(ownItems, items_, count_ * sizeof(Item));
    if (textSize_ > 0) std::memcpy(ownTexts, texts_, textSize_);
    // The old arrays are not freed: they belong to the row's block and stay there unused until the
    // row is deleted.
    items_ = ownItems;
    texts_ = ownTexts;
    itemCapacity_ = std::max<uint32_t>(items, 1);
    textCapacity_ = std::max<uint32_t>(textBytes, 1);
    packed_ = false;
    return;
  }
  if (items > itemCapacity_) {
    const uint32_t capacity = grown(itemCapacity_, items);
    void* more = std::realloc(items_, capacity * sizeof(Item));
    // The result is held in a separate pointer because a failed realloc leaves the old buffer
    // valid and still owned by items_.
    if (more == nullptr) throw std::bad_alloc();
    items_ = static_cast<Item*>(more);
    itemCapacity_ = capacity;
  }
  if (textBytes > textCapacity_) {
    const uint32_t capacity = grown(textCapacity_, textBytes);
    void* more = std::realloc(texts_, capacity);
    if (more == nullptr) throw std::bad_alloc();
    texts_ = static_cast<char*>(more);
    textCapacity_ = capacity;
  }
}

void StrRowData::AddData(const StringData& item) {
  const Enzyme* info = item.GetInfo();
  const std::string& text = item.GetText();
  // A label adds no bytes to the buffer, yet its name's length still counts towards the right edge
  // below.
  const auto textBytes = static_cast<uint32_t>(info == nullptr ? text.size() : 0);
  if (packed_ || count_ + 1 > itemCapacity_ || textSize_ + textBytes > textCapacity_) {
    ownBuffers(count_ + 1, textSize_ + textBytes);
  }
  if (textBytes > 0) std::memcpy(texts_ + textSize_, text.data(), textBytes);
  textSize_ += textBytes;
  // The end offset is stored after textSize_ has grown. Adding "ACG", a label and "12" gives ends
  // 3, 3 and 5, so each text starts where the previous item ends.
  items_[count_++] = {item.PackedWord(), textSize_, info};
  // The sum is made in 64 bits and capped at INT32_MAX before it is narrowed.
  const int64_t right = static_cast<int64_t>(item.GetX()) + static_cast<int64_t>(text.size());
  right_ = static_cast<int32_t>(std::max<int64_t>(right_, std::min<int64_t>(right, INT32_MAX)));
}

std::string_view StrRowData::GetText(int32_t i) const {
  const Item& item = at(i);
  if (item.info != nullptr) return item.info->GetNameWithCC();
  const uint32_t begin = i == 0 ? 0 : items_[i - 1].textEnd;
  return std::string_view(texts_ + begin, item.textEnd - begin);
}

StringData StrRowData::GetData(int32_t i) const {
  const Item& item = at(i);
  // A label is returned with an empty string of its own, since StringData asks the enzyme for the
  // name.
  return StringData(item.xLoc, item.info, item.info != nullptr ? std::string() : std::string(GetText(i)));
}

int32_t StrRowData::FindDataIndex(int32_t start, int32_t mask) const {
  if (start < 0) throw rb::OutOfBoundsException("row item " + std::to_string(start));
  for (int32_t i = start; i < GetCount(); ++i) {
    if ((GetFlags(i) & mask) != 0) return i;
  }
  return -1;
}

void StrRowData::Cleanup() {
  // Only the counts are reset; packed_ and the capacities stay, so a packed row still gets
  // separate buffers at its next AddData.
  count_ = 0;
  textSize_ = 0;
  right_ = 0;
}
