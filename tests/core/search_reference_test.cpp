// The search against a plain scan that tests every position of the molecule
// against every catalogue entry, with no index, no chunks and no padding; and
// the symmetries every correct search keeps: rotating a circular molecule
// moves every cut by the same amount, reverse-complementing mirrors them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "search_fixtures.h"
#include "shippedcatalogue.h"

namespace {

using namespace searchtest;

using Cuts = std::vector<std::pair<int32_t, bool>>;  // position, methylation flag

// The base at 1-based position x of the molecule; 0 (no base) outside a
// linear one.
unsigned char BaseAt(const std::string& codes, int64_t x, bool circular) {
  const auto length = static_cast<int64_t>(codes.size());
  if (circular) return static_cast<unsigned char>(codes[static_cast<size_t>(((x - 1) % length + length) % length)]);
  return x >= 1 && x <= length ? static_cast<unsigned char>(codes[static_cast<size_t>(x - 1)]) : 0;
}

// Whether pattern fits the molecule from position `first` on: each molecule
// base lies within the pattern's base.
bool FitsAt(const std::string& pattern, const std::string& codes, int64_t first, bool circular) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    const unsigned char q = BaseAt(codes, first + static_cast<int64_t>(i), circular);
    if (q == 0 || (static_cast<unsigned char>(pattern[i]) & q) != q) return false;
  }
  return true;
}

// What the plain scan expects of one enzyme: the merged positions as stored
// (each site at its first cut), and every cut placed on the molecule with
// its site's flag, both cuts of a dual cut, in ascending order.
struct Expected {
  Cuts stored;
  Cuts placed;
};

// Every searched entry's cuts: the key triplet of a site at each position p
// of the molecule, the first cut p - key_pos + cut_pos, for a dual cut the
// second cut_pos2 - cut_pos further on. A linear molecule keeps a cut only
// between two of its bases and a site only while one of its cuts is kept;
// a circular one moves every cut by whole lengths into 0..length (stored)
// or 0..length - 1 (placed).
std::map<int32_t, Expected> ReferenceScan(const DNASequence& seq, const EnzymeArray& catalogue, bool circular) {
  const std::string& codes = seq.seq_nums;
  const auto length = static_cast<int64_t>(codes.size());
  std::map<int32_t, Expected> cutsById;
  if (length == 0) return cutsById;
  const auto inside = [&](int64_t cut) { return circular || (cut > 0 && cut < length); };
  const auto placed = [&](int64_t cut) { return static_cast<int32_t>(((cut % length) + length) % length); };
  for (int32_t i = 0; i < catalogue.GetCount(); ++i) {
    const Enzyme& e = *catalogue.GetData(i);
    if (e.IsIsoschizomer() && !e.IsKeyIsoshizomer()) continue;
    Expected& cuts = cutsById[e.id];
    // A site longer than the molecule is never on it, circular or not.
    if (e.seq_length > length) continue;
    for (int64_t p = 1; p <= length; ++p) {
      const int64_t siteStart = p - e.key_pos + 1;
      if (!FitsAt(e.seq_nums, codes, siteStart, circular)) continue;
      bool met = false;
      for (size_t c = 0; c < e.m_met.size(); ++c)
        met = met || FitsAt(e.m_met[c], codes, siteStart - e.m_metOffset[c], circular);
      int64_t cut = p - e.key_pos + e.cut_pos;
      const int64_t second = cut + e.cut_pos2 - e.cut_pos;
      const bool firstInside = inside(cut);
      const bool secondInside = e.IsDualCut() && inside(second);
      if (!firstInside && !secondInside) continue;
      if (firstInside) cuts.placed.emplace_back(placed(cut), met);
      if (secondInside) cuts.placed.emplace_back(placed(second), met);
      if (circular) {
        while (cut < 0) cut += length;
        while (cut > length) cut -= length;
      }
      cuts.stored.emplace_back(static_cast<int32_t>(cut), met);
    }
    // Merged form: ascending, one per position, unflagged when any copy is.
    std::sort(cuts.stored.begin(), cuts.stored.end());
    cuts.stored.erase(std::unique(cuts.stored.begin(), cuts.stored.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      cuts.stored.end());
    std::sort(cuts.placed.begin(), cuts.placed.end());
  }
  return cutsById;
}

// The cut number the scan expects: the placed cuts of the enzyme and, for
// an unsymmetrical pair, of its partner too.
int32_t ExpectedScore(const std::map<int32_t, Expected>& expected, const Enzyme& e) {
  auto count = static_cast<int32_t>(expected.at(e.id).placed.size());
  const auto partner = expected.find(e.unsymmetrical_pair_id);
  if (!e.IsSymmetrical() && partner != expected.end()) count += static_cast<int32_t>(partner->second.placed.size());
  return count;
}

// Every cut of the per-cut split, by enzyme id, in ascending order.
std::map<int32_t, Cuts> SplitCuts(const FindResultArray& results, int32_t length, bool circular) {
  std::map<int32_t, Cuts> out;
  const auto split = results.Separate(length, circular);
  for (const auto& r : split->data) out[r->info->id].emplace_back(r->GetPos(0), r->IsMet(0));
  for (auto& [id, cuts] : out) std::sort(cuts.begin(), cuts.end());
  return out;
}

Cuts CutList(const FindResult& r) {
  Cuts cuts;
  for (int32_t k = 0; k < r.GetPosCount(); ++k) cuts.emplace_back(r.GetPos(k), r.IsMet(k));
  return cuts;
}

std::string RandomSequence(uint32_t seed, size_t length) {
  std::mt19937 random(seed);
  const std::string ambiguous = "MRWSYKVHDBNNNN";
  std::string text;
  for (size_t i = 0; i < length; ++i) {
    if (random() % 100 < 3) {
      text += ambiguous[random() % ambiguous.size()];
    } else {
      text += "ACGT"[random() % 4];
    }
  }
  if (length > 20000) text.replace(length / 2, 60, std::string(60, 'N'));
  return text;
}

// Entries that exercise every path: key triplets after the site's first
// base, ambiguous keys and sites, cuts far outside the site, dual cuts, an
// unsymmetrical pair, an isoschizomer group, methylation contexts with
// ambiguous bases, a site longer than the shortest molecules.
std::unique_ptr<EnzymeArray> HandMadeCatalogue() {
  auto catalogue = Catalogue({
      {.id = 1, .name = "EcoRI", .site = "GAATTC", .cutPos = 1, .pairOffset = 5},
      {.id = 2, .name = "KeyMid", .site = "GAATTC", .cutPos = 3, .keyPos = 3, .pairOffset = 3},
      {.id = 3, .name = "KeyLast", .site = "CCTNAGG", .cutPos = 2, .keyPos = 5, .pairOffset = 5},
      {.id = 4, .name = "NStart", .site = "NNCGNN", .cutPos = 3, .pairOffset = 3},
      {.id = 5, .name = "Deg", .site = "RGCGCY", .cutPos = 5, .pairOffset = 1},
      {.id = 6, .name = "FarOut", .site = "GATGC", .cutPos = -9, .pairId = 7},
      {.id = 7, .name = "FarOut", .site = "GCATC", .cutPos = 14, .pairId = 6},
      {.id = 8, .name = "Dual", .site = "GACNNNNNNGTC", .cutPos = -7, .dual = true, .cutPos2 = 19},
      {.id = 9,
       .name = "DamBlock",
       .site = "TCGA",
       .cutPos = 1,
       .pairOffset = 3,
       .contexts = {{"TCGATC", 0}, {"GATCGA", 2}}},
      {.id = 10,
       .name = "DcmBlock",
       .site = "GGCC",
       .cutPos = 2,
       .pairOffset = 2,
       .contexts = {{"CCWGGCC", 3}, {"GGCCWGG", 0}}},
      {.id = 11, .name = "Key", .site = "CCGG", .cutPos = 1, .pairOffset = 3},
      {.id = 12, .name = "Member", .site = "CCGG", .cutPos = 1, .pairOffset = 3},
      {.id = 13, .name = "Long", .site = "GCNNNNNNNNNNNNNNNNGC", .cutPos = 10, .pairOffset = 10},
  });
  catalogue->GetData(10)->SetHasIsoshizomers(true, true);
  catalogue->GetData(11)->SetHasIsoshizomers(true, false);
  catalogue->GetData(10)->AddIsoschizomer(catalogue->GetData(11));
  return catalogue;
}

class SearchReference : public SearchTest {
 protected:
  // Compares every searched enzyme of one molecule and topology.
  void ExpectSameAsReference(const std::string& text, const EnzymeArray& catalogue, bool circular,
                             const std::string& what) {
    const DNASequence seq(text, "random");
    ASSERT_EQ(seq.Length(), static_cast<int32_t>(text.size())) << what;
    const FindResultArray results = Search(seq, catalogue, circular);
    const std::map<int32_t, Expected> expected = ReferenceScan(seq, catalogue, circular);
    const std::map<int32_t, Cuts> split = SplitCuts(results, seq.Length(), circular);
    ASSERT_EQ(results.data.size(), expected.size()) << what;
    for (const auto& [id, cuts] : expected) {
      const FindResult* r = ResultOf(results, id);
      ASSERT_NE(r, nullptr) << what << " id " << id;
      const std::string name = what + " " + r->info->GetName() + " id " + std::to_string(id);
      EXPECT_EQ(CutList(*r), cuts.stored) << name;
      EXPECT_EQ(r->count, static_cast<int32_t>(cuts.stored.size())) << name;
      EXPECT_EQ(split.count(id) ? split.at(id) : Cuts(), cuts.placed) << name;
      EXPECT_EQ(r->score, ExpectedScore(expected, *r->info)) << name;
    }
  }

  void SweepLengths(const EnzymeArray& catalogue, const char* name) {
    uint32_t seed = 20261214;
    for (size_t length : {5, 17, 999, 1000, 1001, 2500, 30011}) {
      const std::string text = RandomSequence(seed++, length);
      for (bool circular : {false, true}) {
        ExpectSameAsReference(text, catalogue, circular,
                              std::string(name) + (circular ? " circular " : " linear ") + std::to_string(length));
      }
    }
  }
};

TEST_F(SearchReference, HandMadeCatalogueMatchesAPlainScan) { SweepLengths(*HandMadeCatalogue(), "hand-made"); }

// Dual-cut sites at both ends of a linear molecule: at the start the first
// cut falls before base 1 and only the second lies inside; at the end the
// second falls past the last base. The shipped BcgI and AloI show it on a
// molecule a reader can check: BcgI (CGANNNNNNTGC, cuts 10 before and 12
// after the site) at base 5 cuts after base 28 only; AloI (GAACNNNNNNTCC,
// 7 before and 12 after) at base 208 cuts after base 200 only; BaeI in the
// middle keeps both cuts.
TEST_F(SearchReference, DualCutSitesAtBothEndsOfALinearMolecule) {
  // 150 bases without another site of the three (tests/data/core/search_dualends.fasta holds the same molecule).
  const std::string middle =
      "CTTCTGTAAATGACGCGCCCCGGTCTTGTCACATCCCCACTTCACGGGGTTAAGTGCTTGCAGCAGAACGCGGTAATCACATATCTATCATACCCAACCAAGATAT"
      "TTGTCGTCCTAGTGACCATGAGGAAGCTAACGAAGGTACAAGCC";
  const std::string shippedCase =
      "AAAA"
      "CGAAAAAAATGC" +
      middle + "ACAAAAGTATC" + std::string(30, 'A') +
      "GAACAAAAAATCC"
      "TTTT";
  const auto shipped = ShippedCatalogue();
  ASSERT_NE(shipped, nullptr);
  for (bool circular : {false, true}) {
    ExpectSameAsReference(shippedCase, *shipped, circular, circular ? "circular ends" : "linear ends");
  }
  const DNASequence seq(shippedCase, "ends");
  ASSERT_EQ(seq.Length(), 224);
  const FindResultArray results = Search(seq, *shipped, false);
  const std::map<int32_t, Cuts> split = SplitCuts(results, seq.Length(), false);
  for (const auto& [name, cuts] : std::map<std::string, Cuts>{
           {"BcgI", {{28, false}}}, {"AloI", {{200, false}}}, {"BaeI", {{156, false}, {189, false}}}}) {
    const FindResult* r = nullptr;
    for (const auto& candidate : results.data) {
      if (candidate->info->GetName() == name && candidate->GetPosCount() > 0) r = candidate.get();
    }
    ASSERT_NE(r, nullptr) << name;
    EXPECT_EQ(split.at(r->info->id), cuts) << name;
  }

  // The hand-made dual cut (GACNNNNNNGTC, cuts 7 before and 7 after the
  // site) right at each end, and a molecule just long enough for one site.
  const auto handMade = HandMadeCatalogue();
  for (const std::string& text : {"GACAAAAAAGTC" + RandomSequence(6, 40) + "GACTTTTTTGTC", std::string("GACAAAAAAGTC"),
                                  "AGACAAAAAAGTCA" + RandomSequence(7, 5)}) {
    for (bool circular : {false, true}) ExpectSameAsReference(text, *handMade, circular, "hand-made ends " + text);
  }
}

TEST_F(SearchReference, ShippedCatalogueMatchesAPlainScan) {
  const auto catalogue = ShippedCatalogue();
  ASSERT_NE(catalogue, nullptr) << "enzyme.dat beside the test";
  ASSERT_GT(catalogue->GetCount(), 100);
  SweepLengths(*catalogue, "shipped");
}

// A circular molecule shorter than a site is not cut by it, however often
// the molecule's repeats would spell the site; a site exactly as long as the
// circle still is.
TEST_F(SearchReference, ShortCirclesAreCutOnlyBySitesThatFitThem) {
  auto catalogue = Catalogue({
      {.id = 1, .name = "Four", .site = "CCCC", .cutPos = 2},
      {.id = 2, .name = "Six", .site = "ACGACG", .cutPos = 3},
      {.id = 3, .name = "Five", .site = "CGWCG", .cutPos = 5},
      {.id = 4, .name = "Thirteen", .site = "ACGTAACGTAACG", .cutPos = 7},
      {.id = 5, .name = "Gapped", .site = "GCNNNNNNNNNNG", .cutPos = 7},
      {.id = 6, .name = "GappedKey", .site = "GNNNNNNNNNGCG", .cutPos = 7, .keyPos = 11},
  });
  struct Case {
    const char* circle;
    std::vector<int32_t> cutting;  // ids with a cut
  };
  const Case cases[] = {
      {"C", {}},
      {"ACG", {}},
      {"ACGTA", {}},
      {"GAAAAAAAAAGC", {}},
      {"CCCC", {1}},
      {"ACGACG", {2, 3}},
      {"ACGTAACGTAACG", {2, 3, 4}},
      {"GCAAAAAAAAAAG", {5}},
      {"GAAAAAAAAAGCG", {6}},
  };
  const auto shipped = ShippedCatalogue();
  ASSERT_NE(shipped, nullptr);
  for (const Case& c : cases) {
    for (bool circular : {true, false}) {
      const std::string what = std::string(c.circle) + (circular ? " circular" : " linear");
      ExpectSameAsReference(c.circle, *catalogue, circular, what);
      ExpectSameAsReference(c.circle, *shipped, circular, "shipped " + what);
    }
    const FindResultArray results = Search(Sequence(c.circle), *catalogue, true);
    std::vector<int32_t> cutting;
    for (const auto& r : results.data) {
      if (r->score > 0) cutting.push_back(r->info->id);
    }
    EXPECT_EQ(cutting, c.cutting) << c.circle;
  }
  // The molecule that showed it: a circular ACG was cut by PcsI and Hpy99I.
  for (const auto& r : Search(Sequence("ACG"), *shipped, true).data) EXPECT_EQ(r->score, 0) << r->info->GetName();
}

// Cuts of every result, each taken modulo the length (0 and length are one
// place on a circular molecule) after moving it by `shift`.
std::map<int32_t, Cuts> CircularCuts(const FindResultArray& results, int64_t length, int64_t shift) {
  std::map<int32_t, Cuts> out;
  for (const auto& r : results.data) {
    Cuts& cuts = out[r->info->id];
    for (int32_t k = 0; k < r->GetPosCount(); ++k) {
      cuts.emplace_back(static_cast<int32_t>(((r->GetPos(k) + shift) % length + length) % length), r->IsMet(k));
    }
    std::sort(cuts.begin(), cuts.end());
  }
  return out;
}

TEST_F(SearchReference, RotatingACircularMoleculeMovesEveryCutAlike) {
  const auto shipped = ShippedCatalogue();
  ASSERT_NE(shipped, nullptr);
  const auto handMade = HandMadeCatalogue();
  const std::string text = RandomSequence(77, 4000);
  const DNASequence seq(text, "rotated");
  for (const EnzymeArray* catalogue : {handMade.get(), shipped.get()}) {
    const auto before = CircularCuts(Search(seq, *catalogue, true), 4000, 0);
    for (int32_t origin : {1, 2, 999, 1000, 1001, 3998, 3999}) {
      DNASequence rotated = seq;
      rotated.SetOrigin(origin);
      EXPECT_EQ(CircularCuts(Search(rotated, *catalogue, true), 4000, origin), before) << "origin " << origin;
    }
  }
}

// Palindromic entries whose two strands are cut alike: on the reverse
// complement the top-strand cuts are the mirrored bottom-strand cuts, a site's
// cut c at length - (c - cut_pos + pair_offset).
TEST_F(SearchReference, ReverseComplementMirrorsTheCuts) {
  const auto shipped = ShippedCatalogue();
  ASSERT_NE(shipped, nullptr);
  const auto handMade = HandMadeCatalogue();
  const std::string text = RandomSequence(4242, 3001);
  const DNASequence seq(text, "mirrored");
  DNASequence mirror = seq;
  mirror.Reverse();
  mirror.Complement();
  const auto symmetricCuts = [](const Enzyme& e) {
    return e.IsSymmetrical() && e.cut_pos + e.pair_offset == e.seq_length &&
           (!e.IsDualCut() || e.cut_pos2 + e.pair_offset2 == e.seq_length);
  };
  for (bool circular : {false, true}) {
    for (const EnzymeArray* catalogue : {handMade.get(), shipped.get()}) {
      const FindResultArray forward = Search(seq, *catalogue, circular);
      const FindResultArray backward = Search(mirror, *catalogue, circular);
      int checked = 0;
      for (const auto& r : forward.data) {
        if (!symmetricCuts(*r->info)) continue;
        const FindResult* m = ResultOf(backward, r->info->id);
        ASSERT_NE(m, nullptr);
        std::vector<int32_t> expected, found;
        // The top-strand cut on the mirror is the bottom-strand cut here.
        const int32_t toBottom = r->info->pair_offset - r->info->cut_pos;
        for (int32_t k = 0; k < r->GetPosCount(); ++k) {
          expected.push_back(((3001 - r->GetPos(k) - toBottom) % 3001 + 3001) % 3001);
        }
        for (int32_t k = 0; k < m->GetPosCount(); ++k) found.push_back(m->GetPos(k) % 3001);
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << r->info->GetName() << (circular ? " circular" : " linear");
        checked += r->GetPosCount();
      }
      EXPECT_GT(checked, 50);
    }
  }
}

}  // namespace
