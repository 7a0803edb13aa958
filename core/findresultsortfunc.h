// The orders of search results: each class lets the generic sort reorder the
// results of one FindResultArray in place (its places are the indexes of
// `data`; Swap exchanges two result references).
//
// FindResult_SortFunc holds the array and the interface's exchanges; each
// subclass gives one order through CompareLocal and CompareWithLocal. Names
// compare ignoring letter case; ties fall to the enzyme id where an order
// says so.
#pragma once

#include <cstdint>

#include "core/findresult.h"
#include "foundation/dynarrayinterface.h"

class FindResultArray;

class FindResult_SortFunc : public DynArrayInterface {
 public:
  explicit FindResult_SortFunc(FindResultArray& array) : mArray(array) {}

  int Compare(int i, int j) override { return CompareLocal(i, j); }
  void Swap(int i, int j) override;
  void Copy(int i, int j) override;
  void Save(int i) override;
  void Restore(int i) override;
  int CompareWith(const rb::Variant& value, int j) override { return CompareWithLocal(value, j); }

 protected:
  virtual int32_t CompareLocal(int32_t, int32_t) { return 0; }
  virtual int32_t CompareWithLocal(const rb::Variant&, int32_t) { return 0; }

  const FindResult& at(int32_t i) const;
  // Results without cuts after all others: a decision, or 0 when neither or
  // both have none.
  int32_t zeroLast(int32_t i, int32_t j) const;
  // Name ignoring case, then id.
  int32_t nameThenId(int32_t i, int32_t j) const;

  FindResultArray& mArray;
  FindResultPtr mTemp;
};

// Enzyme id only (the merge's order).
class FindResult_IdSortFunc : public FindResult_SortFunc {
 public:
  using FindResult_SortFunc::FindResult_SortFunc;

 protected:
  int32_t CompareWithLocal(const rb::Variant& value, int32_t j) override;
  int32_t CompareLocal(int32_t i, int32_t j) override;
};

// Enzyme name, then id; with hideZero the results without cuts last.
class FindResult_NameSortFunc : public FindResult_SortFunc {
 public:
  FindResult_NameSortFunc(FindResultArray& array, bool hideZero) : FindResult_SortFunc(array), hideZero(hideZero) {}

 protected:
  int32_t CompareWithLocal(const rb::Variant& value, int32_t j) override;
  int32_t CompareLocal(int32_t i, int32_t j) override;

 private:
  bool hideZero;
};

// Cut number (fewest first), then name, then id; with hideZero the results
// without cuts last.
class FindResult_CountSortFunc : public FindResult_SortFunc {
 public:
  FindResult_CountSortFunc(FindResultArray& array, bool hideZero) : FindResult_SortFunc(array), hideZero(hideZero) {}

 protected:
  int32_t CompareWithLocal(const rb::Variant& value, int32_t j) override;
  int32_t CompareLocal(int32_t i, int32_t j) override;

 private:
  bool hideZero;
};

// Map order: cut number with none last, then mean cut position (means less
// than one base apart are equal), then id.
class FindResult_ScoreSortFunc : public FindResult_SortFunc {
 public:
  using FindResult_SortFunc::FindResult_SortFunc;

 protected:
  int32_t CompareWithLocal(const rb::Variant& value, int32_t j) override;
  int32_t CompareLocal(int32_t i, int32_t j) override;
};

// Per-cut order: first cut position, then the shorter display name, then
// display names in descending order.
class FindResult_PosSortFunc : public FindResult_SortFunc {
 public:
  using FindResult_SortFunc::FindResult_SortFunc;

 protected:
  int32_t CompareWithLocal(const rb::Variant& value, int32_t j) override;
  int32_t CompareLocal(int32_t i, int32_t j) override;
};
