// Building the shipped catalogue from its text: the cut conventions of the
// public source against the entry's own, both orientations of a site, the
// key choice, isoschizomer groups and the Dam and Dcm texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/cataloguebuilder.h"
#include "core/methylationtexts.h"
#include "foundation/tandrel.h"

namespace {

class CatalogueBuilding : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(BindTandrel(error)) << error;
  }
};

CatalogueSource source(const char* name, const char* site, int32_t fst5, int32_t fst3, const char* suppliers = "N") {
  CatalogueSource s;
  s.name = name;
  s.site = site;
  s.fst5 = fst5;
  s.fst3 = fst3;
  s.temperature = 37;
  s.suppliers = suppliers;
  return s;
}

CatalogueSource dual(const char* name, const char* site, int32_t fst5, int32_t fst3, int32_t scd5, int32_t scd3) {
  CatalogueSource s = source(name, site, fst5, fst3);
  s.scd5 = scd5;
  s.scd3 = scd3;
  return s;
}

// Every (top, bottom) cut position of e on the sequence, by a plain scan.
std::vector<std::pair<int32_t, int32_t>> cutsOn(const Enzyme& e, const std::string& letters) {
  const std::string seq = DNASeq_SeqStrToNums(letters);
  std::vector<std::pair<int32_t, int32_t>> cuts;
  for (int32_t pos = 1; pos <= static_cast<int32_t>(seq.size()); ++pos) {
    int32_t cut = 0;
    if (!e.Matching(seq, pos, cut)) continue;
    const int32_t before = cut - e.cut_pos;  // bases before the site
    cuts.emplace_back(cut, before + e.pair_offset);
    if (e.IsDualCut()) cuts.emplace_back(before + e.cut_pos2, before + e.pair_offset2);
  }
  return cuts;
}

TEST_F(CatalogueBuilding, CutConventionsOfBothOrientations) {
  struct Case {
    const char* name;
    CatalogueSource source;
    CatalogueCuts forward;
    CatalogueCuts reverse;
    const char* forwardText;
    const char* reverseText;
  };
  const Case cases[] = {
      {"inside the site", source("EcoRI", "GAATTC", 1, -1), {1, 5}, {1, 5}, "G^AATTC", "G^AATTC"},
      {"blunt in the middle", source("SmaI", "CCCGGG", 3, -3), {3, 3}, {3, 3}, "CCC^GGG", "CCC^GGG"},
      {"outside the site", source("BsaI", "GGTCTC", 7, 5), {7, 11}, {-5, -1}, "GGTCTC(1/5)", "(5/1)GAGACC"},
      {"at the edge", source("BsrDI", "GCAATG", 8, 0), {8, 6}, {0, -2}, "GCAATG(2/0)", "(0/2)CATTGC"},
      {"twice",
       dual("BaeI", "ACNNNNGTAYC", -10, -26, 23, 7),
       {-10, -15, true, 23, 18},
       {-7, -12, true, 26, 21},
       "(10/15)ACNNNNGTAYC(12/7)",
       "(7/12)GRTACNNNNGT(15/10)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t length = static_cast<int32_t>(c.source.site.size());
    const CatalogueCuts forward = CatalogueBuilder::ConvertCuts(c.source, length);
    EXPECT_EQ(forward, c.forward);
    EXPECT_EQ(CatalogueBuilder::MirrorCuts(forward, length), c.reverse);
    EXPECT_EQ(CatalogueBuilder::MirrorCuts(c.reverse, length), forward);
    EXPECT_EQ(CatalogueBuilder::SiteText(c.source.site, forward), c.forwardText);
    const std::string reverseSite =
        DNASeq_SeqNumsToStr(DNASeq_toComplement(DNASeq_toReverse(DNASeq_SeqStrToNums(c.source.site))));
    EXPECT_EQ(CatalogueBuilder::SiteText(reverseSite, c.reverse), c.reverseText);
  }
}

TEST_F(CatalogueBuilding, EntriesCutWhereTheEnzymesCut) {
  const std::vector<CatalogueSource> sources{source("EcoRI", "GAATTC", 1, -1), source("BsaI", "GGTCTC", 7, 5),
                                             dual("BaeI", "ACNNNNGTAYC", -10, -26, 23, 7)};
  CatalogueBuilder builder;
  EnzymeArray enzymes;
  std::vector<std::string> skipped;
  builder.Build(sources, {{'N', "NEB", "New England Biolabs"}}, enzymes, skipped);
  ASSERT_EQ(enzymes.GetCount(), 5);  // EcoRI, BsaI twice, BaeI twice

  using Cuts = std::vector<std::pair<int32_t, int32_t>>;
  const std::string a20(20, 'A');
  struct Case {
    const char* name;
    int32_t entry;
    std::string seq;
    Cuts cuts;  // (top strand, bottom strand) cut positions
  };
  const Case cases[] = {
      // G^AATTC at bases 3..8: top after 3, bottom after 7.
      {"EcoRI", 0, "AAGAATTCAA", {{3, 7}}},
      // GGTCTC at 5..10 cuts N^NNNN_ after it: top after 11, bottom after 15.
      {"BsaI on the top strand", 1, "AAAAGGTCTCAGCTTAAAA", {{11, 15}}},
      // GAGACC at 8..13 is GGTCTC on the bottom strand: the cuts lie
      // upstream, top after 2 and bottom after 6.
      {"BsaI on the bottom strand", 2, "AAAAGCTGAGACCAAAA", {{2, 6}}},
      // ACNNNNGTAYC at 21..31, (10/15) before and (12/7) after it.
      {"BaeI", 3, a20 + "ACAAAAGTACC" + a20, {{10, 5}, {43, 38}}},
      // GGTACNNNNGT is the bottom-strand site: (15/10) before, (7/12) after
      // on that strand are (7/12) before and (15/10) after on this one.
      {"BaeI on the bottom strand", 4, a20 + "GGTACTTTTGT" + a20, {{13, 8}, {46, 41}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cutsOn(*enzymes.GetData(c.entry), c.seq), c.cuts);
  }
}

TEST_F(CatalogueBuilding, KeyIsTheLeastAmbiguousTriplet) {
  struct Case {
    const char* site;
    int32_t keyPos;
    int32_t key;
  };
  const Case cases[] = {
      {"GAATTC", 1, 2},
      {"ACNNNNGTAYC", 7, 2 + 4 * 3 + 16 * 0},  // GTA
      {"CCNGG", 1, 0x80 | 2},                  // every triplet holds the N: the first
      {"NNRGATC", 4, 2 + 4 * 0 + 16 * 3},      // GAT
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    Enzyme e(1, -1, "E", c.site, 0);
    CatalogueBuilder::ChooseKey(e);
    EXPECT_EQ(e.key_pos, c.keyPos);
    EXPECT_EQ(e.key, c.key);
  }
}

TEST_F(CatalogueBuilding, MethylationTexts) {
  struct Case {
    const char* site;
    Methylase methylase;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"TCTAGA", Methylase::Dam, {"GATCTAGA", "TCTAGATC"}},
      {"TCGA", Methylase::Dam, {"GATCGA", "TCGATC"}},
      {"GATC", Methylase::Dam, {"GATC"}},
      {"GAAGA", Methylase::Dam, {"GAAGATC"}},
      {"GAATTC", Methylase::Dam, {}},
      {"CCWGG", Methylase::Dcm, {"CC(A/T)GG"}},
      {"GGTCTC", Methylase::Dcm, {"CC(A/T)GGTCTC"}},
      {"GAGACC", Methylase::Dcm, {"GAGACC(A/T)GG"}},
      {"YGGCCR", Methylase::Dcm, {"CCTGGCC(A/G)", "(C/T)GGCCAGG"}},
      {"GGWCC", Methylase::Dcm, {"CC(A/T)GG(A/T)CC", "GG(A/T)CC(A/T)GG"}},
      // Only the outer C of CCWGG would lie inside: not blocked.
      {"TTTTC", Methylase::Dcm, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    const std::vector<std::string> texts = MethylationTexts(c.site, c.methylase);
    EXPECT_EQ(texts, c.texts);
    // Every text gives back a context at its place.
    Enzyme e(1, -1, "E", c.site, 0);
    for (size_t i = 0; i < texts.size(); ++i)
      EXPECT_TRUE(c.methylase == Methylase::Dam ? e.SetDam(static_cast<int>(i), texts[i])
                                                : e.SetDcm(static_cast<int>(i), texts[i]));
    EXPECT_EQ(e.m_met.size(), texts.size());
  }
  EXPECT_EQ(MethylationTexts("TCTAGA", Methylase::Dam, 1), std::vector<std::string>{"GATCTAGA"});
}

TEST_F(CatalogueBuilding, BuildMakesPairsGroupsAndVendors) {
  std::vector<CatalogueSource> sources{
      source("AbcI", "GGATCC", 1, -1, "BN"),
      source("XbaI", "TCTAGA", 1, -1, "BN"),
      source("BsaI", "GGTCTC", 7, 5, "N"),
      source("BstXY", "GGTCTC", 7, 5, "BN"),
      source("DefI", "GGATCC", 1, -1, "BKN"),
      source("OthI", "GGATCC", 3, -3, "BKNR"),  // same site, other cuts
      source("AaaI", "GGATCC", 1, -1, "BKN"),   // ties with DefI: the name decides
      source("Lopsided", "CNNG", 13, 13, "N"),
      source("Short", "CC", 1, -1, "N"),
      source("Unsold", "GAATTC", 1, -1, ""),
      // XbaI's and BsaI's sites and cuts, sold more widely, but not blocked
      // by methylation: not grouped with XbaI or BsaI.
      source("XbaX", "TCTAGA", 1, -1, "BKN"),
      source("Eco31X", "GGTCTC", 7, 5, "B"),
  };
  const std::vector<CatalogueVendor> vendors{{'B', "Thermo", "Thermo Fisher Scientific"},
                                             {'K', "Takara", "Takara Bio Inc."},
                                             {'N', "NEB", "New England Biolabs"}};
  CatalogueBuilder builder;
  EnzymeArray enzymes;
  std::vector<std::string> skipped;
  builder.Build(sources, vendors, enzymes, skipped);

  EXPECT_EQ(skipped, (std::vector<std::string>{"Lopsided: palindromic site with asymmetric cuts",
                                               "Short: site unusable", "Unsold: no supplier"}));
  ASSERT_EQ(enzymes.GetCount(), 12);
  EXPECT_EQ(enzymes.GetEnzymeCount(), 9);
  for (int32_t i = 0; i < enzymes.GetCount(); ++i) EXPECT_EQ(enzymes.GetData(i)->id, i + 1);

  const EnzymePtr bsa = enzymes.GetData(2);
  const EnzymePtr bsaReverse = enzymes.GetData(3);
  EXPECT_EQ(bsa->unsymmetrical_pair_id, bsaReverse->id);
  EXPECT_EQ(bsaReverse->unsymmetrical_pair_id, bsa->id);
  EXPECT_EQ(DNASeq_SeqNumsToStr(bsaReverse->seq_nums), "GAGACC");
  EXPECT_FALSE(bsa->IsSymmetrical());
  EXPECT_TRUE(enzymes.GetData(0)->IsSymmetrical());

  // Groups: AaaI (3 suppliers, first by name) holds AbcI and DefI; OthI
  // stays alone. BstXY (2 suppliers) is the key of Eco31X, in both
  // orientations; BsaI, blocked by Dcm, stays out of that group, and so does
  // XbaI, blocked by Dam, out of XbaX's.
  const auto named = [&enzymes](const char* name) { return enzymes.GetData(std::string_view(name)); };
  const EnzymePtr aaa = named("AaaI");
  ASSERT_NE(aaa, nullptr);
  ASSERT_TRUE(aaa->IsKeyIsoshizomer());
  ASSERT_EQ(aaa->GetIsoschiozmerCount(), 2);
  EXPECT_EQ(aaa->GetIsoschizomer(0)->GetName(), "DefI");
  EXPECT_EQ(aaa->GetIsoschizomer(1)->GetName(), "AbcI");
  const EnzymePtr oth = named("OthI");
  ASSERT_NE(oth, nullptr);
  EXPECT_FALSE(oth->IsIsoschizomer());
  const EnzymePtr bstXY = named("BstXY");
  ASSERT_NE(bstXY, nullptr);
  EXPECT_TRUE(bstXY->IsKeyIsoshizomer());
  const EnzymePtr bstXYReverse = enzymes.FindById(bstXY->unsymmetrical_pair_id);
  ASSERT_NE(bstXYReverse, nullptr);
  EXPECT_TRUE(bstXYReverse->IsKeyIsoshizomer());
  ASSERT_EQ(bstXY->GetIsoschiozmerCount(), 1);
  const EnzymePtr eco31X = named("Eco31X");
  ASSERT_NE(eco31X, nullptr);
  EXPECT_EQ(bstXY->GetIsoschizomer(0), eco31X);
  EXPECT_FALSE(eco31X->IsKeyIsoshizomer());
  const EnzymePtr eco31XReverse = enzymes.FindById(eco31X->unsymmetrical_pair_id);
  ASSERT_NE(eco31XReverse, nullptr);
  EXPECT_TRUE(eco31XReverse->IsIsoschizomer());
  EXPECT_FALSE(bsa->IsIsoschizomer());
  EXPECT_FALSE(bsaReverse->IsIsoschizomer());
  const EnzymePtr xba = named("XbaI");
  const EnzymePtr xbaX = named("XbaX");
  ASSERT_NE(xba, nullptr);
  ASSERT_NE(xbaX, nullptr);
  EXPECT_FALSE(xba->IsIsoschizomer());
  EXPECT_FALSE(xbaX->IsIsoschizomer());

  // Dam and Dcm for the enzymes known to be blocked.
  EXPECT_EQ(xba->dam[0], "GATCTAGA");
  EXPECT_EQ(xba->dam[1], "TCTAGATC");
  EXPECT_EQ(xba->m_met.size(), 2u);
  EXPECT_EQ(bsa->dcm[0], "CC(A/T)GGTCTC");
  EXPECT_EQ(bsaReverse->dcm[0], "GAGACC(A/T)GG");
  EXPECT_TRUE(bstXY->m_met.empty());

  std::string title, url;
  enzymes.GetURL(0, title, url);
  EXPECT_EQ(title, "REBASE");
  EXPECT_EQ(url, "https://rebase.neb.com");
  EXPECT_TRUE(enzymes.IsEnglish());
  // One vendor record per entry and known supplier: AbcI 2, XbaI 2, BsaI
  // 1 + 1, BstXY 2 + 2, DefI 3, OthI 3 (R is no vendor), AaaI 3, XbaX 3,
  // Eco31X 1 + 1.
  EXPECT_EQ(builder.GetVendorRecordCount(), 24);
}

TEST_F(CatalogueBuilding, ParsingNamesTheBadLine) {
  std::vector<CatalogueSource> sources;
  std::string error;
  ASSERT_TRUE(
      CatalogueBuilder::ParseEnzymes("# comment\n\nEcoRI\tGAATTC\t1\t-1\t-\t-\t37\tBN\r\n"
                                     "BaeI\tACNNNNGTAYC\t-10\t-26\t23\t7\t37\tN\n",
                                     sources, error));
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].suppliers, "BN");
  EXPECT_FALSE(sources[0].scd5.has_value());
  EXPECT_EQ(sources[1].scd3.value_or(0), 7);

  const char* bad[] = {"EcoRI\tGAATTC\t1\t-1\t-\t-\t37", "EcoRI\tGAATTC\tx\t-1\t-\t-\t37\tB",
                       "EcoRI\tGAATTC\t1\t-1\t5\t-\t37\tB", "\tGAATTC\t1\t-1\t-\t-\t37\tB"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(CatalogueBuilder::ParseEnzymes(std::string("# c\n") + line + "\n", sources, error));
    EXPECT_EQ(error, "enzyme line 2 is malformed");
  }

  std::vector<CatalogueVendor> vendors;
  ASSERT_TRUE(
      CatalogueBuilder::ParseVendors("B\tThermo\tThermo Fisher\nN\tNEB\tNew England Biolabs\n", vendors, error));
  ASSERT_EQ(vendors.size(), 2u);
  EXPECT_EQ(vendors[1].code, 'N');
  EXPECT_EQ(vendors[1].shortName, "NEB");
  EXPECT_EQ(vendors[1].name, "New England Biolabs");
  for (const char* line : {"BN\tTwo\tTwo letters\n", "B\tThermo Fisher\n", "B\t\tThermo Fisher\n"}) {
    EXPECT_FALSE(CatalogueBuilder::ParseVendors(line, vendors, error)) << line;
    EXPECT_EQ(error, "vendor line 1 is malformed") << line;
  }
}

}  // namespace
