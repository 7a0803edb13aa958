/*
 * Lets a generic sorter reorder and search the catalogue's entries by key, with one saved entry as
 * scratch space.
 */
#include "core/enzymearray_keysort.h"

#include "core/enzymearray.h"
#include "framework/variant.h"

int EnzymeArray_KeySort::Compare(int i, int j) { return data.GetData(i)->key - data.GetData(j)->key; }

void EnzymeArray_KeySort::Swap(int i, int j) {
  // Both pointers are copied first, because GetData returns a reference into the slot that SetData
  // overwrites.
  EnzymePtr first = data.GetData(i);
  EnzymePtr second = data.GetData(j);
  data.SetData(i, std::move(second));
  data.SetData(j, std::move(first));
}

void EnzymeArray_KeySort::Copy(int i, int j) { data.SetData(j, data.GetData(i)); }

void EnzymeArray_KeySort::Save(int i) { temp = data.GetData(i); }

void EnzymeArray_KeySort::Restore(int i) { data.SetData(i, temp); }

int EnzymeArray_KeySort::CompareWith(const rb::Variant& value, int j) {
  return value.IntegerValue() - data.GetData(j)->key;
}
