/*
 * Sorts a list of place numbers instead of the items themselves. The constructors fill the list
 * through build, which hands this object to DynArray_Sort; the sort calls back Compare, which
 * looks at the collection, and Swap, which moves only numbers. Find searches the same list through
 * CompareWith.
 */
#include "foundation/dynarrayindex.h"

#include <string>

#include "foundation/dynarray_.h"
#include "framework/exceptions.h"
#include "framework/scheduler.h"

DynArrayIndex::DynArrayIndex(int first, int last, DynArrayInterface& items) : mArrayFunc(&items) { build(first, last); }

// mArrayFunc reads mOwned, not the moved-from parameter, and relies on mOwned being declared
// first.
DynArrayIndex::DynArrayIndex(int first, int last, std::shared_ptr<DynArrayInterface> items)
    : mOwned(std::move(items)), mArrayFunc(mOwned.get()) {
  build(first, last);
}

void DynArrayIndex::build(int first, int last) {
  // Computed in 64 bits so that extreme bounds cannot overflow. Places 5 to 7 give a count of 3
  // and the starting list 5, 6, 7.
  const int64_t count = static_cast<int64_t>(last) - first + 1;
  if (count <= 0) return;
  mIdxArray.resize(static_cast<size_t>(count));
  for (int64_t k = 0; k < count; ++k) {
    mIdxArray[static_cast<size_t>(k)] = static_cast<int32_t>(first + k);
    rb::YieldToScheduler();
  }
  if (count > 1 && !mArrayFunc) throw rb::NilObjectException("DynArrayIndex: no collection");
  DynArray_::DynArray_Sort(0, static_cast<int>(count - 1), *this);
}

int DynArrayIndex::Compare(int i, int j) { return mArrayFunc->Compare(mIdxArray[i], mIdxArray[j]); }

void DynArrayIndex::Swap(int i, int j) { std::swap(mIdxArray[i], mIdxArray[j]); }

void DynArrayIndex::Copy(int i, int j) { mIdxArray[j] = mIdxArray[i]; }

void DynArrayIndex::Save(int i) { mTemp = mIdxArray[i]; }

void DynArrayIndex::Restore(int i) { mIdxArray[i] = mTemp; }

int DynArrayIndex::CompareWith(const rb::Variant& value, int j) {
  if (!mArrayFunc) throw rb::NilObjectException("DynArrayIndex: no collection");
  return mArrayFunc->CompareWith(value, mIdxArray[j]);
}

int DynArrayIndex::Get(int i) const {
  if (i < 0 || i >= GetCount()) throw rb::OutOfBoundsException("DynArrayIndex::Get: position " + std::to_string(i));
  return mIdxArray[static_cast<size_t>(i)];
}

bool DynArrayIndex::Find(const rb::Variant& value, int& i) {
  // An empty index passes -1 as the last position, which gives False with i at 0.
  return DynArray_::DynArray_Find(value, 0, GetCount() - 1, *this, i);
}
