/*
 * Compares and moves the entries of a FindResultArray for the generic sort, which works by index.
 * Comparisons go through at() and return a negative, zero or positive number for before, equal or
 * after. Where an order has several criteria, the next is consulted only while the earlier ones
 * return 0. Swap moves references, while Copy and Save clone the result, so Restore depends on an
 * earlier Save.
 */
#include "core/findresultsortfunc.h"

#include <utility>

#include "core/findresultarray.h"
#include "framework/rbstring.h"

namespace {

// Signs only: differences of 32-bit values taken in 64 bits cannot overflow.
int32_t sign(int64_t d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

}  // namespace

// A negative index becomes a huge size_t, so the vector's at() throws instead of reading outside
// the array.
const FindResult& FindResult_SortFunc::at(int32_t i) const { return *mArray.data.at(static_cast<size_t>(i)); }

void FindResult_SortFunc::Swap(int i, int j) {
  std::swap(mArray.data.at(static_cast<size_t>(i)), mArray.data.at(static_cast<size_t>(j)));
}

void FindResult_SortFunc::Copy(int i, int j) { mArray.data.at(static_cast<size_t>(j)) = at(i).Clone(); }

void FindResult_SortFunc::Save(int i) { mTemp = at(i).Clone(); }

// Puts the saved object itself in place, not a clone, so mTemp shares it until the next Save.
void FindResult_SortFunc::Restore(int i) { mArray.data.at(static_cast<size_t>(i)) = mTemp; }

int32_t FindResult_SortFunc::zeroLast(int32_t i, int32_t j) const {
  // Scores 0 and 3 give 3, putting i after j; 3 and 0 give -3. Two zeros give 0 and leave the tie
  // to the caller.
  if (at(i).score == 0) return at(j).score;
  if (at(j).score == 0) return -at(i).score;
  return 0;
}

int32_t FindResult_SortFunc::nameThenId(int32_t i, int32_t j) const {
  const int c = rb::CompareText(at(i).info->GetNameOnly(), at(j).info->GetNameOnly());
  if (c != 0) return c < 0 ? -1 : 1;
  return sign(static_cast<int64_t>(at(i).info->id) - at(j).info->id);
}

int32_t FindResult_IdSortFunc::CompareWithLocal(const rb::Variant& value, int32_t j) {
  return sign(static_cast<int64_t>(value.IntegerValue()) - at(j).info->id);
}

int32_t FindResult_IdSortFunc::CompareLocal(int32_t i, int32_t j) {
  return sign(static_cast<int64_t>(at(i).info->id) - at(j).info->id);
}

int32_t FindResult_NameSortFunc::CompareWithLocal(const rb::Variant& value, int32_t j) {
  const int c = rb::CompareText(value.StringValue(), at(j).info->GetNameOnly());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t FindResult_NameSortFunc::CompareLocal(int32_t i, int32_t j) {
  if (hideZero) {
    const int32_t z = zeroLast(i, j);
    if (z != 0) return z;
  }
  return nameThenId(i, j);
}

int32_t FindResult_CountSortFunc::CompareWithLocal(const rb::Variant& value, int32_t j) {
  return sign(static_cast<int64_t>(value.IntegerValue()) - at(j).score);
}

int32_t FindResult_CountSortFunc::CompareLocal(int32_t i, int32_t j) {
  int32_t d = sign(static_cast<int64_t>(at(i).score) - at(j).score);
  if (hideZero) {
    const int32_t z = zeroLast(i, j);
    // The zero rule overrides the plain difference: scores 0 and 2 give d = -1, then z = 2 puts
    // the result without cuts last.
    if (z != 0) d = z;
  }
  return d != 0 ? d : nameThenId(i, j);
}

int32_t FindResult_ScoreSortFunc::CompareWithLocal(const rb::Variant& value, int32_t j) {
  return sign(static_cast<int64_t>(value.IntegerValue()) - at(j).score);
}

int32_t FindResult_ScoreSortFunc::CompareLocal(int32_t i, int32_t j) {
  int32_t d = zeroLast(i, j);
  if (d == 0) d = sign(static_cast<int64_t>(at(i).score) - at(j).score);
  // Means closer than one base apart count as equal: the difference with its
  // fraction dropped (64 bits: a genome's means differ by more than 32 bits
  // can hold only in theory, but the conversion must not overflow).
  if (d == 0) d = sign(rb::ToInt64(at(i).aveLength - at(j).aveLength));
  if (d == 0) d = sign(static_cast<int64_t>(at(i).info->id) - at(j).info->id);
  return d;
}

int32_t FindResult_PosSortFunc::CompareWithLocal(const rb::Variant& value, int32_t j) {
  return sign(static_cast<int64_t>(value.IntegerValue()) - at(j).GetPos(0));
}

int32_t FindResult_PosSortFunc::CompareLocal(int32_t i, int32_t j) {
  int32_t d = sign(static_cast<int64_t>(at(i).GetPos(0)) - at(j).GetPos(0));
  // Results cutting at the same place fall to the length of their display names, shorter first.
  if (d == 0) d = sign(static_cast<int64_t>(at(i).info->GetLengthWithCC()) - at(j).info->GetLengthWithCC());
  if (d == 0) {
    const int c = rb::CompareText(at(i).info->GetNameWithCC(), at(j).info->GetNameWithCC());
    // The sign is reversed here, so of two equally long names the later in the alphabet comes
    // first.
    d = c > 0 ? -1 : (c < 0 ? 1 : 0);
  }
  return d;
}
