// DynArrayIndex: a sorted index over the places first..last of a
// DynArrayInterface collection. It lists the places in the collection's own
// order without moving any item, answers Get by sorted position and Find by
// value. It is itself a DynArrayInterface over its positions, which is how it
// sorts and searches itself with DynArray_.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/dynarrayinterface.h"

class DynArrayIndex : public DynArrayInterface {
 public:
  // Indexes places first..last of items, which the caller keeps alive for
  // the index's lifetime.
  DynArrayIndex(int first, int last, DynArrayInterface& items);
  // The same, the index holding the collection.
  DynArrayIndex(int first, int last, std::shared_ptr<DynArrayInterface> items);

  // The interface over the index's positions (used by its own sort and search).
  int Compare(int i, int j) override;
  void Swap(int i, int j) override;
  void Copy(int i, int j) override;
  void Save(int i) override;
  void Restore(int i) override;
  int CompareWith(const rb::Variant& value, int j) override;

  // The collection place at sorted position i (0..GetCount()-1);
  // rb::OutOfBoundsException outside.
  int Get(int i) const;
  int GetCount() const { return static_cast<int>(mIdxArray.size()); }
  // True when an item equals value, i then the lowest sorted position holding
  // one; False otherwise, i the position before which value would go.
  bool Find(const rb::Variant& value, int& i);

 private:
  void build(int first, int last);

  std::vector<int32_t> mIdxArray;
  std::shared_ptr<DynArrayInterface> mOwned;
  DynArrayInterface* mArrayFunc;
  int32_t mTemp = 0;
};
