// DynArray_: in-place ascending sort and binary search of any
// DynArrayInterface over places first..last.
//
// DynArray_Sort bubble-sorts ranges of up to ten places (stable, n(n-1)/2
// comparisons, no early stop) and quicksorts longer ones with the middle
// place as pivot (not stable). Every step yields to the cooperative
// scheduler. An exception from the collection leaves the sort at once.
#pragma once

#include "foundation/dynarrayinterface.h"

namespace DynArray_ {

void DynArray_Sort(int first, int last, DynArrayInterface& items);
void DynArray_BubbleSort(int first, int last, DynArrayInterface& items);
// Sub-ranges are quicksorted down to single places.
void DynArray_QuickSort(int first, int last, DynArrayInterface& items);
// The partition step of the quicksort: leaves the pivot at the split place
// with no greater item before it and no smaller item after it; returns the
// split place, or last - 1 when the pivot ends at last.
int classification(int first, int last, DynArrayInterface& items);
// Binary search of value in the sorted range first..last. True when an item
// equals value, index then the lowest such place; False otherwise, index the
// place before which value would go (first..last + 1). An empty range gives
// False and first without asking the collection anything.
bool DynArray_Find(const rb::Variant& value, int first, int last, DynArrayInterface& items, int& index);

}  // namespace DynArray_
