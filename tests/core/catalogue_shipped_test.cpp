// The enzyme.dat built beside the program: it opens with the build's key,
// loads, and holds well-known enzymes as the literature gives them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "core/find_.h"
#include "core/findresultarray.h"
#include "enzymedb/cenzyme_vendordata.h"
#include "enzymedb/vendorrecords.h"
#include "foundation/tandrel.h"
#include "framework/rbstring.h"
#include "framework/realsqldatabase.h"
#include "orvanedbkey.h"

namespace {

std::string letters(const std::string& codes) { return DNASeq_SeqNumsToStr(codes); }

class ShippedCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(BindTandrel(error)) << error;
    db = std::make_shared<rb::REALSQLDatabase>();
    db->SetDatabaseFile(std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "enzyme.dat");
    db->SetEncryptionKey(ORVANE_DB_KEY_VALUE);
    ASSERT_TRUE(db->Connect()) << "enzyme.dat does not open with the build's key";
    enzymes = std::make_unique<EnzymeArray>();
    ASSERT_TRUE(enzymes->Load(db));
  }
  static void TearDownTestSuite() {
    enzymes.reset();
    if (db) db->Close();
    db.reset();
  }

  // The entry of `name`; nullptr when there is none, which the caller
  // asserts before it reads the entry.
  static EnzymePtr named(const char* name) { return enzymes->GetData(std::string_view(name)); }

  static std::shared_ptr<rb::REALSQLDatabase> db;
  static std::unique_ptr<EnzymeArray> enzymes;
};

std::shared_ptr<rb::REALSQLDatabase> ShippedCatalogue::db;
std::unique_ptr<EnzymeArray> ShippedCatalogue::enzymes;

TEST_F(ShippedCatalogue, DoesNotOpenWithoutTheKey) {
  auto plain = std::make_shared<rb::REALSQLDatabase>();
  plain->SetDatabaseFile(db->DatabaseFile());
  EXPECT_FALSE(plain->Connect());
}

TEST_F(ShippedCatalogue, WellKnownPalindromicEnzymes) {
  struct Case {
    const char* name;
    const char* site;
    const char* text;
    int32_t cut, pair;
  };
  const Case cases[] = {
      {"EcoRI", "GAATTC", "G^AATTC", 1, 5}, {"BamHI", "GGATCC", "G^GATCC", 1, 5}, {"SmaI", "CCCGGG", "CCC^GGG", 3, 3},
      {"XbaI", "TCTAGA", "T^CTAGA", 1, 5},  {"MboI", "GATC", "^GATC", 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EnzymePtr e = named(c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(letters(e->seq_nums), c.site);
    EXPECT_EQ(e->seq_text, c.text);
    EXPECT_EQ(e->cut_pos, c.cut);
    EXPECT_EQ(e->pair_offset, c.pair);
    EXPECT_TRUE(e->IsSymmetrical());
    EXPECT_FALSE(e->IsDualCut());
    EXPECT_LT(e->unsymmetrical_pair_id, 0);
    EXPECT_EQ(e->GetNameWithCC(), c.name);
  }
}

// The cuts the search finds for one enzyme (by name, isoschizomers
// unpacked) on a linear sequence: top-strand cut positions, both cuts of a
// dual cut, each with "*" when methylation blocks it.
std::vector<std::string> searchedCuts(const EnzymeArray& enzymes, const std::string& letters, const char* name) {
  const DNASequence seq(letters, "probe");
  FindResultArray results;
  Find_::Find_CutPos(seq, enzymes, false, results);
  std::vector<std::string> cuts;
  const auto shown = results.MargeUnsymmetrical()->UnpackIsoschzomer();
  for (const FindResultPtr& r : shown->data) {
    if (r->info->GetName() != name) continue;
    for (int32_t k = 0; k < r->GetPosCount(); ++k) {
      const std::string flag = r->IsMet(k) ? "*" : "";
      cuts.push_back(rb::Str(r->GetPos(k)) + flag);
      if (r->isDual) cuts.push_back(rb::Str(r->GetPos(k) + r->dualOffset) + flag);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

// Each site, in either orientation, stands after 20 bases of padding (sequence
// bases 21 on); the expected cuts are the top-strand cut positions (the cut
// lies after that base) that the enzyme's usual notation gives there.
TEST_F(ShippedCatalogue, SearchedCutsLandWhereTheNotationSays) {
  struct Case {
    const char* name;
    const char* site;
    std::vector<std::string> cuts;
  };
  const Case cases[] = {
      {"EcoRI", "GAATTC", {"21"}},  // G^AATTC
      {"BamHI", "GGATCC", {"21"}},  // G^GATCC
      {"SmaI", "CCCGGG", {"23"}},   // CCC^GGG
      {"KpnI", "GGTACC", {"25"}},   // GGTAC^C
      {"BsaI", "GGTCTC", {"27"}},   // GGTCTC(1/5)
      {"BsaI", "GAGACC", {"15"}},   //   reverse: 5 bases before the site
      {"BsmBI", "CGTCTC", {"27"}},  // CGTCTC(1/5)
      {"BsmBI", "GAGACG", {"15"}},
      {"SapI", "GCTCTTC", {"28"}},  // GCTCTTC(1/4)
      {"SapI", "GAAGAGC", {"16"}},
      {"HphI", "GGTGA", {"33"}},  // GGTGA(8/7)
      {"HphI", "TCACC", {"13"}},
      {"MnlI", "CCTC", {"31"}},  // CCTC(7/6)
      {"MnlI", "GAGG", {"14"}},
      {"FokI", "GGATG", {"34"}},  // GGATG(9/13)
      {"FokI", "CATCC", {"7"}},
      {"AlwI", "GGATC", {"29*"}},  // GGATC(4/5), its own GATC methylated
      {"AlwI", "GATCC", {"15*"}},
      {"BaeI", "ACGGGGGTACC", {"10", "43"}},  // (10/15)ACNNNNGTAYC(12/7)
      {"BaeI", "GGTACCCCCGT", {"13", "46"}},
      // Dam and Dcm: blocked only where the methylase's motif overlaps the site.
      {"XbaI", "TCTAGA", {"21"}},
      {"XbaI", "TCTAGATC", {"21*"}},
      {"XbaI", "GATCTAGA", {"23*"}},
      {"ClaI", "ATCGAT", {"22"}},
      {"ClaI", "GATCGAT", {"23*"}},
      {"ClaI", "ATCGATC", {"22*"}},
      {"MboI", "GATC", {"20*"}},
      {"Sau3AI", "GATC", {"20"}},  // the isoschizomer Dam does not block
      {"StuI", "AGGCCTGG", {"23*"}},
      {"StuI", "AGGCCTTT", {"23"}},
  };
  const std::string padding(20, 'T');
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.site);
    EXPECT_EQ(searchedCuts(*enzymes, padding + c.site + padding, c.name), c.cuts);
  }
}

TEST_F(ShippedCatalogue, BsaIInBothOrientations) {
  const EnzymePtr forward = named("BsaI");
  ASSERT_NE(forward, nullptr);
  const EnzymePtr reverse = enzymes->FindById(forward->unsymmetrical_pair_id);
  ASSERT_NE(reverse, nullptr);
  EXPECT_EQ(reverse->unsymmetrical_pair_id, forward->id);
  EXPECT_EQ(reverse->GetName(), "BsaI");
  EXPECT_EQ(reverse->id, forward->id + 1);

  EXPECT_EQ(letters(forward->seq_nums), "GGTCTC");
  EXPECT_EQ(forward->seq_text, "GGTCTC(1/5)");
  EXPECT_EQ(forward->cut_pos, 7);
  EXPECT_EQ(forward->pair_offset, 11);
  EXPECT_EQ(forward->dcm[0], "CC(A/T)GGTCTC");
  ASSERT_EQ(forward->m_met.size(), 1u);
  EXPECT_EQ(forward->m_metOffset[0], 3);

  EXPECT_EQ(letters(reverse->seq_nums), "GAGACC");
  EXPECT_EQ(reverse->seq_text, "(5/1)GAGACC");
  EXPECT_EQ(reverse->cut_pos, -5);
  EXPECT_EQ(reverse->pair_offset, -1);
  EXPECT_EQ(reverse->dcm[0], "GAGACC(A/T)GG");
  ASSERT_EQ(reverse->m_met.size(), 1u);
  EXPECT_EQ(reverse->m_metOffset[0], 0);

  for (const EnzymePtr& e : {forward, reverse}) {
    EXPECT_FALSE(e->IsSymmetrical());
    EXPECT_FALSE(e->IsDualCut());
  }
}

TEST_F(ShippedCatalogue, BaeICutsTwiceOnBothSides) {
  const EnzymePtr forward = named("BaeI");
  ASSERT_NE(forward, nullptr);
  EXPECT_EQ(letters(forward->seq_nums), "ACNNNNGTAYC");
  EXPECT_TRUE(forward->IsDualCut());
  EXPECT_EQ(forward->seq_text, "(10/15)ACNNNNGTAYC(12/7)");
  EXPECT_EQ(forward->cut_pos, -10);
  EXPECT_EQ(forward->pair_offset, -15);
  EXPECT_EQ(forward->cut_pos2, 23);
  EXPECT_EQ(forward->pair_offset2, 18);
  // The key is the exact triplet GTA, not the ambiguous ACN.
  EXPECT_EQ(forward->key_pos, 7);
  EXPECT_EQ(forward->key, 2 + 4 * 3 + 16 * 0);

  const EnzymePtr reverse = enzymes->FindById(forward->unsymmetrical_pair_id);
  ASSERT_NE(reverse, nullptr);
  EXPECT_EQ(letters(reverse->seq_nums), "GRTACNNNNGT");
  EXPECT_TRUE(reverse->IsDualCut());
  EXPECT_EQ(reverse->cut_pos, -7);
  EXPECT_EQ(reverse->pair_offset, -12);
  EXPECT_EQ(reverse->cut_pos2, 26);
  EXPECT_EQ(reverse->pair_offset2, 21);
}

TEST_F(ShippedCatalogue, XbaIIsBlockedByOverlappingDam) {
  const EnzymePtr xba = named("XbaI");
  ASSERT_NE(xba, nullptr);
  EXPECT_EQ(xba->dam, (std::array<std::string, 4>{"GATCTAGA", "TCTAGATC", "", ""}));
  EXPECT_EQ(xba->dcm, (std::array<std::string, 4>{}));
  ASSERT_EQ(xba->m_met.size(), 2u);
  EXPECT_EQ(letters(xba->m_met[0]), "GATCTAGA");
  EXPECT_EQ(xba->m_metOffset[0], 2);
  EXPECT_EQ(letters(xba->m_met[1]), "TCTAGATC");
  EXPECT_EQ(xba->m_metOffset[1], 0);

  const std::string seq = DNASeq_SeqStrToNums("AAAATCTAGATCAAAA");
  int32_t cut = 0;
  ASSERT_TRUE(xba->Matching(seq, 5 - 1 + xba->key_pos, cut));
  EXPECT_EQ(cut, 5);
  EXPECT_TRUE(xba->IsMethylation(seq, cut));
  const EnzymePtr eco = named("EcoRI");
  ASSERT_NE(eco, nullptr);
  EXPECT_TRUE(eco->m_met.empty());
}

TEST_F(ShippedCatalogue, IsoschizomerGroups) {
  const auto memberNames = [](const EnzymePtr& key) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < key->GetIsoschiozmerCount(); ++i) names.push_back(key->GetIsoschizomer(i)->GetName());
    return names;
  };
  // GATC cut before the site: MboI and DpnII are blocked by Dam, Sau3AI and
  // the others are not, so they form two groups.
  const EnzymePtr mbo = named("MboI");
  ASSERT_NE(mbo, nullptr);
  ASSERT_TRUE(mbo->IsKeyIsoshizomer());
  EXPECT_EQ(memberNames(mbo), (std::vector<std::string>{"DpnII"}));
  const EnzymePtr sau = named("Sau3AI");
  ASSERT_NE(sau, nullptr);
  ASSERT_TRUE(sau->IsKeyIsoshizomer());
  EXPECT_TRUE(sau->m_met.empty());
  EXPECT_EQ(memberNames(sau), (std::vector<std::string>{"BstMBI", "NdeII", "Bsp143I", "BssMI", "Kzo9I"}));
  for (const auto& [name, key] : {std::pair{"DpnII", mbo}, std::pair{"NdeII", sau}}) {
    SCOPED_TRACE(name);
    const EnzymePtr member = named(name);
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(member->IsIsoschizomer());
    EXPECT_FALSE(member->IsKeyIsoshizomer());
    EXPECT_EQ(enzymes->FindKeyIsoschizomer(member), key);
  }
  // The same site cut elsewhere is another group.
  const EnzymePtr dpnI = named("DpnI");
  ASSERT_NE(dpnI, nullptr);
  EXPECT_TRUE(dpnI->IsKeyIsoshizomer());
  ASSERT_EQ(dpnI->GetIsoschiozmerCount(), 1);
  EXPECT_EQ(dpnI->GetIsoschizomer(0)->GetName(), "MalI");
  const EnzymePtr bstKTI = named("BstKTI");
  ASSERT_NE(bstKTI, nullptr);
  EXPECT_FALSE(bstKTI->IsIsoschizomer());

  // A non-palindromic group: Bso31I (two suppliers) is the key in both
  // orientations, the others follow by name; BsaI, blocked by Dcm, is
  // searched on its own.
  const EnzymePtr bso = named("Bso31I");
  ASSERT_NE(bso, nullptr);
  ASSERT_TRUE(bso->IsKeyIsoshizomer());
  const EnzymePtr bsoReverse = enzymes->FindById(bso->unsymmetrical_pair_id);
  ASSERT_NE(bsoReverse, nullptr);
  EXPECT_TRUE(bsoReverse->IsKeyIsoshizomer());
  EXPECT_EQ(memberNames(bso), (std::vector<std::string>{"BspTNI", "Eco31I"}));
  const EnzymePtr bsa = named("BsaI");
  ASSERT_NE(bsa, nullptr);
  EXPECT_FALSE(bsa->IsIsoschizomer());

  // Members are shown with their key's results, methylation flags included,
  // so every member is as sensitive to Dam and Dcm as its key. (A second
  // orientation's key holds the first orientation of each member, so the
  // texts themselves differ there.)
  for (int32_t i = 0; i < enzymes->GetCount(); ++i) {
    const EnzymePtr& key = enzymes->GetData(i);
    if (!key->IsKeyIsoshizomer()) continue;
    for (int32_t m = 0; m < key->GetIsoschiozmerCount(); ++m) {
      SCOPED_TRACE(key->GetName() + " holding " + key->GetIsoschizomer(m)->GetName());
      EXPECT_EQ(key->GetIsoschizomer(m)->dam[0].empty(), key->dam[0].empty());
      EXPECT_EQ(key->GetIsoschizomer(m)->dcm[0].empty(), key->dcm[0].empty());
    }
  }
}

TEST_F(ShippedCatalogue, EveryEntryIsSound) {
  std::string title, url;
  enzymes->GetURL(0, title, url);
  EXPECT_EQ(title, "REBASE");
  EXPECT_EQ(url.rfind("https://", 0), 0u);
  EXPECT_TRUE(enzymes->IsEnglish());

  const std::string dam = DNASeq_SeqStrToNums("GATC");
  const std::string dcm = DNASeq_SeqStrToNums("CCWGG");
  int32_t contexts = 0;
  for (int32_t i = 0; i < enzymes->GetCount(); ++i) {
    const EnzymePtr& e = enzymes->GetData(i);
    SCOPED_TRACE(e->GetName());
    ASSERT_GE(e->key_pos, 1);
    ASSERT_LE(e->key_pos + 2, e->seq_length);
    if (!e->IsSymmetrical()) {
      const EnzymePtr partner = enzymes->FindById(e->unsymmetrical_pair_id);
      ASSERT_NE(partner, nullptr);
      EXPECT_EQ(partner->unsymmetrical_pair_id, e->id);
      EXPECT_EQ(partner->seq_nums, DNASeq_toComplement(DNASeq_toReverse(e->seq_nums)));
    }
    // A site found inside its context is found at the context's offset.
    for (size_t m = 0; m < e->m_met.size(); ++m) {
      ++contexts;
      const std::string& context = e->m_met[m];
      EXPECT_TRUE(Enzyme::TestMethylationSeq(dam, context) >= 0 || Enzyme::TestMethylationSeq(dcm, context) >= 0);
      int32_t cut = 0;
      EXPECT_TRUE(e->Matching(context, e->m_metOffset[m] + e->key_pos, cut));
      EXPECT_TRUE(e->IsMethylation(context, cut));
    }
  }
  EXPECT_GT(contexts, 0);
  // The search catalogue of the whole catalogue holds exact keys only.
  const auto search = enzymes->Separate();
  EXPECT_GE(search->GetCount(), enzymes->GetCount());
  for (int32_t i = 0; i < search->GetCount(); ++i) ASSERT_LT(search->GetData(i)->key, 0x80);
}

TEST_F(ShippedCatalogue, VendorsAndTheirRecords) {
  VendorRecords records;
  ASSERT_TRUE(records.Load(db)) << records.GetFailure();
  const std::vector<CVendorConfig>& vendors = records.Vendors();
  ASSERT_EQ(vendors.size(), 15u);
  EXPECT_EQ(vendors[0].ShortName, "Thermo");
  EXPECT_EQ(vendors[0].Count(), 0);
  int32_t neb = -1;
  for (size_t v = 0; v < vendors.size(); ++v)
    if (vendors[v].ShortName == "NEB") neb = static_cast<int32_t>(v);
  ASSERT_GE(neb, 0);

  CEnzyme_VendorData data;
  data.Open(db);
  const EnzymePtr eco = named("EcoRI");
  ASSERT_NE(eco, nullptr);
  EXPECT_EQ(data.FindRecord(eco->id), 14);  // sold by fourteen suppliers
  ASSERT_EQ(data.FindRecord(eco->id, neb), 1);
  EXPECT_EQ(data.ReactionTemp(),
            "37\xC2\xB0"
            "C");
  EXPECT_EQ(data.SuppliedBuffer(), "");
  EXPECT_EQ(data.Code(0), "");
  // BsaI is NEB's alone, in both orientations.
  const EnzymePtr bsa = named("BsaI");
  ASSERT_NE(bsa, nullptr);
  EXPECT_EQ(data.FindRecord(bsa->id), 1);
  EXPECT_EQ(data.FindRecord(bsa->unsymmetrical_pair_id, neb), 1);
  EXPECT_EQ(data.FindRecord(bsa->id, 0), 0);

  // The program's copy of the tables answers as the table does.
  EXPECT_EQ(records.RecordCount(eco->id), 14);
  ASSERT_NE(records.Find(eco->id, neb), nullptr);
  EXPECT_EQ(records.Find(eco->id, neb)->reactionTemp,
            "37\xC2\xB0"
            "C");
  EXPECT_EQ(records.RecordCount(bsa->id), 1);
  EXPECT_EQ(records.Find(bsa->id, 0), nullptr);
}

}  // namespace
