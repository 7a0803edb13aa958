// Merging the raw results of a search, joining unsymmetrical pairs and
// packing isoschizomer groups.
#include <limits>

#include <gtest/gtest.h>

#include "core/findresultarray.h"
#include "search_fixtures.h"

namespace {

using searchtest::Named;
using searchtest::Positions;
using searchtest::ResultWith;

// A linear molecule long enough to hold every position of these tests.
constexpr int32_t kLongMolecule = 1000000;

std::vector<int32_t> Ids(const FindResultArray& a) {
  std::vector<int32_t> ids;
  for (const auto& r : a.data) ids.push_back(r->info->id);
  return ids;
}

TEST(FindResultMerge, FoldsChunksOfOneIdSortsAndRemovesRepeats) {
  auto e5 = Named(5, "B");
  auto e2 = Named(2, "A");
  FindResultArray a;
  a.data = {ResultWith(e5, {40, 10}), ResultWith(e2, {}), ResultWith(e5, {10, 7}), ResultWith(e2, {}),
            ResultWith(e5, {})};
  a.Merge(kLongMolecule, false);
  ASSERT_EQ(Ids(a), (std::vector<int32_t>{2, 5}));
  EXPECT_EQ(a.data[0]->score, 0);
  EXPECT_EQ(a.data[0]->aveLength, 0.0);
  EXPECT_EQ(Positions(*a.data[1]), (std::vector<int32_t>{7, 10, 40}));
  EXPECT_EQ(a.data[1]->count, 3);
  EXPECT_EQ(a.data[1]->score, 3);
  EXPECT_DOUBLE_EQ(a.data[1]->aveLength, 19.0);

  // Merging again changes nothing.
  a.Merge(kLongMolecule, false);
  EXPECT_EQ(Positions(*a.data[1]), (std::vector<int32_t>{7, 10, 40}));
  EXPECT_EQ(a.data[1]->score, 3);

  FindResultArray empty;
  empty.Merge(kLongMolecule, false);
  EXPECT_TRUE(empty.data.empty());
}

TEST(FindResultMerge, RepeatedPositionKeepsTheFlagOnlyWhenEveryCopyHadIt) {
  auto e = Named(1, "DpnI");
  auto mixed = std::make_shared<FindResult>(e);
  mixed->Add(12, true);
  mixed->Add(30, true);
  auto other = std::make_shared<FindResult>(e);
  other->Add(12, false);
  other->Add(30, true);
  FindResultArray a;
  a.data = {mixed, other};
  a.Merge(kLongMolecule, false);
  ASSERT_EQ(Positions(*a.data[0]), (std::vector<int32_t>{12, 30}));
  EXPECT_FALSE(a.data[0]->IsMet(0));
  EXPECT_TRUE(a.data[0]->IsMet(1));
}

TEST(FindResultMerge, DualCutAndPairWorkedValues) {
  FindResultArray a;
  a.data = {ResultWith(Named(1, "Dual"), {30, 10}, true, 5), ResultWith(Named(7, "PairB", 6), {40}),
            ResultWith(Named(6, "PairA", 7), {17, 5})};
  a.Merge(kLongMolecule, false);
  ASSERT_EQ(Ids(a), (std::vector<int32_t>{1, 6, 7}));
  EXPECT_EQ(a.data[0]->count, 2);
  EXPECT_EQ(a.data[0]->score, 4);
  EXPECT_DOUBLE_EQ(a.data[0]->aveLength, 22.5);
  for (int i : {1, 2}) {
    EXPECT_EQ(a.data[i]->score, 3);
    EXPECT_DOUBLE_EQ(a.data[i]->aveLength, 62.0 / 3.0);
  }
}

// The cut number counts the cuts that lie on the molecule and the mean
// averages them: a dual-cut site at a linear end keeps the cut that lies
// inside and loses the other; on a circular molecule every cut counts, each
// second cut beside its first, past the origin where it lies there, and the
// site then moved by a whole turn until it lies on the molecule.
TEST(FindResultMerge, CutNumberCountsOnlyTheCutsOnTheMolecule) {
  struct Case {
    const char* name;
    bool circular;
    std::vector<int32_t> sites;
    int32_t score;
    double mean;
  };
  // Molecule of 50 bases, second cut 34 bases after the first.
  const Case cases[] = {
      {"linear, first cut before the start", false, {-6, 10}, 3, (28 + 10 + 44) / 3.0},
      {"linear, second cut past the end", false, {10, 16}, 3, (10 + 44 + 16) / 3.0},
      {"linear, second cut at the last base", false, {16}, 1, 16.0},
      {"linear, first cut at the origin", false, {0}, 1, 34.0},
      {"circular, every cut, each site's cuts around it, the site moved onto the molecule",
       true,
       {-6 + 50, 16},
       4,
       (44 + 78 - 100 + 16 + 50) / 4.0},
  };
  for (const Case& c : cases) {
    FindResultArray a;
    a.data = {ResultWith(Named(1, "BcgI"), c.sites, true, 34)};
    a.Merge(50, c.circular);
    EXPECT_EQ(a.data[0]->count, static_cast<int32_t>(c.sites.size())) << c.name;
    EXPECT_EQ(a.data[0]->score, c.score) << c.name;
    EXPECT_DOUBLE_EQ(a.data[0]->aveLength, c.mean) << c.name;
  }

  // A pair shares the count of both entries' cuts on the molecule, and the
  // joined result keeps it.
  FindResultArray pair;
  pair.data = {ResultWith(Named(1, "AloI", 2), {-20, 10}, true, 32), ResultWith(Named(2, "AloI", 1), {30}, true, 32)};
  pair.Merge(50, false);
  EXPECT_EQ(pair.data[0]->score, 4);  // 12, 10, 42, 30 (62 lies past the end)
  EXPECT_EQ(pair.data[1]->score, 4);
  EXPECT_DOUBLE_EQ(pair.data[0]->aveLength, (12 + 10 + 42 + 30) / 4.0);
  auto joined = pair.MargeUnsymmetrical();
  ASSERT_EQ(joined->data.size(), 1u);
  EXPECT_EQ(joined->data[0]->count, 3);
  EXPECT_EQ(joined->data[0]->score, 4);
}

// A dual-cut pair: the cut number is the pair's hits doubled by the first
// orientation's flag, the mean counts every second cut at each entry's own
// offset, and the joined result keeps both unchanged.
TEST(FindResultMerge, DualCutPairSharesOneDoubledCutNumber) {
  auto first = Named(20, "BcgI", 21);
  FindResultArray a;
  a.data = {ResultWith(Named(21, "BcgI", 20), {50}, true, 12), ResultWith(first, {30, 5}, true, 10)};
  a.Merge(kLongMolecule, false);
  const double mean = (5 + 15 + 30 + 40 + 50 + 62) / 6.0;
  for (const auto& r : a.data) {
    EXPECT_EQ(r->score, 6) << r->info->id;
    EXPECT_DOUBLE_EQ(r->aveLength, mean) << r->info->id;
  }
  auto joined = a.MargeUnsymmetrical();
  ASSERT_EQ(joined->data.size(), 1u);
  const FindResult& r = *joined->data[0];
  EXPECT_EQ(r.info, first);
  EXPECT_EQ(Positions(r), (std::vector<int32_t>{5, 30, 50}));
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.score, 6);
  EXPECT_DOUBLE_EQ(r.aveLength, mean);
  EXPECT_TRUE(r.isDual);
  EXPECT_EQ(r.dualOffset, 10);
}

// The literal pairing takes whatever entry follows an unsymmetrical one; here
// the partner is absent or stands elsewhere, and each must be scored right.
TEST(FindResultMerge, UnsymmetricalEntriesPairOnlyWithTheirRealPartner) {
  FindResultArray a;
  a.data = {
      ResultWith(Named(3, "LoneA", 4), {10, 20}),                                           // partner 4 absent
      ResultWith(Named(5, "Palin"), {100}),         ResultWith(Named(8, "FarA", 12), {1}),  // partner 12 not adjacent
      ResultWith(Named(9, "Palin2"), {50, 60, 70}), ResultWith(Named(12, "FarB", 8), {2, 3}),
      ResultWith(Named(20, "LastA", 21), {7})};  // last, partner absent
  a.Merge(kLongMolecule, false);
  ASSERT_EQ(Ids(a), (std::vector<int32_t>{3, 5, 8, 9, 12, 20}));
  const std::vector<int32_t> scores = {2, 1, 3, 3, 3, 1};
  const std::vector<double> means = {15.0, 100.0, 2.0, 60.0, 2.0, 7.0};
  for (size_t i = 0; i < scores.size(); ++i) {
    EXPECT_EQ(a.data[i]->score, scores[i]) << i;
    EXPECT_DOUBLE_EQ(a.data[i]->aveLength, means[i]) << i;
  }
}

// The mean on a circle adds each site where it lies: a single cut where the
// molecule has it (a cut at the origin, stored as the length, is 0), a dual
// cut's two cuts around their site, the second beside the first before or
// past the origin as it lies, both moved together by whole turns until their
// mean lies on the molecule. A mean half a base before the origin is taken a
// turn back, so that it rounds to the origin. The same sites on a linear
// molecule keep only the cuts that lie on it. The first rows are the list
// window's fixture: DualL cuts after 9 and 11 bases before (118), DualR after
// 113 and 9 bases further (2).
TEST(FindResultMerge, TheMeanOnACircleAddsEachSiteWhereItLies) {
  struct Case {
    const char* name;
    std::vector<int32_t> sites;
    bool dual;
    int32_t offset;
    double circularMean;
    int64_t circularAverage;  // as the texts write it
    double linearMean;
  };
  // A molecule of 120 bases.
  const Case cases[] = {
      {"second cut before the origin (DualL)", {9}, true, -11, (9 - 2) / 2.0, 4, 9.0},
      {"second cut past the origin (DualR)", {113}, true, 9, (113 + 122) / 2.0, 118, 113.0},
      {"a cut at the origin stored as the length", {50, 120}, false, 0, (50 + 0) / 2.0, 25, 50.0},
      {"a first cut at the origin stored as the length, second before it",
       {50, 120},
       true,
       -10,
       (50 + 40 + 120 + 110) / 4.0,
       80,
       (50 + 40 + 110) / 3.0},
      {"sites either side of the molecule", {50, 113}, true, 9, (50 + 59 + 113 + 122) / 4.0, 86, (50 + 59 + 113) / 3.0},
      {"sites across the origin, both before it", {2, 5}, true, -11, 120 + (2 - 9 + 5 - 6) / 4.0, 118, (2 + 5) / 2.0},
      {"a site across the origin, after it, beside a site after it",
       {116, 20},
       true,
       9,
       (116 + 125 - 240 + 20 + 29) / 4.0,
       13,
       (116 + 20 + 29) / 3.0},
      {"a mean at the origin", {118}, true, 4, 0.0, 0, 118.0},
      {"a mean half a base before the origin", {114}, true, 11, -0.5, 0, 114.0},
      {"a mean half a base after the origin", {115}, true, 11, 0.5, 1, 115.0},
  };
  for (const Case& c : cases) {
    for (const bool circular : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (circular ? ", circular" : ", linear"));
      FindResultArray a;
      a.data = {ResultWith(Named(1, "E"), c.sites, c.dual, c.offset)};
      a.Merge(120, circular);
      const FindResult& r = *a.data[0];
      EXPECT_DOUBLE_EQ(r.aveLength, circular ? c.circularMean : c.linearMean);
      if (circular) {
        EXPECT_EQ(r.RoundedMean(), c.circularAverage);
      }
    }
  }
}

// Positions near the top of 32 bits: a 32-bit sum would overflow, and so
// would a second cut added in 32 bits beside a first cut near the length,
// here across the origin of a genome-sized circle.
TEST(FindResultMerge, MeanOfGenomeSizedPositionsDoesNotOverflow) {
  FindResultArray a;
  a.data = {ResultWith(Named(1, "X"), {2000000000, 2100000000, 1900000000})};
  a.Merge(INT32_MAX, false);
  EXPECT_DOUBLE_EQ(a.data[0]->aveLength, 2000000000.0);

  FindResultArray circle;
  circle.data = {ResultWith(Named(1, "X"), {2000000000, 2100000000}, true, 100000000)};
  circle.Merge(INT32_MAX, true);
  const double acrossTheOrigin = 2150000000.0 - INT32_MAX;
  EXPECT_DOUBLE_EQ(circle.data[0]->aveLength, (2050000000.0 + acrossTheOrigin) / 2);
}

// What the texts write as the average: the mean rounded half up to a whole
// base, so that a circle's mean half a base before the origin is written as
// the origin's 0.
TEST(FindResultMean, RoundsHalfUpToAWholeBase) {
  struct Case {
    double mean;
    int64_t rounded;
  };
  const Case cases[] = {{0.0, 0},  {1234.4, 1234}, {1234.6, 1235},      {87.5, 88},
                        {-0.5, 0}, {-0.2, 0},      {2.5e9, 2500000000}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    FindResult r(Named(1, "E"));
    r.aveLength = c.mean;
    EXPECT_EQ(r.RoundedMean(), c.rounded) << c.mean;
  }
}

TEST(FindResultPairs, JoinsEachPairIntoTheFirstOrientation) {
  auto first = Named(6, "BbvCI", 7);
  FindResultArray a;
  a.data = {ResultWith(Named(2, "Palin"), {3}), ResultWith(first, {5, 17}), ResultWith(Named(7, "BbvCI", 6), {40, 17}),
            ResultWith(Named(9, "NoHitA", 10), {}), ResultWith(Named(10, "NoHitB", 9), {})};
  a.Merge(kLongMolecule, false);
  auto joined = a.MargeUnsymmetrical();
  ASSERT_EQ(Ids(*joined), (std::vector<int32_t>{2, 6, 9}));
  EXPECT_EQ(joined->data[0], a.data[0]);  // passed on as the same object
  EXPECT_EQ(joined->data[1]->info, first);
  EXPECT_EQ(Positions(*joined->data[1]), (std::vector<int32_t>{5, 17, 17, 40}));
  EXPECT_EQ(joined->data[1]->count, 4);
  EXPECT_EQ(joined->data[1]->score, 4);
  EXPECT_EQ(joined->data[1]->aveLength, a.data[1]->aveLength);
  EXPECT_EQ(joined->data[2]->count, 0);
  EXPECT_EQ(joined->data[2]->score, 0);
  EXPECT_EQ(Positions(*a.data[1]), (std::vector<int32_t>{5, 17}));  // source unchanged

  FindResultArray empty;
  EXPECT_TRUE(empty.MargeUnsymmetrical()->data.empty());
}

TEST(FindResultPairs, EntryWithoutItsPartnerPassesAlone) {
  FindResultArray a;
  a.data = {ResultWith(Named(3, "LoneA", 4), {10}), ResultWith(Named(5, "OtherA", 6), {20}),
            ResultWith(Named(30, "LastA", 31), {1})};
  auto joined = a.MargeUnsymmetrical();
  ASSERT_EQ(Ids(*joined), (std::vector<int32_t>{3, 5, 30}));
  EXPECT_EQ(Positions(*joined->data[0]), (std::vector<int32_t>{10}));
  EXPECT_EQ(joined->data[2], a.data[2]);
}

TEST(FindResultIsoschizomers, UnpackCopiesTheKeyForEachMemberAndPackTakesThemOut) {
  auto key = Named(1, "HpaII");
  auto m1 = Named(2, "MspI");
  auto m2 = Named(3, "BsiSI");
  key->SetHasIsoshizomers(true, true);
  m1->SetHasIsoshizomers(true, false);
  m2->SetHasIsoshizomers(true, false);
  key->AddIsoschizomer(m1);
  key->AddIsoschizomer(m2);
  auto lonelyKey = Named(4, "KeyAlone");
  lonelyKey->SetHasIsoshizomers(true, true);

  FindResultArray packed;
  packed.data = {ResultWith(key, {8, 90}), ResultWith(Named(9, "Outside"), {4}), ResultWith(lonelyKey, {})};
  packed.Merge(kLongMolecule, false);
  auto unpacked = packed.UnpackIsoschzomer();
  ASSERT_EQ(Ids(*unpacked), (std::vector<int32_t>{1, 2, 3, 4, 9}));
  for (int i : {1, 2}) {
    EXPECT_EQ(Positions(*unpacked->data[static_cast<size_t>(i)]), (std::vector<int32_t>{8, 90}));
    EXPECT_EQ(unpacked->data[static_cast<size_t>(i)]->score, 2);
    EXPECT_NE(unpacked->data[static_cast<size_t>(i)], packed.data[0]);
  }
  EXPECT_EQ(unpacked->data[1]->info, m1);
  EXPECT_EQ(unpacked->data[2]->info, m2);

  auto repacked = unpacked->PackIsoschzomer();
  ASSERT_EQ(repacked->data.size(), packed.data.size());
  for (size_t i = 0; i < packed.data.size(); ++i) EXPECT_EQ(repacked->data[i], packed.data[i]);

  FindResultArray empty;
  EXPECT_TRUE(empty.UnpackIsoschzomer()->data.empty());
  EXPECT_TRUE(empty.PackIsoschzomer()->data.empty());
}

}  // namespace
