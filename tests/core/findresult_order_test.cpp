// The orders the windows show, the zero count and the per-cut split.
#include <gtest/gtest.h>

#include "core/findresultarray.h"
#include "search_fixtures.h"

namespace {

using searchtest::Named;
using searchtest::Positions;
using searchtest::ResultWith;

struct Row {
  const char* name;
  int32_t id;
  int32_t score;
  double mean;
};

// Score and aveLength are set directly and no position is added, so a row can give the sorts any
// key values without records to match.
FindResultArray ArrayOf(const std::vector<Row>& rows) {
  FindResultArray a;
  for (const Row& row : rows) {
    auto r = std::make_shared<FindResult>(Named(row.id, row.name));
    r->score = row.score;
    r->aveLength = row.mean;
    a.data.push_back(r);
  }
  return a;
}

std::string NamesOf(const FindResultArray& a) {
  std::string out;
  for (const auto& r : a.data) out += (out.empty() ? "" : " ") + r->info->GetNameOnly();
  return out;
}

TEST(FindResultOrders, NameCountAndScoreOrders) {
  const std::vector<Row> rows = {{"C", 1, 0, 0}, {"B", 2, 3, 0}, {"A", 3, 0, 0}, {"D", 4, 1, 0}};
  struct Case {
    const char* what;
    void (*sort)(FindResultArray&);
    const char* expected;
  };
  // C and A have score 0, D has 1 and B has 3. Hiding zeros moves C and A behind the others, and
  // each group keeps its own order: by count that is D B, then A C by name. The score order also
  // puts zeros last but settles their tie by id, so C (1) precedes A (3).
  const Case cases[] = {
      {"name hiding zero", [](FindResultArray& a) { a.SortName(true); }, "B D A C"},
      {"name", [](FindResultArray& a) { a.SortName(false); }, "A B C D"},
      {"count hiding zero", [](FindResultArray& a) { a.SortCount(true); }, "D B A C"},
      {"count", [](FindResultArray& a) { a.SortCount(false); }, "A C D B"},
      {"score", [](FindResultArray& a) { a.SortScore(); }, "D B C A"},
  };
  for (const Case& c : cases) {
    FindResultArray a = ArrayOf(rows);
    c.sort(a);
    EXPECT_EQ(NamesOf(a), c.expected) << c.what;
  }
  FindResultArray a = ArrayOf(rows);
  // The array is unsorted here, with its zeros in first and third place, so the count cannot rely
  // on zeros standing together.
  EXPECT_EQ(a.GetZeroCount(), 2);
  FindResultArray none = ArrayOf({{"A", 1, 0, 0}, {"B", 2, 0, 0}});
  EXPECT_EQ(none.GetZeroCount(), 2);
  FindResultArray empty;
  empty.SortScore();
  EXPECT_EQ(empty.GetZeroCount(), 0);
}

TEST(FindResultOrders, ScoreOrderTreatsMeansUnderOneBaseApartAsEqual) {
  // Ids decide between 100.2 and 100.9; 102.5 lies more than a base further on.
  FindResultArray a = ArrayOf({{"Z", 9, 2, 100.2}, {"Y", 4, 2, 100.9}, {"X", 1, 2, 102.5}, {"W", 2, 1, 5000.0}});
  a.SortScore();
  // Score outranks the mean: W leads with 1 despite its mean of 5000. The mean in turn outranks
  // the id, so X comes last although its id is the lowest.
  EXPECT_EQ(NamesOf(a), "W Y Z X");
}

TEST(FindResultOrders, NamesIgnoreCaseAndTiesGoToTheId) {
  FindResultArray a = ArrayOf({{"abcI", 7, 1, 0}, {"ABCI", 3, 1, 0}, {"abdI", 1, 1, 0}});
  a.SortName(false);
  EXPECT_EQ(a.data[0]->info->id, 3);
  EXPECT_EQ(a.data[1]->info->id, 7);
  EXPECT_EQ(a.data[2]->info->id, 1);
}

// Eleven results and more take the quicksort: the order must still be total.
TEST(FindResultOrders, LargeArraysSortLikeSmallOnes) {
  std::vector<Row> rows;
  // Scores cycle through 0, 2, 4, 1, 3, so eight of the 40 rows are zeros spread over the array,
  // and the ids fall from 100 to 61 as the rows go on.
  for (int32_t i = 0; i < 40; ++i) rows.push_back({"", 100 - i, (i * 7) % 5, static_cast<double>((i * 13) % 11)});
  std::vector<std::string> names;
  for (int32_t i = 0; i < 40; ++i) names.push_back("N" + std::to_string((i * 17) % 23));
  FindResultArray a = ArrayOf(rows);
  for (size_t i = 0; i < names.size(); ++i) a.data[i]->info->SetName(names[i]);
  a.SortCount(true);
  for (size_t i = 1; i < a.data.size(); ++i) {
    const FindResult& x = *a.data[i - 1];
    const FindResult& y = *a.data[i];
    const bool zx = x.score == 0, zy = y.score == 0;
    ASSERT_TRUE(zx <= zy) << i;
    if (zx == zy) {
      ASSERT_LE(x.score, y.score) << i;
      if (x.score == y.score) {
        const int c = x.info->GetNameOnly().compare(y.info->GetNameOnly());
        // The ids are distinct, so two neighbours cannot tie on every key and the comparison has
        // to be strict.
        ASSERT_TRUE(c < 0 || (c == 0 && x.info->id < y.info->id)) << i;
      }
    }
  }
}

TEST(FindResultSplit, OneEntryPerCutInPositionOrder) {
  auto abc = Named(1, "AbcI");
  auto ab = Named(2, "AbI");
  auto abd = Named(3, "AbdI");
  FindResultArray a;
  a.data = {ResultWith(abc, {10, 40}), ResultWith(ab, {10}), ResultWith(abd, {10}), ResultWith(Named(4, "None"), {})};
  auto cuts = a.Separate(50, false);
  ASSERT_EQ(cuts->data.size(), 4u);
  // Position decides first, so the cut at 40 is last. The three cuts at 10 follow neither the
  // input order nor the ids. The result without positions adds no entry: 2 + 1 + 1 + 0 = 4.
  EXPECT_EQ(NamesOf(*cuts), "AbI AbdI AbcI AbcI");
  EXPECT_EQ(cuts->data[3]->GetPos(0), 40);
  for (const auto& r : cuts->data) {
    EXPECT_EQ(r->count, 1);
    EXPECT_EQ(r->score, 1);
    EXPECT_FALSE(r->isDual);
  }
  EXPECT_EQ(a.data[0]->GetPosCount(), 2);  // the source is unchanged

  FindResultArray empty;
  EXPECT_TRUE(empty.Separate(50, true)->data.empty());
}

struct SplitCase {
  const char* name;
  bool circular;
  int32_t position;
  int32_t dualOffset;
  std::vector<std::pair<int32_t, bool>> cuts;  // position, second cut
};

// A second cut beyond either end wraps only on a circular molecule.
TEST(FindResultSplit, SecondCutWrapsOnlyOnACircularMolecule) {
  // On a length of 50, 45 + 8 = 53 wraps to 3 and so sorts ahead of its own first cut, while 5 -
  // 12 = -7 wraps to 43. A position of 50 becomes 0, and at equal positions the first cut precedes
  // the second.
  const SplitCase cases[] = {
      {"circular past the end", true, 45, 8, {{3, true}, {45, false}}},
      {"linear past the end", false, 45, 8, {{45, false}}},
      {"circular before the start", true, 5, -12, {{5, false}, {43, true}}},
      {"linear before the start", false, 5, -12, {{5, false}}},
      {"inside", false, 5, 20, {{5, false}, {25, true}}},
      {"circular cut at the origin", true, 50, 0, {{0, false}, {0, true}}},
  };
  for (const SplitCase& c : cases) {
    FindResultArray a;
    a.data = {ResultWith(Named(1, "BaeI"), {c.position}, true, c.dualOffset)};
    a.data[0]->AppendPos(c.position, true);  // a second record, flagged, to check flags travel
    a.data[0]->DelPos(0);
    auto cuts = a.Separate(50, c.circular);
    ASSERT_EQ(cuts->data.size(), c.cuts.size()) << c.name;
    for (size_t i = 0; i < c.cuts.size(); ++i) {
      const FindResult& r = *cuts->data[i];
      EXPECT_EQ(r.GetPos(0), c.cuts[i].first) << c.name;
      // In a split entry isDual tells the second cut from the first, so the first cut of a dual
      // enzyme has it unset and its offset cleared to 0.
      EXPECT_EQ(r.isDual, c.cuts[i].second) << c.name;
      EXPECT_EQ(r.dualOffset, c.cuts[i].second ? c.dualOffset : 0) << c.name;
      EXPECT_TRUE(r.IsMet(0)) << c.name;
      EXPECT_EQ(r.score, 1) << c.name;
    }
  }
}

}  // namespace
