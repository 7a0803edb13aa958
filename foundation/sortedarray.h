// SortedArray: in-place ascending sort of an array of ISortItem elements,
// with the same choice of algorithm, passes, pivot and partition as the
// generic sort (DynArray_): bubble sort for up to ten elements (keeps the
// order of equal elements), quicksort from eleven (may not). Only the
// comparison is asked of an element, and exchanges swap the array's
// references. Works on any std::vector of raw or smart pointers to a class
// that implements ISortItem.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/exceptions.h"
#include "framework/scheduler.h"

class ISortItem {
 public:
  virtual ~ISortItem() = default;
  // The order of other against this element: positive when other sorts after
  // this one, negative when before, zero when equal. (The opposite reading of
  // DynArrayInterface::Compare(i, j).) other may be nullptr.
  virtual int Compare(const ISortItem* other) const = 0;
};

namespace SortedArray {
namespace detail {

template <class P>
const ISortItem* item(const P& p) {
  if constexpr (std::is_pointer_v<P>)
    return p;
  else
    return p.get();
}

// receiver.Compare(other); a nil receiver raises rb::NilObjectException.
template <class P>
int ask(const P& receiver, const P& other) {
  const ISortItem* r = item(receiver);
  if (!r) throw rb::NilObjectException("SortedArray: nil element");
  return r->Compare(item(other));
}

}  // namespace detail

template <class P>
void Array_BubbleSort(std::vector<P>& items, int first, int last) {
  for (int hi = last; first < hi; --hi) {
    for (int k = first; k < hi; ++k) {
      if (detail::ask(items[k + 1], items[k]) > 0) std::swap(items[k], items[k + 1]);
      rb::YieldToScheduler();
    }
    rb::YieldToScheduler();
  }
}

template <class P>
int classification(std::vector<P>& items, int first, int last) {
  int m = static_cast<int>((static_cast<int64_t>(first) + last) / 2);  // the pivot follows its element
  int i = first - 1;
  int j = last + 1;
  for (;;) {
    ++i;
    while (i < m && detail::ask(items[m], items[i]) <= 0) {
      ++i;
      rb::YieldToScheduler();
    }
    --j;
    while (j > m && detail::ask(items[m], items[j]) >= 0) {
      --j;
      rb::YieldToScheduler();
    }
    if (i >= j) break;
    std::swap(items[i], items[j]);
    rb::YieldToScheduler();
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

template <class P>
void Array_QuickSort(std::vector<P>& items, int first, int last) {
  int lo = first;
  while (lo < last) {
    const int split = classification(items, lo, last);
    Array_QuickSort(items, lo, split);
    lo = split + 1;
    rb::YieldToScheduler();
  }
}

template <class P>
void Array_Sort(std::vector<P>& items) {
  const int upper = static_cast<int>(items.size()) - 1;
  if (upper < 10)
    Array_BubbleSort(items, 0, upper);
  else
    Array_QuickSort(items, 0, upper);
}

}  // namespace SortedArray
