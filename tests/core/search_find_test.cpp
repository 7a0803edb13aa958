// The site search on small molecules whose cuts can be checked by hand.
#include <gtest/gtest.h>

#include "core/searchprogress.h"
#include "search_fixtures.h"

namespace {

using namespace searchtest;

// Turns each progress call into one line of text, in call order, so a test can compare the whole
// conversation with the search at once. A missing, extra or reordered call makes the comparison
// fail.
class RecordingProgress : public SearchProgress {
 public:
  void Open(const std::string& message, int32_t maximum) override {
    calls.push_back("Open " + message + " " + std::to_string(maximum));
  }
  void SetValue(int32_t value) override { calls.push_back("SetValue " + std::to_string(value)); }
  void SetMaximum(int32_t maximum) override { calls.push_back("SetMaximum " + std::to_string(maximum)); }
  void Close() override { calls.push_back("Close"); }
  std::vector<std::string> calls;
};

using SiteSearch = SearchTest;

TEST(SearchIndex, ChunkPositionsByCodonAmbiguousLast) {
  // The casts are needed because 130 and 0x8F do not fit a signed char, and narrowing is an error
  // inside braces. The braces also keep the 0 as a real codon rather than a terminator.
  const std::string codons = {9, 3, 9, static_cast<char>(130), 0, 63, static_cast<char>(0x8F)};
  Find_::SeqIndex index;
  Find_::MakeSeqIndex(codons, 1, 5, index);
  std::vector<int32_t> order;
  for (int32_t i = 0; i < index.GetCount(); ++i) order.push_back(index.Get(i));
  // Positions count from 1 and are sorted by codon, with ties in sequence order: codon 0 is at 5,
  // 3 at 2, 9 at 1 and 3, and the ambiguous 130 at 4. Begin and End give a half-open range of
  // slots in this order, so codon 9 fills slots 2 and 3.
  EXPECT_EQ(order, (std::vector<int32_t>{5, 2, 1, 3, 4}));
  EXPECT_EQ(index.Begin(9), 2);
  EXPECT_EQ(index.End(9), 4);
  EXPECT_EQ(index.Begin(Find_::SeqIndex::kAmbiguous), 4);
  EXPECT_EQ(index.End(Find_::SeqIndex::kAmbiguous), 5);

  // The same index serves a later chunk.
  Find_::MakeSeqIndex(codons, 6, 7, index);
  // Rebuilding replaces the earlier contents, and positions still refer to the whole string, not
  // to the chunk.
  EXPECT_EQ(index.GetCount(), 2);
  EXPECT_EQ(index.Get(0), 6);
  EXPECT_EQ(index.Begin(Find_::SeqIndex::kAmbiguous), 1);
}

TEST_F(SiteSearch, WorkedExamplesLinearAndCircular) {
  auto ecoRI = Catalogue({{.id = 1, .site = "GAATTC", .cutPos = 1}});
  RecordingProgress progress;
  FindResultArray linear;
  Find_::Find_CutPos(Sequence("AGAATTCG"), *ecoRI, false, linear, &progress);
  // A cut is the site's 0-based start plus cutPos: GAATTC starts at 1, so the cut is 1 + 1 = 2.
  EXPECT_EQ(CutsOf(linear, 1), "2");
  // The value reported after a chunk is the position following it, so it can exceed the maximum: 9
  // for 8 bases.
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"Open Searching... 8", "SetValue 9", "SetMaximum 0", "Close"}));

  auto cut5 = Catalogue({{.id = 1, .site = "GAATTC", .cutPos = 5}});
  // The site starts at 4 and runs over the origin of the 7 bases, so the cut is 4 + 5 = 9, which
  // wraps to 2.
  EXPECT_EQ(CutsOf(Search(Sequence("TTCAGAA"), *cut5, true), 1), "2");
  EXPECT_EQ(CutsOf(Search(Sequence("TTCAGAA"), *ecoRI, true), 1), "5");
  EXPECT_EQ(CutsOf(Search(Sequence("TTCAGAA"), *ecoRI, false), 1), "");
}

TEST_F(SiteSearch, EmptySequenceGivesNoResultsAndStillClosesTheProgress) {
  auto ecoRI = Catalogue({{.id = 1}});
  RecordingProgress progress;
  FindResultArray results;
  Find_::Find_CutPos(Sequence(""), *ecoRI, true, results, &progress);
  EXPECT_TRUE(results.data.empty());
  // With no bases there is no SetValue call, but the closing SetMaximum 0 and Close still come.
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"Open Searching... 0", "SetMaximum 0", "Close"}));
}

// One molecule and one enzyme, with the cuts expected when the same bases are read as linear and
// as circular. An empty string means no cuts, and a trailing * marks a cut blocked by methylation.
struct EndCase {
  const char* name;
  const char* sequence;
  EnzymeFields enzyme;
  const char* linearCuts;
  const char* circularCuts;
};

// Sites at either end and across the origin. On a circular molecule a site is
// found once wherever its key triplet lies, and a methylation context that
// runs across the origin blocks the site there too.
TEST_F(SiteSearch, SitesAtTheEndsAndAcrossTheOrigin) {
  // Linear molecules drop cuts at 0, at the full length or outside the molecule. Circular ones
  // wrap them, so -2 on 10 bases gives 8, yet 0 and 10 both stay as they are. The second number of
  // a context is how many bases it starts before the site: GATCGA with 2 fits a TCGA at 0 when the
  // last two bases are GA. One matching context is enough to block, as the unmatched CCCC shows.
  const EndCase cases[] = {
      {"cut before the first base", "GAATTCAAAA", {.cutPos = -2}, "", "8"},
      {"cut at the origin", "GAATTCAAAA", {.cutPos = 0}, "", "0"},
      {"cut at the end", "AAAAGAATTC", {.cutPos = 6}, "", "10"},
      {"site across the origin", "ATTCAAAAGA", {.cutPos = 1}, "", "9"},
      {"key triplet after the origin", "ATTCAAAAGA", {.cutPos = 1, .keyPos = 3}, "", "9"},
      {"key triplet last in the site", "TCAAAAGAAT", {.cutPos = 5, .keyPos = 4}, "", "1"},
      {"context runs on past the end",
       "TCAAAAAATCGA",
       {.site = "TCGA", .cutPos = 1, .contexts = {{"TCGATC", 0}}},
       "9",
       "9*"},
      {"context begins before the origin",
       "TCGAAAAAAAGA",
       {.site = "TCGA", .cutPos = 1, .contexts = {{"GATCGA", 2}}},
       "1",
       "1*"},
      {"context inside the molecule",
       "AGATCGATCA",
       {.site = "TCGA", .cutPos = 1, .contexts = {{"GATCGA", 2}, {"CCCC", 1}}},
       "4*",
       "4*"},
  };
  for (const EndCase& c : cases) {
    // The cases set no id, so looking up enzyme 1 relies on the fixture's default.
    auto catalogue = Catalogue({c.enzyme});
    EXPECT_EQ(CutsOf(Search(Sequence(c.sequence), *catalogue, false), 1), c.linearCuts) << c.name;
    EXPECT_EQ(CutsOf(Search(Sequence(c.sequence), *catalogue, true), 1), c.circularCuts) << c.name;
  }
}

TEST_F(SiteSearch, SiteAcrossTheChunkBoundaryIsFoundOnce) {
  std::string text(1001, 'A');
  text.replace(500, 6, "GAATTC");  // key triplet at 501, site to 506
  auto ecoRI = Catalogue({{.id = 1, .cutPos = 1}});
  RecordingProgress progress;
  FindResultArray results;
  Find_::Find_CutPos(Sequence(text), *ecoRI, false, results, &progress);
  EXPECT_EQ(CutsOf(results, 1), "501");
  EXPECT_EQ(results.data[0]->count, 1);
  // The first chunk ends at position 501, so the key triplet starts on its last base and the rest
  // of the site lies in the second chunk.
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"Open Searching... 1001", "SetValue 502", "SetValue 1003",
                                                      "SetMaximum 0", "Close"}));
}

// N in the sequence fits only N in a site; a key triplet with N is searched
// as one clone per codon and still ends as one result.
TEST_F(SiteSearch, AmbiguousBasesInSiteAndSequence) {
  auto catalogue = Catalogue({{.id = 1, .name = "EcoRI", .site = "GAATTC", .cutPos = 1},
                              {.id = 2, .name = "Nkey", .site = "GCNNGC", .cutPos = 3},
                              {.id = 3, .name = "Rsite", .site = "GGRCC", .cutPos = 1}});
  // Nkey matches at 8, 12 and 16, giving cuts 11, 15 and 19. R in a site accepts A and R, but not
  // the N in the final GGNCC.
  const DNASequence seq = Sequence("GANTTCAAGCNNGCAAGCATGCAAGGACCAAGGRCCAAGGNCC");
  const FindResultArray results = Search(seq, *catalogue, false);
  ASSERT_EQ(results.data.size(), 3u);
  EXPECT_EQ(CutsOf(results, 1), "");
  EXPECT_EQ(CutsOf(results, 2), "11 15 19");
  EXPECT_EQ(CutsOf(results, 3), "25 32");
}

TEST_F(SiteSearch, OneResultPerSearchedEnzymeOnly) {
  auto catalogue =
      Catalogue({{.id = 1, .name = "HpaII", .site = "CCGG", .cutPos = 1},
                 {.id = 2, .name = "MspI", .site = "CCGG", .cutPos = 1},
                 {.id = 3, .name = "NotThere", .site = "GCGGCCGC", .cutPos = 2},
                 {.id = 4, .name = "Dual", .site = "GACNNNNNNGTC", .cutPos = -5, .dual = true, .cutPos2 = 15}});
  // HpaII and MspI share a site, and the flags leave MspI out of the search, so it has no result
  // at all. NotThere is searched without success and keeps an empty result.
  catalogue->GetData(0)->SetHasIsoshizomers(true, true);
  catalogue->GetData(1)->SetHasIsoshizomers(true, false);
  catalogue->GetData(0)->AddIsoschizomer(catalogue->GetData(1));
  const FindResultArray results = Search(Sequence("AAAAAAAACCGGAAAAGACAAAAAAGTCAAAAAA"), *catalogue, false);
  ASSERT_EQ(results.data.size(), 3u);
  EXPECT_EQ(CutsOf(results, 1), "9");
  EXPECT_EQ(ResultOf(results, 2), nullptr);
  EXPECT_EQ(CutsOf(results, 3), "");
  const FindResult* dual = ResultOf(results, 4);
  ASSERT_NE(dual, nullptr);
  EXPECT_EQ(CutsOf(results, 4), "11");
  EXPECT_TRUE(dual->isDual);
  // The offset is the distance between the two cuts, 15 - (-5) = 20. The site starts at 16, so the
  // first cut is at 11 and the second at 31.
  EXPECT_EQ(dual->dualOffset, 20);
  EXPECT_EQ(dual->score, 2);
}

// Entries whose key triplet does not lie inside the site cannot be joined
// against the codons: they are left out, and nothing reads outside a site.
TEST_F(SiteSearch, EntriesWithoutAKeyTripletInTheirSiteAreLeftOut) {
  auto catalogue = Catalogue({{.id = 1, .name = "EcoRI", .site = "GAATTC", .cutPos = 1},
                              {.id = 2, .name = "Short", .site = "GAATTC", .cutPos = 1, .keyPos = 5},
                              {.id = 3, .name = "ZeroKey", .site = "GAATTC", .cutPos = 1}});
  // Key positions count from 1, so a triplet at 5 would need bases 5 to 7 of a 6-base site, and 0
  // lies before the first base. Both are set after the catalogue is built, replacing what the
  // fixture stored.
  catalogue->GetData(1)->key_pos = 5;
  catalogue->GetData(2)->key_pos = 0;
  auto twoBases = MakeEnzyme({.id = 4, .name = "TwoBases", .site = "GAA", .cutPos = 1});
  twoBases->seq_nums = Codes("GA");
  twoBases->seq_length = 2;
  catalogue->AddData(twoBases);
  const FindResultArray results = Search(Sequence("AGAATTCGAATTC"), *catalogue, true);
  ASSERT_EQ(results.data.size(), 1u);
  EXPECT_EQ(CutsOf(results, 1), "2 8");
}

}  // namespace
