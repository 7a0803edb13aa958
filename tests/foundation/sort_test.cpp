// The generic sort and search, the sorted index and the item-array sort:
// their split between bubble sort and quicksort, their exact partition and
// the number of calls they make.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "foundation/dynarray_.h"
#include "foundation/dynarrayindex.h"
#include "foundation/sortedarray.h"
#include "foundation/str_sortfunc.h"
#include "framework/exceptions.h"

namespace {

// Integer keys with their original places as tags, counting every call and
// logging the order of the calls.
class CountingArray : public DynArrayInterface {
 public:
  // `keys` is declared before `tags`, so it already holds the moved vector when its size sets the
  // length of `tags`. Swapping the two declarations would break this.
  explicit CountingArray(std::vector<int> k) : keys(std::move(k)), tags(keys.size()) {
    std::iota(tags.begin(), tags.end(), 0);
  }
  // Negative when place i sorts before place j. The keys are small, so the difference cannot
  // overflow, and `at` throws if a sort asks about a place outside the array.
  int Compare(int i, int j) override {
    ++compares;
    log += "c" + std::to_string(i) + "," + std::to_string(j) + ";";
    return keys.at(i) - keys.at(j);
  }
  // Tags travel with their keys, so after a sort tags[k] tells where the item now at place k
  // began. This shows what became of equal keys, which the keys alone cannot.
  void Swap(int i, int j) override {
    ++swaps;
    log += "s" + std::to_string(i) + "," + std::to_string(j) + ";";
    std::swap(keys.at(i), keys.at(j));
    std::swap(tags.at(i), tags.at(j));
  }
  // Neither the sorts nor the partition should need these three, so they move nothing and only
  // count; a test then expects the count to stay 0.
  void Copy(int, int) override { ++unusedCalls; }
  void Save(int) override { ++unusedCalls; }
  void Restore(int) override { ++unusedCalls; }
  // The value sought is the left operand: positive when it is greater than the key at place j.
  int CompareWith(const rb::Variant& value, int j) override {
    ++compareWiths;
    return value.IntegerValue() - keys.at(j);
  }

  std::vector<int> keys;
  std::vector<int> tags;
  int compares = 0;
  int swaps = 0;
  int compareWiths = 0;
  int unusedCalls = 0;
  std::string log;
};

// Keys run from 0 to range - 1, so a small range forces many equal keys. The generator is taken by
// reference and moves on with each call, while the fixed seeds of the tests keep every run alike.
std::vector<int> randomKeys(std::mt19937& random, int count, int range) {
  std::uniform_int_distribution<int> pick(0, range - 1);
  std::vector<int> keys(count);
  for (int& k : keys) k = pick(random);
  return keys;
}

TEST(DynArraySort, RangesOfFewerThanTwoPlacesAskNothing) {
  // Two reversed ranges and two of a single place. An empty log shows that neither Compare nor
  // Swap was called, though the keys are out of order.
  const std::pair<int, int> ranges[] = {{0, -1}, {5, 2}, {3, 3}, {0, 0}};
  for (auto [first, last] : ranges) {
    CountingArray items({4, 3, 2, 1, 0, 9});
    DynArray_::DynArray_Sort(first, last, items);
    EXPECT_TRUE(items.log.empty()) << first << ".." << last;
  }
}

TEST(DynArraySort, TenPlacesAreBubbleSortedElevenQuicksorted) {
  std::mt19937 random(7);
  for (int count : {2, 9, 10, 11, 12, 40}) {
    // Three keys more than are sorted: places 2 to count + 1 are count places, with two left
    // before them and one after, so the choice must rest on the size of the range and not on its
    // last place.
    const auto keys = randomKeys(random, count + 3, 5);
    CountingArray sorted(keys), reference(keys);
    DynArray_::DynArray_Sort(2, count + 1, sorted);
    if (count <= 10)
      DynArray_::DynArray_BubbleSort(2, count + 1, reference);
    else
      DynArray_::DynArray_QuickSort(2, count + 1, reference);
    // The whole sequence of calls is compared, not just the resulting order, since both algorithms
    // would give the same sorted keys.
    EXPECT_EQ(sorted.log, reference.log) << count << " places";
  }
}

TEST(DynArraySort, BubbleSortRunsEveryPassAndKeepsEqualItemsInOrder) {
  CountingArray inOrder({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  DynArray_::DynArray_BubbleSort(0, 9, inOrder);
  EXPECT_EQ(inOrder.compares, 45);  // n(n-1)/2, no early stop
  EXPECT_EQ(inOrder.swaps, 0);

  CountingArray equalKeys({3, 1, 3, 0, 1, 3, 0, 2, 1, 3});
  DynArray_::DynArray_Sort(0, 9, equalKeys);
  EXPECT_EQ(equalKeys.keys, (std::vector<int>{0, 0, 1, 1, 1, 2, 3, 3, 3, 3}));
  // Equal keys keep their first order: the zeros came from places 3 and 6, the ones from 1, 4 and
  // 8, the threes from 0, 2, 5 and 9.
  EXPECT_EQ(equalKeys.tags, (std::vector<int>{3, 6, 1, 4, 8, 7, 0, 2, 5, 9}));
}

TEST(DynArraySort, OrderedOrAllEqualRangesAreNeverSwapped) {
  // 10 is still bubble sorted and 11 already quicksorted, so both algorithms are held to making no
  // swap.
  for (int count : {10, 11, 12, 100, 1000}) {
    std::vector<int> ascending(count), equal(count, 4);
    std::iota(ascending.begin(), ascending.end(), -50);
    for (auto keys : {ascending, equal}) {
      CountingArray items(keys);
      DynArray_::DynArray_Sort(0, count - 1, items);
      EXPECT_EQ(items.swaps, 0) << count;
      EXPECT_EQ(items.unusedCalls, 0);
    }
  }
}

TEST(DynArraySort, PartitionFollowsThePivotAndReturnsLastMinusOneWhenItEndsLast) {
  // The pivot is the 9 at place 2. Places 0 and 1 are smaller, the 4 at place 4 is smaller too and
  // changes places with the pivot, which is why the last comparison is against place 4. The pivot
  // ends there, at the last place, yet 3 is returned.
  CountingArray items({1, 2, 9, 3, 4});
  EXPECT_EQ(DynArray_::classification(0, 4, items), 3);
  EXPECT_EQ(items.keys, (std::vector<int>{1, 2, 4, 3, 9}));
  EXPECT_EQ(items.log, "c0,2;c1,2;c4,2;s2,4;c3,4;");

  // A pivot in the middle: smaller before it, greater after it, its place returned.
  CountingArray middle({7, 1, 5, 9, 2});
  // Only 1 and 2 are below the pivot 5, so the loop below can hold for a split of 2 alone.
  const int split = DynArray_::classification(0, 4, middle);
  EXPECT_EQ(middle.keys[split], 5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(middle.keys[k] < 5, k < split) << k;
}

TEST(DynArraySort, SortsLikeTheStandardSortAtEverySize) {
  std::mt19937 random(11);
  // Every size up to 30, then steps of 37 up to 289. Size 0 gives the range 0..-1, which must be
  // accepted as empty.
  for (int count = 0; count <= 300; count += (count < 30 ? 1 : 37)) {
    // Keys below 3 are nearly all repeated, keys below 1000 mostly distinct.
    for (int range : {3, 1000}) {
      auto keys = randomKeys(random, count, range);
      CountingArray items(keys);
      DynArray_::DynArray_Sort(0, count - 1, items);
      std::sort(keys.begin(), keys.end());
      EXPECT_EQ(items.keys, keys) << count << " places, keys below " << range;
      EXPECT_EQ(items.unusedCalls, 0);
    }
  }
}

// `index` is the place of the lowest equal item when found, otherwise the place where the value
// would have to be inserted to keep the order.
struct FindCase {
  const char* name;
  int value;
  bool found;
  int index;
};

TEST(DynArrayFind, TableOverPlacesThreeToNine) {
  // keys at places 3..9: 10 20 20 20 30 40 50
  const FindCase cases[] = {
      {"below every item", 5, false, 3},      {"above every item", 99, false, 10}, {"lowest of equals", 20, true, 4},
      {"between two items", 25, false, 7},    {"first place", 10, true, 3},        {"last place", 50, true, 9},
      {"just above the last", 51, false, 10},
  };
  for (const auto& c : cases) {
    // The zeros at places 0 to 2 lie outside the range searched. A value of 5 must therefore give
    // 3, the first place of the range, and 99 gives 10, one past its last.
    CountingArray items({0, 0, 0, 10, 20, 20, 20, 30, 40, 50});
    int index = -1;
    EXPECT_EQ(DynArray_::DynArray_Find(rb::Variant(c.value), 3, 9, items, index), c.found) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
  }
}

TEST(DynArrayFind, OnePlaceAsksOnceAndAnEmptyRangeAsksNothing) {
  CountingArray items({5, 6});
  int index = -1;
  // 7 is above the 6 at place 1, so a single question settles the answer: not found, to be
  // inserted at 2.
  EXPECT_FALSE(DynArray_::DynArray_Find(rb::Variant(7), 1, 1, items, index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(items.compareWiths, 1);

  // The count stays at the 1 left by the search before.
  EXPECT_FALSE(DynArray_::DynArray_Find(rb::Variant(7), 1, 0, items, index));
  EXPECT_EQ(items.compareWiths, 1);
}

TEST(DynArrayIndex, ListsStringPositionsByByteValue) {
  // The length is passed because the string ends in a zero byte, which would otherwise be taken
  // for its terminator.
  Str_SortFunc bytes(std::string("\x09\x03\x09\x82\x00", 5));
  DynArrayIndex index(1, 5, bytes);
  ASSERT_EQ(index.GetCount(), 5);
  std::vector<int> listed;
  for (int i = 0; i < index.GetCount(); ++i) listed.push_back(index.Get(i));
  // Positions count from 1. Byte 0 is at 5, byte 3 at 2, the two nines at 1 and 3 in their first
  // order, and 0x82 comes last, so bytes compare as unsigned.
  EXPECT_EQ(listed, (std::vector<int>{5, 2, 1, 3, 4}));

  int at = -1;
  // Find answers with a place in the sorted list, from 0, not with a position in the string: 130
  // is 0x82, listed at 4. A missing 0x80 would go in front of it, also 4, and 200 after all five.
  EXPECT_TRUE(index.Find(rb::Variant(130), at));
  EXPECT_EQ(at, 4);
  EXPECT_FALSE(index.Find(rb::Variant(0x80), at));
  EXPECT_EQ(at, 4);
  EXPECT_FALSE(index.Find(rb::Variant(200), at));
  EXPECT_EQ(at, 5);
  EXPECT_THROW(index.Get(5), rb::OutOfBoundsException);
  EXPECT_THROW(index.Get(-1), rb::OutOfBoundsException);
}

TEST(DynArrayIndex, NeverMovesTheCollection) {
  CountingArray items({0, 0, 0, 0, 0, 0, 0, 9, 4, 7});
  DynArrayIndex single(7, 7, items);
  EXPECT_EQ(single.GetCount(), 1);
  EXPECT_EQ(single.Get(0), 7);
  EXPECT_EQ(items.compares, 0);

  DynArrayIndex three(7, 9, items);
  EXPECT_EQ(three.GetCount(), 3);
  // The keys 9, 4, 7 at places 7 to 9 are listed as 4, 7, 9, that is places 8, 9, 7, while the
  // collection itself stays as it was.
  EXPECT_EQ(three.Get(0), 8);
  EXPECT_EQ(three.Get(1), 9);
  EXPECT_EQ(three.Get(2), 7);
  EXPECT_EQ(items.swaps, 0);
  EXPECT_EQ(items.keys, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 9, 4, 7}));
}

TEST(DynArrayIndex, ChunkOfCodonNumbersListsAmbiguousCodonsLast) {
  std::mt19937 random(3);
  std::string codons(1000, '\0');
  // About one byte in eight is from 0x81 to 0x8F, the rest from 0 to 63. 0x80 itself never occurs,
  // which the search below relies on.
  for (char& c : codons) c = static_cast<char>(random() % 8 == 0 ? 0x81 + random() % 15 : random() % 64);
  auto shared = std::make_shared<const std::string>(codons);
  DynArrayIndex index(1, 1000, std::make_shared<Str_SortFunc>(shared));

  std::vector<int> seen;
  for (int i = 0; i < index.GetCount(); ++i) {
    seen.push_back(index.Get(i));
    if (i > 0) {
      // Listed positions count from 1, string places from 0, hence the - 1.
      EXPECT_LE(static_cast<unsigned char>(codons[index.Get(i - 1) - 1]),
                static_cast<unsigned char>(codons[index.Get(i) - 1]));
    }
  }
  // Once sorted, the positions must be exactly 1 to 1000: none lost, none listed twice.
  std::sort(seen.begin(), seen.end());
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(seen[i], i + 1);

  int firstAmbiguous = -1;
  // As 0x80 is absent, its insertion place equals the number of bytes below it, which is where the
  // high bytes begin.
  EXPECT_FALSE(index.Find(rb::Variant(0x80), firstAmbiguous));
  const auto plain =
      std::count_if(codons.begin(), codons.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  EXPECT_EQ(firstAmbiguous, plain);
}

TEST(StrSortFunc, CannotMoveBytesWhenSortedDirectly) {
  Str_SortFunc unordered(std::string("ba"));
  // "ba" needs a swap, which this class answers with an exception; "abc" is in order already, so
  // the sort only compares and ends normally.
  EXPECT_THROW(DynArray_::DynArray_Sort(1, 2, unordered), rb::RuntimeException);
  Str_SortFunc ordered(std::string("abc"));
  EXPECT_NO_THROW(DynArray_::DynArray_Sort(1, 3, ordered));
}

// An element holding a value; Compare gives other's value minus its own, and
// every comparison is counted.
struct Item : ISortItem {
  Item(int v, int t) : value(v), tag(t) {}
  // Counted before the nil test, so a comparison that raises is counted as well.
  int Compare(const ISortItem* other) const override {
    ++comparisons;
    if (!other) throw rb::NilObjectException("nil");
    return static_cast<const Item*>(other)->value - value;
  }
  int value;
  int tag;
  // Shared by all items, so a test sets it to 0 before the sort it measures.
  static inline int comparisons = 0;
};

// The tag is the item's first place, as in CountingArray, so the two can be compared directly.
std::vector<std::shared_ptr<Item>> makeItems(const std::vector<int>& values) {
  std::vector<std::shared_ptr<Item>> items;
  for (size_t i = 0; i < values.size(); ++i) items.push_back(std::make_shared<Item>(values[i], static_cast<int>(i)));
  return items;
}

TEST(SortedArray, ChoosesAndSortsAsTheGenericSortDoes) {
  std::mt19937 random(5);
  for (int count = 0; count <= 60; ++count) {
    // Few distinct values at every size, so the order given to equal keys is tested on both sides
    // of the change of algorithm.
    const auto keys = randomKeys(random, count, count < 12 ? 3 : 20);
    auto items = makeItems(keys);
    CountingArray generic(keys);
    Item::comparisons = 0;
    SortedArray::Array_Sort(items);
    DynArray_::DynArray_Sort(0, count - 1, generic);
    std::vector<int> tags;
    for (const auto& item : items) tags.push_back(item->tag);
    EXPECT_EQ(tags, generic.tags) << count << " elements";  // same permutation, equal keys included
    EXPECT_EQ(Item::comparisons, generic.compares) << count << " elements";
  }
}

TEST(SortedArray, SmallArraysBubbleAllPassesAndNilElementsRaise) {
  for (int count : {0, 1}) {
    auto items = makeItems(std::vector<int>(count, 1));
    Item::comparisons = 0;
    SortedArray::Array_Sort(items);
    EXPECT_EQ(Item::comparisons, 0);
  }
  auto ten = makeItems({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Item::comparisons = 0;
  SortedArray::Array_Sort(ten);
  EXPECT_EQ(Item::comparisons, 45);

  // These pointers are borrowed: `ten` still owns the items and must outlive `raw`.
  std::vector<Item*> raw = {ten[2].get(), nullptr, ten[0].get()};
  EXPECT_THROW(SortedArray::Array_Sort(raw), rb::NilObjectException);
}

}  // namespace
