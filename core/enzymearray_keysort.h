// The catalogue seen as a sortable collection ordered by key codon number:
// what the catalogue's key index sorts and searches through.
#pragma once

#include "core/enzyme.h"
#include "foundation/dynarrayinterface.h"

class EnzymeArray;

class EnzymeArray_KeySort : public DynArrayInterface {
 public:
  explicit EnzymeArray_KeySort(EnzymeArray& data) : data(data) {}

  // key(i) - key(j).
  int Compare(int i, int j) override;
  // Exchanging, copying and restoring go through EnzymeArray::SetData and so
  // drop the catalogue's key index.
  void Swap(int i, int j) override;
  void Copy(int i, int j) override;
  void Save(int i) override;
  void Restore(int i) override;
  // A codon number minus key(j).
  int CompareWith(const rb::Variant& value, int j) override;

 private:
  EnzymeArray& data;
  EnzymePtr temp;
};
