// The packed per-cut split: the same cuts as FindResultArray::Separate, in
// the same order, on hand-made and on random results.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/cutlist.h"
#include "core/findresultarray.h"
#include "framework/rbstring.h"
#include "search_fixtures.h"

namespace {

using searchtest::Named;
using searchtest::ResultWith;

// One cut as both splits report it.
using CutTuple = std::tuple<int32_t, int32_t, bool, bool, int32_t>;  // position, id, second cut, met, dual offset

std::vector<CutTuple> SortedTuples(std::vector<CutTuple> cuts) {
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

// Compares the packed split with Separate: cut for cut the same position and
// display name (Separate leaves cuts of equal keys in no defined order), and
// as a whole the same cuts with the same entries, flags and offsets.
void ExpectSameAsSeparate(const FindResultArray& results, int32_t length, bool circular, const std::string& what) {
  const auto separate = results.Separate(length, circular);
  const auto packed = CutList::Split(results, length, circular);
  ASSERT_EQ(packed->GetCount(), static_cast<int32_t>(separate->data.size())) << what;
  std::vector<CutTuple> expected, actual;
  for (int32_t i = 0; i < packed->GetCount(); ++i) {
    const FindResult& r = *separate->data[static_cast<size_t>(i)];
    ASSERT_EQ(packed->GetPos(i), r.GetPos(0)) << what << " cut " << i;
    ASSERT_TRUE(rb::EqualsText(packed->GetEnzyme(i).GetNameWithCC(), r.info->GetNameWithCC())) << what << " cut " << i;
    expected.emplace_back(r.GetPos(0), r.info->id, r.isDual, r.IsMet(0), r.isDual ? r.dualOffset : 0);
    actual.emplace_back(packed->GetPos(i), packed->GetEnzyme(i).id, packed->IsDual(i), packed->IsMet(i),
                        packed->GetDualOffset(i));
  }
  EXPECT_EQ(SortedTuples(actual), SortedTuples(expected)) << what;
}

TEST(CutListTest, OrdersByPositionThenShorterNameThenNamesDescending) {
  FindResultArray a;
  a.data = {ResultWith(Named(1, "AbcI"), {10, 40}), ResultWith(Named(2, "AbI"), {10}),
            ResultWith(Named(3, "AbdI"), {10}), ResultWith(Named(4, "None"), {})};
  const auto cuts = CutList::Split(a, 50, false);
  ASSERT_EQ(cuts->GetCount(), 4);
  std::string names;
  for (int32_t i = 0; i < cuts->GetCount(); ++i) names += cuts->GetEnzyme(i).GetName() + " ";
  EXPECT_EQ(names, "AbI AbdI AbcI AbcI ");
  EXPECT_EQ(cuts->GetPos(3), 40);
  EXPECT_EQ(CutList::Split(FindResultArray(), 50, true)->GetCount(), 0);
}

struct PlacementCase {
  const char* name;
  bool circular;
  int32_t position;
  int32_t dualOffset;
  std::vector<std::pair<int32_t, bool>> cuts;  // position, second cut
};

// Cuts outside the molecule follow the search's placement rule.
TEST(CutListTest, PlacesCutsOutsideTheMoleculeAsTheSearchDoes) {
  const PlacementCase cases[] = {
      {"circular second cut past the end", true, 45, 8, {{3, true}, {45, false}}},
      {"linear second cut past the end", false, 45, 8, {{45, false}}},
      {"circular second cut before the start", true, 5, -12, {{5, false}, {43, true}}},
      {"linear second cut before the start", false, 5, -12, {{5, false}}},
      {"both inside", false, 5, 20, {{5, false}, {25, true}}},
      {"circular cut at the length", true, 50, 0, {{0, false}, {0, true}}},
      {"linear cut at the length", false, 50, 0, {}},
      {"linear first cut before the start", false, -3, 20, {{17, true}}},
      {"linear first cut past the end", false, 52, -10, {{42, true}}},
  };
  for (const PlacementCase& c : cases) {
    FindResultArray a;
    a.data = {ResultWith(Named(1, "BaeI"), {c.position}, true, c.dualOffset)};
    const auto cuts = CutList::Split(a, 50, c.circular);
    ASSERT_EQ(cuts->GetCount(), static_cast<int32_t>(c.cuts.size())) << c.name;
    for (size_t i = 0; i < c.cuts.size(); ++i) {
      EXPECT_EQ(cuts->GetPos(static_cast<int32_t>(i)), c.cuts[i].first) << c.name;
      EXPECT_EQ(cuts->IsDual(static_cast<int32_t>(i)), c.cuts[i].second) << c.name;
    }
    ExpectSameAsSeparate(a, 50, c.circular, c.name);
  }
}

// Random results: names of a few lengths (some equal but for letter case
// and CC texts, both orientations of a pair under one name), dual cutters
// with offsets either way, positions beyond both ends, methylation flags.
TEST(CutListTest, EqualsSeparateOnRandomResults) {
  for (uint32_t seed : {1u, 2u, 3u, 20261214u}) {
    std::mt19937 random(seed);
    const int32_t length = 300 + static_cast<int32_t>(random() % 700);
    FindResultArray results;
    const int resultCount = 5 + static_cast<int>(random() % 40);
    for (int i = 0; i < resultCount; ++i) {
      std::string name = "E";
      for (uint32_t letters = 1 + random() % 3; letters > 0; --letters) {
        name += static_cast<char>((random() % 2 ? 'a' : 'A') + random() % 3);
      }
      name += "I";
      auto enzyme = Named(i + 1, name);
      if (random() % 5 == 0) enzyme->SetCC(random() % 2 ? "8" : "12");
      const bool dual = random() % 3 == 0;
      const int32_t offset = dual ? static_cast<int32_t>(random() % 61) - 30 : 0;
      std::vector<int32_t> positions;
      const int hits = static_cast<int>(random() % 25);
      for (int k = 0; k < hits; ++k) positions.push_back(static_cast<int32_t>(random() % (length + 20)) - 10);
      std::sort(positions.begin(), positions.end());
      positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
      auto result = ResultWith(enzyme, {}, dual, offset);
      for (int32_t p : positions) result->Add(p, random() % 4 == 0);
      results.data.push_back(result);
    }
    for (bool circular : {false, true}) {
      ExpectSameAsSeparate(results, length, circular, "seed " + std::to_string(seed) + (circular ? " circular" : ""));
    }
  }
}

}  // namespace
