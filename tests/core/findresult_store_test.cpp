// The position store of one result: records, counters, order and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/findresult.h"
#include "search_fixtures.h"

namespace {

using searchtest::Named;
using searchtest::Positions;

TEST(FindResultStore, AddRaisesCountAndScoreAppendPosOnlyTheRecords) {
  FindResult r(Named(1, "EcoRI"));
  EXPECT_EQ(r.GetPosCount(), 0);
  EXPECT_EQ(r.aveLength, 0.0);
  for (int32_t i = 0; i < 25; ++i) r.Add(i * 10, i % 3 == 0);
  EXPECT_EQ(r.count, 25);
  EXPECT_EQ(r.score, 25);
  for (int32_t i = 0; i < 25; ++i) {
    EXPECT_EQ(r.GetPos(i), i * 10);
    EXPECT_EQ(r.IsMet(i), i % 3 == 0);
  }
  // AppendPos stores a record without counting it, so 26 records now stand against a count of 25;
  // the two numbers are not interchangeable.
  r.AppendPos(7, true);
  EXPECT_EQ(r.GetPosCount(), 26);
  EXPECT_EQ(r.count, 25);

  FindResult dual(Named(2, "BaeI"));
  dual.isDual = true;
  // With isDual set, each Add raises the score by 2, so two calls give 4.
  dual.Add(5, false);
  dual.Add(9, false);
  EXPECT_EQ(dual.score, 4);
}

struct SortCase {
  const char* name;
  std::vector<std::pair<int32_t, bool>> records;
  std::vector<std::pair<int32_t, bool>> sorted;
};

// Positions beyond 134,217,727 and below 0 must keep their order and flag.
TEST(FindResultStore, SortPosOrdersByPositionThenUnflaggedFirst) {
  // The genome sized case holds 2^27 - 1 and 2^27, neighbours on either side of that limit, and
  // 2000000000, close to the int32_t maximum of 2147483647. The negative case repeats -3, so the
  // flag has to break a tie below zero as well.
  const SortCase cases[] = {
      {"mixed",
       {{30, false}, {10, true}, {10, false}, {20, false}},
       {{10, false}, {10, true}, {20, false}, {30, false}}},
      {"empty", {}, {}},
      {"genome sized",
       {{400000000, true}, {134217728, false}, {2000000000, false}, {134217727, true}},
       {{134217727, true}, {134217728, false}, {400000000, true}, {2000000000, false}}},
      {"negative", {{5, false}, {-3, true}, {-3, false}}, {{-3, false}, {-3, true}, {5, false}}},
  };
  for (const SortCase& c : cases) {
    FindResult r(Named(1, "X"));
    for (const auto& [p, met] : c.records) r.AppendPos(p, met);
    r.SortPos();
    ASSERT_EQ(r.GetPosCount(), static_cast<int32_t>(c.sorted.size())) << c.name;
    for (size_t i = 0; i < c.sorted.size(); ++i) {
      EXPECT_EQ(r.GetPos(static_cast<int32_t>(i)), c.sorted[i].first) << c.name;
      EXPECT_EQ(r.IsMet(static_cast<int32_t>(i)), c.sorted[i].second) << c.name;
    }
    r.AppendPos(1, false);  // the store still grows after a sort
    EXPECT_EQ(r.GetPosCount(), static_cast<int32_t>(c.sorted.size()) + 1) << c.name;
  }
}

// Thousands of records take the linear-time sort; it must agree with a
// plain comparison sort over the whole 32-bit range.
TEST(FindResultStore, SortPosOfManyRecordsAgreesWithAComparisonSort) {
  std::mt19937 random(7);
  FindResult r(Named(1, "MspJI"));
  std::vector<std::pair<int32_t, bool>> expected;
  for (int i = 0; i < 5000; ++i) {
    // Every seventh position falls between -1000 and 999, which brings in negatives and close
    // neighbours; the others spread over 0 to 2147483647. The cast comes before the subtraction
    // because random() is unsigned and would wrap below zero.
    const int32_t p = i % 7 == 0 ? static_cast<int32_t>(random() % 2000) - 1000 : static_cast<int32_t>(random() >> 1);
    const bool met = random() % 3 == 0;
    r.AppendPos(p, met);
    expected.emplace_back(p, met);
    if (i % 11 == 0) {  // repeats with the other flag
      r.AppendPos(p, !met);
      expected.emplace_back(p, !met);
    }
  }
  // Pairs compare by position and then by flag, with false below true, which is the order SortPos
  // has to give. Equal pairs cannot be told apart, so stability does not matter.
  std::sort(expected.begin(), expected.end());
  r.SortPos();
  ASSERT_EQ(r.GetPosCount(), static_cast<int32_t>(expected.size()));
  for (int32_t i = 0; i < r.GetPosCount(); ++i) {
    ASSERT_EQ(std::make_pair(r.GetPos(i), r.IsMet(i)), expected[static_cast<size_t>(i)]) << i;
  }
}

TEST(FindResultStore, DelPosAndRepeatRemovalKeepTheRightRecords) {
  FindResult r(Named(1, "X"));
  for (int32_t p : {4, 8, 15}) r.Add(p, false);
  r.DelPos(2);
  EXPECT_EQ(Positions(r), (std::vector<int32_t>{4, 8}));
  r.DelPos(0);
  EXPECT_EQ(Positions(r), (std::vector<int32_t>{8}));
  EXPECT_EQ(r.count, 3);  // DelPos leaves count alone

  FindResult runs(Named(1, "X"));
  // Repeats stand side by side in this input. The first record of each run stays, so the unflagged
  // one survives at 3, and the returned 2 is the number removed from five, not the three left.
  for (auto [p, met] : {std::pair{3, false}, {3, true}, {5, true}, {5, true}, {9, false}}) runs.AppendPos(p, met);
  EXPECT_EQ(runs.RemoveRepeatedPos(), 2);
  EXPECT_EQ(Positions(runs), (std::vector<int32_t>{3, 5, 9}));
  EXPECT_FALSE(runs.IsMet(0));
  EXPECT_TRUE(runs.IsMet(1));
}

TEST(FindResultStore, CloneOwnsItsRecordsAndSharesTheEnzyme) {
  auto source = std::make_shared<FindResult>(Named(3, "HindIII"));
  source->isDual = true;
  source->dualOffset = 33;
  source->aveLength = 12.5;
  source->Add(10, true);
  FindResultPtr copy = source->Clone();
  // This record is added after the copy was made, so storage shared between the two would show up
  // as a second record in source.
  copy->Add(20, false);
  EXPECT_EQ(source->GetPosCount(), 1);
  EXPECT_EQ(copy->GetPosCount(), 2);
  EXPECT_TRUE(copy->IsMet(0));
  EXPECT_EQ(copy->info, source->info);
  EXPECT_EQ(copy->dualOffset, 33);
  EXPECT_EQ(copy->aveLength, 12.5);
  EXPECT_TRUE(copy->isDual);
}

}  // namespace
