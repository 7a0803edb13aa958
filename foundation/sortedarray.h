// SortedArray: in-place ascending sort of an array of ISortItem elements. It
// is the generic sort (DynArray_) run over a view of the array, so the choice
// of algorithm, the passes, the pivot and the partition are the same: bubble
// sort for up to ten elements (keeps the order of equal elements), quicksort
// from eleven (may not). Only the comparison is asked of an element, and
// exchanges swap the array's references. Works on any std::vector of raw or
// smart pointers to a class that implements ISortItem.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/dynarray_.h"
#include "framework/exceptions.h"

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

// The array as the generic sort sees it. Compare(i, j) asks element j about
// element i, which turns the element's sign rule into the generic one. The
// sort never keeps, copies or searches elements, so the view refuses that.
template <class P>
class ItemArrayView : public DynArrayInterface {
 public:
  explicit ItemArrayView(std::vector<P>& items) : m_items(items) {}

  int Compare(int i, int j) override {
    const ISortItem* receiver = item(m_items[j]);
    if (!receiver) throw rb::NilObjectException("SortedArray: nil element");
    return receiver->Compare(item(m_items[i]));
  }
  void Swap(int i, int j) override { std::swap(m_items[i], m_items[j]); }
  void Copy(int, int) override { throw rb::RuntimeException(); }
  void Save(int) override { throw rb::RuntimeException(); }
  void Restore(int) override { throw rb::RuntimeException(); }
  int CompareWith(const rb::Variant&, int) override { throw rb::RuntimeException(); }

 private:
  std::vector<P>& m_items;
};

}  // namespace detail

template <class P>
void Array_BubbleSort(std::vector<P>& items, int first, int last) {
  detail::ItemArrayView<P> view(items);
  DynArray_::DynArray_BubbleSort(first, last, view);
}

template <class P>
int classification(std::vector<P>& items, int first, int last) {
  detail::ItemArrayView<P> view(items);
  return DynArray_::classification(first, last, view);
}

template <class P>
void Array_QuickSort(std::vector<P>& items, int first, int last) {
  detail::ItemArrayView<P> view(items);
  DynArray_::DynArray_QuickSort(first, last, view);
}

template <class P>
void Array_Sort(std::vector<P>& items) {
  detail::ItemArrayView<P> view(items);
  DynArray_::DynArray_Sort(0, static_cast<int>(items.size()) - 1, view);
}

}  // namespace SortedArray
