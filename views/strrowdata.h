// StrRowData: one row of the sequence view's page, its items in the order
// they were added.
//
// A genome's page holds millions of labels, so a row keeps its items packed:
// per item the packed word (column and flags), its enzyme and where its text
// ends in the row's text buffer; a label takes no text, its enzyme's display
// name stands for it. GetData hands out an item as a StringData; the
// per-item readers read the packed form in place.
//
// A row being built grows its items and texts in buffers of its own. A
// finished row is copied by Packed into a single block holding the row, its
// items and its texts, so a page of a million rows costs a million
// allocations, not several million, and nothing is left half-used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "views/stringdata.h"

class StrRowData {
 public:
  StrRowData() = default;
  ~StrRowData();
  StrRowData(const StrRowData&) = delete;
  StrRowData& operator=(const StrRowData&) = delete;

  // Rows are made with new (or make_unique) and by Packed, and deleted
  // alike.
  static void* operator new(std::size_t size);
  static void operator delete(void* p);

  // A finished copy of row in one block; it can still grow (its items then
  // move to buffers of its own).
  static std::unique_ptr<StrRowData> Packed(const StrRowData& row);

  // Appends item and raises the right edge to its column plus the byte
  // length of its text.
  void AddData(const StringData& item);
  // Item i; i outside 0 .. GetCount() - 1 raises rb::OutOfBoundsException.
  StringData GetData(int32_t i) const;
  int32_t GetCount() const { return static_cast<int32_t>(count_); }
  // The largest right edge of the items added since the last Cleanup,
  // never below 0.
  int32_t GetRight() const { return right_; }
  // A label row's place over its sequence row (1 nearest); 0 otherwise.
  void SetDistance(int32_t d) { distance_ = d; }
  int32_t GetDistance() const { return distance_; }
  // The first item at or after start whose flags share a bit with mask; -1
  // when none (also for a start past the last item). A negative start
  // raises rb::OutOfBoundsException. A row holds one line's items: the
  // search is short and does not yield.
  int32_t FindDataIndex(int32_t start, int32_t mask) const;
  // Drops every item; the right edge goes back to 0, the distance stays. A
  // row being built keeps its buffers for the next items.
  void Cleanup();

  // Item i read in place (same limit as GetData).
  int32_t GetX(int32_t i) const { return static_cast<int16_t>(at(i).xLoc & 0xFFFF); }
  int32_t GetFlags(int32_t i) const { return at(i).xLoc / 65536; }
  const Enzyme* GetInfo(int32_t i) const { return at(i).info; }
  std::string_view GetText(int32_t i) const;

 private:
  struct Item {
    int32_t xLoc;
    uint32_t textEnd;  // the item's text ends here in texts_ and begins where the previous one ends
    const Enzyme* info;
  };
  const Item& at(int32_t i) const;
  // Moves a packed row's items and texts into buffers of its own, with room
  // for at least the given numbers.
  void ownBuffers(uint32_t items, uint32_t textBytes);

  Item* items_ = nullptr;
  char* texts_ = nullptr;
  uint32_t count_ = 0;
  uint32_t itemCapacity_ = 0;
  uint32_t textSize_ = 0;
  uint32_t textCapacity_ = 0;
  int32_t distance_ = 0;
  int32_t right_ = 0;
  bool packed_ = false;  // items_ and texts_ lie in the row's own block
};
