// A cut at the origin of a circular molecule is one place, which the search
// may store as 0 or as the length (as the site's key position gives it), and
// a dual cut's second cut may lie past the length: the cut number and every
// position shown must take each cut where the molecule has it, and the mean
// that the map order sorts by must stay at the sites, each site's cuts taken
// around it (a single cut at the origin as 0, a second cut beside its first
// across the origin) and the site put where they lie before the sites are
// averaged, so a dual site across the origin is not averaged into the middle
// of the molecule; the average the texts write is a base of the molecule.
// Linear molecules keep their cuts as they are.
#include <algorithm>
#include <map>
#include <numeric>

#include <gtest/gtest.h>

#include "core/dnasequence.h"
#include "search_fixtures.h"
#include "shippedcatalogue.h"

namespace {

using namespace searchtest;

using CutsAtTheOrigin = SearchTest;

constexpr int32_t kLength = 40;

// `length` bases of A with each site's letters written from its 1-based
// first base on, running on past the last base into the first ones.
std::string Circle(const std::vector<std::pair<int32_t, std::string>>& sites, int32_t length = kLength) {
  std::string bases(static_cast<size_t>(length), 'A');
  for (const auto& [first, site] : sites) {
    for (size_t i = 0; i < site.size(); ++i) bases[(static_cast<size_t>(first) - 1 + i) % bases.size()] = site[i];
  }
  return bases;
}

// The cuts of every result of one id as the windows show them: the per-cut
// split's positions, ascending.
std::map<int32_t, std::vector<int32_t>> ShownCuts(const FindResultArray& results, int32_t length, bool circular) {
  std::map<int32_t, std::vector<int32_t>> shown;
  const auto split = results.Separate(length, circular);
  for (const auto& cut : split->data) shown[cut->info->id].push_back(cut->GetPos(0));
  for (auto& [id, cuts] : shown) std::sort(cuts.begin(), cuts.end());
  return shown;
}

// The shown cuts of all results together, ascending.
std::vector<int32_t> AllShownCuts(const FindResultArray& results, int32_t length, bool circular) {
  std::vector<int32_t> cuts;
  for (const auto& [id, own] : ShownCuts(results, length, circular)) cuts.insert(cuts.end(), own.begin(), own.end());
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

double MeanOf(const std::vector<int32_t>& cuts) {
  return cuts.empty() ? 0.0 : std::accumulate(cuts.begin(), cuts.end(), 0.0) / static_cast<double>(cuts.size());
}

struct OriginCase {
  const char* name;
  std::vector<std::pair<int32_t, std::string>> sites;  // first base, letters
  std::vector<EnzymeFields> entries;                   // one, or the two orientations of a pair
  std::vector<int32_t> circularCuts;                   // shown, of the entries together
  double circularMean;                                 // of each site's cuts around it
  std::vector<int32_t> linearCuts;
};

// Each row cuts at the origin of the circle (after base 40, shown as 0), or
// across it, from another side of its site, strand or cut of a dual cutter.
// The stored form is noted where it is the length. The circle's mean takes
// a dual cut's second cut beside its first, before or past the origin.
const OriginCase kOriginCases[] = {
    {"cut right of a site ending at the last base (stored 40)",
     {{35, "GAATTC"}},
     {{.site = "GAATTC", .cutPos = 6}},
     {0},
     0,
     {}},
    {"cut left of a site starting at the first base", {{1, "GAATTC"}}, {{.site = "GAATTC", .cutPos = 0}}, {0}, 0, {}},
    {"site across the origin, key triplet before it (stored 40)",
     {{40, "GAATTC"}},
     {{.site = "GAATTC", .cutPos = 1}},
     {0},
     0,
     {}},
    {"site across the origin, key triplet after it",
     {{40, "GAATTC"}},
     {{.site = "GAATTC", .cutPos = 1, .keyPos = 2}},
     {0},
     0,
     {}},
    {"cut far left of its site", {{6, "GAATTC"}}, {{.site = "GAATTC", .cutPos = -5}}, {0}, 0, {}},
    {"cut far right of its site (stored 40)", {{25, "GAATTC"}}, {{.site = "GAATTC", .cutPos = 16}}, {0}, 0, {}},
    {"cut right of a site across the origin, wrapped", {{38, "GAATTC"}}, {{.site = "GAATTC", .cutPos = 5}}, {2}, 2, {}},
    {"pair, the forward strand's cut at the origin (stored 40)",
     {{35, "GGATGA"}, {15, "TCATCC"}},
     {{.id = 1, .site = "GGATGA", .cutPos = 6, .pairId = 2}, {.id = 2, .site = "TCATCC", .cutPos = 0, .pairId = 1}},
     {0, 14},
     (0 + 14) / 2.0,
     {14}},
    {"pair, the reverse strand's cut at the origin (stored 40)",
     {{10, "GGATGA"}, {35, "TCATCC"}},
     {{.id = 1, .site = "GGATGA", .cutPos = 6, .pairId = 2}, {.id = 2, .site = "TCATCC", .cutPos = 6, .pairId = 1}},
     {0, 15},
     (0 + 15) / 2.0,
     {15}},
    {"dual, second cut at the origin (stored 40)",
     {{21, "CTCGAG"}},
     {{.site = "CTCGAG", .cutPos = 1, .dual = true, .cutPos2 = 20}},
     {0, 21},
     (21 + 40) / 2.0,
     {21}},
    {"dual, first cut at the origin (stored 40), second past it",
     {{35, "CTCGAG"}},
     {{.site = "CTCGAG", .cutPos = 6, .dual = true, .cutPos2 = 10}},
     {0, 4},
     (0 + 4) / 2.0,
     {}},
    {"dual, second cut before the first, at the origin",
     {{4, "GCTAGC"}},
     {{.site = "GCTAGC", .cutPos = 8, .dual = true, .cutPos2 = -3}},
     {0, 11},
     (11 + 0) / 2.0,
     {11}},
    {"dual, second cut before the origin, as the list fixture's DualL",
     {{2, "GCTAGC"}},
     {{.site = "GCTAGC", .cutPos = 8, .dual = true, .cutPos2 = -3}},
     {9, 38},
     (9 - 2) / 2.0,
     {9}},
    {"dual, second cut across the origin, as the list fixture's DualR",
     {{30, "CTCGAG"}},
     {{.site = "CTCGAG", .cutPos = 1, .dual = true, .cutPos2 = 16}},
     {5, 30},
     (30 + 45) / 2.0,
     {30}},
    {"dual pair, the reverse strand's second cut at the origin (stored 40)",
     {{5, "GGATGA"}, {25, "TCATCC"}},
     {{.id = 1, .site = "GGATGA", .cutPos = 0, .pairId = 2, .dual = true, .cutPos2 = 8},
      {.id = 2, .site = "TCATCC", .cutPos = 0, .pairId = 1, .dual = true, .cutPos2 = 16}},
     {0, 4, 12, 24},
     (4 + 12 + 24 + 40) / 4.0,
     {4, 12, 24}},
};

// The shown cuts, the cut number and the mean of every row, on the circle
// and on the same bases as a linear molecule, whose cuts at its ends are
// none and whose other cuts stand as they are and make its mean.
TEST_F(CutsAtTheOrigin, ACutAtTheOriginCountsWhereItIsShown) {
  for (const OriginCase& c : kOriginCases) {
    for (const bool circular : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (circular ? ", circular" : ", linear"));
      const auto catalogue = Catalogue(c.entries);
      const FindResultArray results = Search(Sequence(Circle(c.sites)), *catalogue, circular);
      const std::vector<int32_t>& expected = circular ? c.circularCuts : c.linearCuts;
      EXPECT_EQ(AllShownCuts(results, kLength, circular), expected);
      for (const auto& r : results.data) {
        EXPECT_EQ(r->score, static_cast<int32_t>(expected.size())) << r->info->id;
        EXPECT_DOUBLE_EQ(r->aveLength, circular ? c.circularMean : MeanOf(expected)) << r->info->id;
      }
    }
  }
}

// The map order of the rows that cut once: every cut at the origin stands
// before a cut after base 1, however it was stored, and ties go by id.
TEST_F(CutsAtTheOrigin, TheMapOrderTakesEveryCutAtTheOriginAsZero) {
  const auto catalogue = Catalogue({
      {.id = 1, .name = "AtOne", .site = "CCGG", .cutPos = -4},                  // CCGG at 6: cut 1
      {.id = 2, .name = "Stored40", .site = "GAATTC", .cutPos = 1},              // GAATTC at 40: cut 40
      {.id = 3, .name = "Stored0", .site = "GAATTC", .cutPos = 1, .keyPos = 2},  // the same site: cut 0
      {.id = 4, .name = "Right", .site = "GTAC", .cutPos = 19},                  // GTAC at 22: cut 40
      {.id = 5, .name = "Left", .site = "TCGA", .cutPos = -9},                   // TCGA at 10: cut 0
  });
  const DNASequence circle = Sequence(Circle({{40, "GAATTC"}, {6, "CCGG"}, {10, "TCGA"}, {22, "GTAC"}}));
  FindResultArray results = Search(circle, *catalogue, true);
  results.SortScore();
  std::vector<std::string> order;
  for (const auto& r : results.data) order.push_back(r->info->GetName());
  EXPECT_EQ(order, (std::vector<std::string>{"Stored40", "Stored0", "Right", "Left", "AtOne"}));
}

// The molecule the fault was seen on (tests/data/core/search_origin.fasta
// holds it for orvane-digest): 200 bases, "AATTC", 194 T and "G", which the
// shipped catalogue's enzymes of GAATTC and its kin cut at the origin, some
// stored as the length, and others once elsewhere (MspJI after base 183, at
// this writing). With the shipped catalogue every enzyme's mean is that of
// its shown cuts (no dual cutter cuts it), and in the map order the rows
// that cut once at the origin, however stored, stand before the others
// that cut once. The checks name no enzyme, so a new catalogue passes them.
TEST_F(CutsAtTheOrigin, TheShippedCatalogueOnAMoleculeCutAtItsOrigin) {
  const auto catalogue = ShippedCatalogue();
  ASSERT_NE(catalogue, nullptr);
  const std::string bases = "AATTC" + std::string(194, 'T') + "G";
  const DNASequence molecule(bases, "origin");
  for (const bool circular : {true, false}) {
    SCOPED_TRACE(circular ? "circular" : "linear");
    const FindResultArray results = Search(molecule, *catalogue, circular);
    const auto shown = ShownCuts(results, molecule.Length(), circular);
    for (const auto& r : results.data) {
      const auto own = shown.find(r->info->id);
      std::vector<int32_t> cuts = own == shown.end() ? std::vector<int32_t>{} : own->second;
      // A pair's mean is of both entries' cuts.
      if (!r->info->IsSymmetrical()) {
        const auto other = shown.find(r->info->unsymmetrical_pair_id);
        if (other != shown.end()) cuts.insert(cuts.end(), other->second.begin(), other->second.end());
      }
      EXPECT_DOUBLE_EQ(r->aveLength, MeanOf(cuts)) << r->info->GetName();
    }
  }
  FindResultArray circle = Search(molecule, *catalogue, true);
  FindResultArray shownRows = std::move(*circle.MargeUnsymmetrical());
  shownRows.SortScore();
  std::vector<int32_t> cutOnce;  // in map order, each at its place
  bool storedAsTheLength = false;
  for (const auto& r : shownRows.data) {
    if (r->score != 1) continue;
    cutOnce.push_back(r->GetPos(0) % molecule.Length());
    storedAsTheLength = storedAsTheLength || r->GetPos(0) == molecule.Length();
  }
  // The fault shows only with a cut at the origin stored as the length and
  // a cut elsewhere.
  ASSERT_TRUE(storedAsTheLength);
  ASSERT_TRUE(std::any_of(cutOnce.begin(), cutOnce.end(), [](int32_t place) { return place > 0; }));
  EXPECT_TRUE(std::is_sorted(cutOnce.begin(), cutOnce.end())) << testing::PrintToString(cutOnce);
}

// Dual cutters shaped as the catalogue's are: both cuts outside the site,
// one before it and one after it, N within it, the key triplet where the
// site is least ambiguous; a site that is not its own reverse complement is
// a pair whose reverse orientation is the mirror image.
const std::vector<EnzymeFields> kAloLike = {
    {.id = 1, .name = "AloLike", .site = "GAACNNNNNNTCC", .cutPos = -7, .pairId = 2, .dual = true, .cutPos2 = 25},
    {.id = 2, .name = "AloLike", .site = "GGANNNNNNGTTC", .cutPos = -7, .pairId = 1, .dual = true, .cutPos2 = 25}};
const std::vector<EnzymeFields> kBaeLike = {{.id = 1,
                                             .name = "BaeLike",
                                             .site = "ACNNNNGTAYC",
                                             .cutPos = -10,
                                             .pairId = 2,
                                             .keyPos = 7,
                                             .dual = true,
                                             .cutPos2 = 23},
                                            {.id = 2,
                                             .name = "BaeLike",
                                             .site = "GRTACNNNNGT",
                                             .cutPos = -7,
                                             .pairId = 1,
                                             .keyPos = 3,
                                             .dual = true,
                                             .cutPos2 = 26}};
const std::vector<EnzymeFields> kBplLike = {
    {.id = 1, .name = "BplLike", .site = "GAGNNNNNCTC", .cutPos = -8, .dual = true, .cutPos2 = 24}};

const std::string kAloSite = "GAACAAAAAATCC";  // at base b it cuts after b - 8 and b + 24

struct DualCase {
  const char* name;
  int32_t length;
  std::vector<EnzymeFields> entries;
  std::vector<std::pair<int32_t, std::string>> sites;  // first base, letters
  std::vector<int32_t> circularCuts;                   // shown, of the entries together
  double circularMean;
  int64_t circularAverage;  // as the texts write it
  std::vector<int32_t> linearCuts;
};

// On a circle each site stands where its cuts around it put it, before the
// sites are averaged: a site across the origin stands beside it, not
// mid-molecule, and another site beside it keeps the mean there. The
// average written is a base of the molecule: a mean half a base before the
// origin is written as 0, never as the length.
const DualCase kDualCases[] = {
    {"one site across the origin", 300, kAloLike, {{290, kAloSite}}, {14, 282}, (282 + 314) / 2.0, 298, {}},
    {"a site across the origin and one just after it",
     300,
     kAloLike,
     {{296, kAloSite}, {31, kAloSite}},
     {20, 23, 55, 288},
     ((288 + 320 - 600) + (23 + 55)) / 4.0,
     22,
     {23, 55}},
    {"sites either side of the origin, none across it",
     300,
     kAloLike,
     {{18, kAloSite}, {258, kAloSite}},
     {10, 42, 250, 282},
     (10 + 42 + 250 + 282) / 4.0,
     146,
     {10, 42, 250, 282}},
    {"cuts an odd distance apart across the origin, the key triplet too",
     300,
     kBaeLike,
     {{294, "ACAAAAGTACC"}},
     {16, 283},
     (283 + 316) / 2.0 - 300,
     0,
     {}},
    {"the reverse orientation across the origin, the key triplet too",
     250,
     kBaeLike,
     {{248, "GGTACAAAAGT"}},
     {23, 240},
     (240 + 273) / 2.0 - 250,
     7,
     {}},
    {"a palindrome across the origin",
     187,
     kBplLike,
     {{183, "GAGAAAAACTC"}},
     {19, 174},
     (174 + 206) / 2.0 - 187,
     3,
     {}},
};

// The shown cuts, the cut number, the mean and the average written of every
// row, on the circle and on the same bases as a linear molecule, which keeps
// the cuts of the sites that lie on it, as they are, and their mean.
TEST_F(CutsAtTheOrigin, DualCuttersAverageEachSiteWhereItLies) {
  for (const DualCase& c : kDualCases) {
    for (const bool circular : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (circular ? ", circular" : ", linear"));
      const auto catalogue = Catalogue(c.entries);
      const FindResultArray results = Search(Sequence(Circle(c.sites, c.length)), *catalogue, circular);
      const std::vector<int32_t>& expected = circular ? c.circularCuts : c.linearCuts;
      EXPECT_EQ(AllShownCuts(results, c.length, circular), expected);
      ASSERT_FALSE(results.data.empty());
      for (const auto& r : results.data) {
        EXPECT_EQ(r->score, static_cast<int32_t>(expected.size())) << r->info->id;
        EXPECT_DOUBLE_EQ(r->aveLength, circular ? c.circularMean : MeanOf(expected)) << r->info->id;
        if (circular) {
          EXPECT_EQ(r->RoundedMean(), c.circularAverage) << r->info->id;
        }
      }
    }
  }
}

}  // namespace
