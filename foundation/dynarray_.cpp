#include "foundation/dynarray_.h"

#include <cstdint>

#include "framework/scheduler.h"

namespace DynArray_ {
namespace {

// (a + b) / 2 with the fraction dropped, without overflow.
int midpoint(int a, int b) { return static_cast<int>((static_cast<int64_t>(a) + b) / 2); }

}  // namespace

void DynArray_Sort(int first, int last, DynArrayInterface& items) {
  if (static_cast<int64_t>(last) - first < 10)
    DynArray_BubbleSort(first, last, items);
  else
    DynArray_QuickSort(first, last, items);
}

void DynArray_BubbleSort(int first, int last, DynArrayInterface& items) {
  for (int hi = last; first < hi; --hi) {
    for (int i = first; i < hi; ++i) {
      if (items.Compare(i, i + 1) > 0) items.Swap(i, i + 1);
      rb::YieldToScheduler();
    }
    rb::YieldToScheduler();
  }
}

void DynArray_QuickSort(int first, int last, DynArrayInterface& items) {
  int lo = first;
  while (lo < last) {
    const int split = classification(lo, last, items);
    DynArray_QuickSort(lo, split, items);
    lo = split + 1;
    rb::YieldToScheduler();
  }
}

int classification(int first, int last, DynArrayInterface& items) {
  int m = midpoint(first, last);  // the pivot's place; it follows the pivot
  int i = first - 1;
  int j = last + 1;
  for (;;) {
    ++i;
    while (i < m && items.Compare(i, m) <= 0) {
      ++i;
      rb::YieldToScheduler();
    }
    --j;
    while (j > m && items.Compare(j, m) >= 0) {
      --j;
      rb::YieldToScheduler();
    }
    if (i >= j) break;
    items.Swap(i, j);
    rb::YieldToScheduler();
    // When the pivot itself moved, follow it and let the next scan on that
    // side start at the pivot, where it stops at once.
    if (i == m) {
      m = j;
      ++j;
    } else if (j == m) {
      m = i;
      --i;
    }
  }
  return m == last ? last - 1 : m;
}

bool DynArray_Find(const rb::Variant& value, int first, int last, DynArrayInterface& items, int& index) {
  if (first > last) {
    index = first;
    return false;
  }
  int lo = first;
  int hi = last;
  while (lo < hi) {
    const int mid = midpoint(lo, hi);
    const int c = items.CompareWith(value, mid);
    if (c > 0)
      lo = mid + 1;
    else if (c < 0)
      hi = mid - 1;
    else
      hi = mid;  // go on to the left for the lowest equal place
    rb::YieldToScheduler();
  }
  const int c = items.CompareWith(value, lo);
  index = c > 0 ? lo + 1 : lo;
  return c == 0;
}

}  // namespace DynArray_
