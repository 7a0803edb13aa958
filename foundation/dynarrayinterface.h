// DynArrayInterface: a collection whose items are addressed by integer
// places, as the generic sort and search (DynArray_) see it. The algorithms
// never see an item: they only ask the collection to compare two places, to
// exchange two places, or to compare an outside value with one place.
#pragma once

#include "framework/variant.h"

class DynArrayInterface {
 public:
  virtual ~DynArrayInterface() = default;

  // The order of item i against item j: negative when i sorts before j, zero
  // when equal, positive when after. Only the sign counts.
  virtual int Compare(int i, int j) = 0;
  // Exchanges the items at places i and j.
  virtual void Swap(int i, int j) = 0;
  // Puts the item at place i (or a copy of it) into place j.
  virtual void Copy(int i, int j) = 0;
  // Keeps the item at place i in the collection's one temporary slot.
  virtual void Save(int i) = 0;
  // Puts the kept item into place i.
  virtual void Restore(int i) = 0;
  // The order of an outside value against item j, signed as Compare.
  virtual int CompareWith(const rb::Variant& value, int j) = 0;
};
