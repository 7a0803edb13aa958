// The enzyme catalogue in memory: counts, look-ups, groups, comments, help
// links, the search catalogue and the key index.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/enzymearray.h"
#include "foundation/dynarrayindex.h"
#include "foundation/tandrel.h"
#include "framework/exceptions.h"

namespace {

// Builds small enzyme catalogues by hand and checks what the in-memory container answers. The
// helper makes one shared entry with a fixed cut position of 1; the fixture binds Tandrel once,
// before the first test, and supplies a five-entry catalogue that several tests extend. From there
// the tests follow the data from adding entries to look-ups by name, id and index, then into
// isoschizomer groups, the expanded search catalogue and the key index. Entries are shared
// pointers, so many checks compare identity rather than content.
EnzymePtr entry(int32_t id, int32_t pairId, const char* name, const char* site) {
  return std::make_shared<Enzyme>(id, pairId, name, site, 1);
}

class CatalogueArray : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(BindTandrel(error)) << error;
  }

  // EcoRI (palindromic), BsaI as a pair, BamHI and its isoschizomer BstI.
  void fill(EnzymeArray& enzymes) {
    enzymes.AddData(entry(1, -1, "EcoRI", "GAATTC"));
    enzymes.AddData(entry(2, 3, "BsaI", "GGTCTC"));
    // The two orientations name each other as pair (2 and 3), and the true argument marks this one
    // as the second half. That is why five entries count as four enzymes.
    enzymes.AddData(entry(3, 2, "BsaI", "GAGACC"), true);
    enzymes.AddData(entry(4, -1, "BamHI", "GGATCC"));
    enzymes.AddData(entry(5, -1, "BstI", "GGATCC"));
  }
};

TEST_F(CatalogueArray, EmptyCatalogue) {
  EnzymeArray enzymes;
  EXPECT_EQ(enzymes.GetCount(), 0);
  EXPECT_EQ(enzymes.GetEnzymeCount(), 0);
  EXPECT_EQ(enzymes.Separate()->GetCount(), 0);
  EXPECT_EQ(enzymes.GetKeyIndex().GetCount(), 0);
  EXPECT_TRUE(enzymes.ReconfIsoschizomers());
  EXPECT_EQ(enzymes.FindName("EcoRI"), -1);
  EXPECT_EQ(enzymes.FindById(1), nullptr);
}

TEST_F(CatalogueArray, CountsPairsOnce) {
  EnzymeArray enzymes;
  fill(enzymes);
  EXPECT_EQ(enzymes.GetCount(), 5);
  EXPECT_EQ(enzymes.GetEnzymeCount(), 4);
  // The language is set before Clear to show that it survives, while entries, comments and links
  // go.
  enzymes.SetIsEnglish(true);
  enzymes.SetComment(1, "c");
  enzymes.AddURL("t", "u");
  enzymes.Clear();
  EXPECT_EQ(enzymes.GetCount(), 0);
  EXPECT_EQ(enzymes.GetEnzymeCount(), 0);
  EXPECT_EQ(enzymes.GetCommentCount(), 0);
  EXPECT_EQ(enzymes.GetURLCount(), 0);
  EXPECT_TRUE(enzymes.IsEnglish());
}

TEST_F(CatalogueArray, LookUps) {
  EnzymeArray enzymes;
  fill(enzymes);
  // A code on EcoRI must not change its look-up: the bare name still matches and "EcoRI/R" does
  // not.
  enzymes.GetData(0)->SetCC("R");
  struct Case {
    const char* name;
    int32_t index;
  };
  // Matching is case-sensitive, and a name shared by a pair gives its first orientation: BsaI sits
  // at 1 and 2 and answers 1.
  const Case byName[] = {{"EcoRI", 0}, {"ecori", -1}, {"EcoRI/R", -1}, {"BsaI", 1}, {"BstI", 4}, {"", -1}};
  for (const Case& c : byName) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(enzymes.FindName(c.name), c.index);
    // The string_view picks the overload by name, which answers an unknown name with nullptr; the
    // overload by index throws instead.
    EXPECT_EQ(enzymes.GetData(std::string_view(c.name)), c.index < 0 ? nullptr : enzymes.GetData(c.index));
  }
  EXPECT_EQ(enzymes.FindById(3), enzymes.GetData(2));
  EXPECT_EQ(enzymes.FindById(42), nullptr);
  EXPECT_THROW(enzymes.GetData(5), rb::OutOfBoundsException);
  EXPECT_THROW(enzymes.GetData(-1), rb::OutOfBoundsException);
  EXPECT_THROW(enzymes.SetData(5, nullptr), rb::OutOfBoundsException);
  EXPECT_THROW(enzymes.GetCommentId(0), rb::OutOfBoundsException);
  // An entry has four Dam texts, slots 0 to 3, so 4 is the first slot out of range.
  EXPECT_THROW(enzymes.GetData(0)->SetDam(4, "GATC"), rb::OutOfBoundsException);
  EXPECT_THROW(enzymes.GetData(0)->GetIsoschizomer(0), rb::OutOfBoundsException);
}

TEST_F(CatalogueArray, IsoschizomerGroups) {
  EnzymeArray enzymes;
  fill(enzymes);
  auto bsmI = entry(6, 7, "BsmX", "GGTCTC");
  enzymes.AddData(bsmI);
  enzymes.AddData(entry(7, 6, "BsmX", "GAGACC"), true);

  // The first name in the list becomes the key, and its entry is what the call returns.
  const EnzymePtr bam = enzymes.SetIsoschizomers({"BamHI", "BstI"});
  ASSERT_EQ(bam, enzymes.GetData(3));
  EXPECT_TRUE(bam->IsKeyIsoshizomer());
  EXPECT_EQ(bam->GetIsoschiozmerCount(), 1);
  EXPECT_TRUE(enzymes.GetData(4)->IsIsoschizomer());
  EXPECT_FALSE(enzymes.GetData(4)->IsKeyIsoshizomer());

  // A non-palindromic key: both orientations are keys holding the member's
  // first orientation; the member's second orientation is a plain member.
  const EnzymePtr bsa = enzymes.SetIsoschizomers({"BsaI", "BsmX"});
  ASSERT_EQ(bsa, enzymes.GetData(1));
  EXPECT_TRUE(enzymes.GetData(2)->IsKeyIsoshizomer());
  EXPECT_EQ(enzymes.GetData(2)->GetIsoschizomer(0), bsmI);
  EXPECT_EQ(bsa->GetIsoschizomer(0), bsmI);
  EXPECT_FALSE(enzymes.GetData(6)->IsKeyIsoshizomer());
  EXPECT_TRUE(enzymes.GetData(6)->IsIsoschizomer());

  struct Case {
    const char* name;
    int32_t index;
    int32_t keyIndex;  // -1: nullptr
  };
  // An entry outside any group is its own key. The BsmX entry at 5 is held by both BsaI records, 1
  // and 2, and the answer expected is 2.
  const Case cases[] = {{"outside a group", 0, 0}, {"a key", 3, 3}, {"a member", 4, 3}, {"a pair member", 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(enzymes.FindKeyIsoschizomer(enzymes.GetData(c.index)), enzymes.GetData(c.keyIndex));
  }

  EXPECT_EQ(enzymes.SetIsoschizomers({}), nullptr);
  // An unknown key name refuses the whole list, so EcoRI must stay ungrouped.
  EXPECT_EQ(enzymes.SetIsoschizomers({"Nothing", "EcoRI"}), nullptr);
  EXPECT_FALSE(enzymes.GetData(0)->IsIsoschizomer());

  // Clearing the groups drops the comments too, so one is set here to be lost.
  enzymes.SetComment(1, "c");
  enzymes.ClearIsoschizomers();
  EXPECT_EQ(enzymes.GetCommentCount(), 0);
  for (int32_t i = 0; i < enzymes.GetCount(); ++i) {
    EXPECT_FALSE(enzymes.GetData(i)->IsIsoschizomer());
    EXPECT_EQ(enzymes.GetData(i)->GetIsoschiozmerCount(), 0);
  }
}

TEST_F(CatalogueArray, MemberWhoseKeyIsGoneHasNoKey) {
  EnzymeArray enzymes;
  auto member = entry(5, -1, "BstI", "GGATCC");
  // Flagged as a member but not as a key, with no key in the catalogue to hold it. The answer is
  // nullptr, not the entry itself as for an ungrouped one.
  member->SetHasIsoshizomers(true, false);
  enzymes.AddData(member);
  EXPECT_EQ(enzymes.FindKeyIsoschizomer(member), nullptr);
}

TEST_F(CatalogueArray, CommentsAndHelpLinks) {
  EnzymeArray enzymes;
  enzymes.SetComment(4, "first");
  enzymes.SetComment(9, "other");
  // Setting a comment again for the same id replaces it, so the count stays at 2. No entry with
  // that id is needed: this catalogue has none.
  enzymes.SetComment(4, "second");
  EXPECT_EQ(enzymes.GetCommentCount(), 2);
  EXPECT_EQ(enzymes.GetComment(4), "second");
  EXPECT_EQ(enzymes.GetComment(5), "");
  EXPECT_EQ(enzymes.GetCommentId(0), 4);
  EXPECT_EQ(enzymes.GetCommentByIndex(1), "other");

  enzymes.AddURL("REBASE", "https://rebase.neb.com");
  // A tab inside the title acts as the separator when read back: "part" comes out as the link and
  // "url" is not returned.
  enzymes.AddURL("Title\tpart", "url");
  std::string title = "x", url = "y";
  enzymes.GetURL(0, title, url);
  EXPECT_EQ(title, "REBASE");
  EXPECT_EQ(url, "https://rebase.neb.com");
  enzymes.GetURL(1, title, url);
  EXPECT_EQ(title, "Title");
  EXPECT_EQ(url, "part");
  // An index out of range empties both strings instead of throwing.
  enzymes.GetURL(2, title, url);
  EXPECT_EQ(title, "");
  EXPECT_EQ(url, "");
  enzymes.GetURL(-1, title, url);
  EXPECT_EQ(title, "");
}

TEST_F(CatalogueArray, SeparateExpandsAmbiguousKeys) {
  struct Case {
    const char* name;
    const char* site;
    size_t clones;
  };
  // The key is the first three letters here, and the clones are the product of the bases each
  // allows: NNN gives 4 x 4 x 4 = 64, ANA 1 x 4 x 1 = 4, RYA 2 x 2 x 1 = 4.
  const Case cases[] = {
      {"exact key", "GAATTC", 1},
      {"N N N", "NNNGG", 64},
      {"A N A", "ANAGG", 4},
      {"R Y exact", "RYAGG", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnzymeArray enzymes;
    enzymes.AddData(entry(7, -1, "E", c.site));
    const auto search = enzymes.Separate();
    ASSERT_EQ(static_cast<size_t>(search->GetCount()), c.clones);
    std::set<int32_t> keys;
    for (int32_t i = 0; i < search->GetCount(); ++i) {
      const EnzymePtr& clone = search->GetData(i);
      EXPECT_NE(clone, enzymes.GetData(0));
      EXPECT_EQ(clone->id, 7);
      // A resolved key packs three bases at two bits each, so it lies in 0 to 63; ambiguous keys
      // carry 0x80.
      EXPECT_LT(clone->key, 64);
      keys.insert(clone->key);
    }
    EXPECT_EQ(keys.size(), c.clones);
    EXPECT_EQ(search->GetEnzymeCount(), search->GetCount());
  }
  // The source keeps its ambiguous key.
  EnzymeArray enzymes;
  enzymes.AddData(entry(7, -1, "E", "NNNGG"));
  enzymes.Separate();
  // An ambiguous key is 0x80 plus the site code of its first base, 15 for N.
  EXPECT_EQ(enzymes.GetData(0)->key, 0x80 | 15);
}

TEST_F(CatalogueArray, SeparateDropsAKeyWithoutBases) {
  EnzymeArray enzymes;
  auto broken = entry(1, -1, "E", "GAATTC");
  // Code 0 allows no base, so the triplet expands to 1 x 0 x 1 = 0 clones. The key is set by hand
  // to the ambiguous form for G (4), because the constructor derived it from the intact site.
  broken->seq_nums[1] = 0;
  broken->key = 0x80 | 4;
  enzymes.AddData(broken);
  enzymes.AddData(entry(2, 3, "Pair", "GGTCTC"));
  enzymes.AddData(entry(3, 2, "Pair", "GAGACC"), true);
  const auto search = enzymes.Separate();
  ASSERT_EQ(search->GetCount(), 2);
  EXPECT_EQ(search->GetData(0)->id, 2);
  // In the search catalogue the two orientations of a pair count as two enzymes, not one.
  EXPECT_EQ(search->GetEnzymeCount(), 2);
}

TEST_F(CatalogueArray, KeyIndexOrdersByKeyAndIsRebuiltAfterAChange) {
  EnzymeArray enzymes;
  const char* sites[] = {"TTTAAA", "GAATTC", "AAAGGG", "CCCGGG", "GGATCC", "ACGT", "TGCA",
                         "GCGC",   "CATG",   "AGCT",   "TCGA",   "GTAC",   "CTAG"};
  int32_t id = 1;
  for (const char* site : sites) enzymes.AddData(entry(id++, -1, "E", site));
  // A failed ASSERT in here leaves the lambda, not the test. The index is fetched anew on each
  // call because adding an entry makes the earlier order stale.
  const auto checkOrder = [&enzymes] {
    DynArrayIndex& index = enzymes.GetKeyIndex();
    ASSERT_EQ(index.GetCount(), enzymes.GetCount());
    std::set<int> places;
    for (int k = 0; k < index.GetCount(); ++k) {
      places.insert(index.Get(k));
      if (k > 0) {
        EXPECT_LE(enzymes.GetData(index.Get(k - 1))->key, enzymes.GetData(index.Get(k))->key);
      }
    }
    // Order alone would also hold if one entry were indexed twice; as many distinct places as
    // entries rules that out.
    EXPECT_EQ(places.size(), static_cast<size_t>(enzymes.GetCount()));
  };
  checkOrder();
  DynArrayIndex* first = &enzymes.GetKeyIndex();
  EXPECT_EQ(&enzymes.GetKeyIndex(), first);  // kept while nothing changes

  enzymes.AddData(entry(id++, -1, "New", "AAAAAA"));
  checkOrder();
  int found = -1;
  // AAA codes as 0, a key that both AAAGGG and the new AAAAAA have. The check below expects the
  // newer entry, so it depends on how equal keys are ordered and searched.
  ASSERT_TRUE(enzymes.GetKeyIndex().Find(rb::Variant(int32_t{0}), found));
  EXPECT_EQ(enzymes.GetData(enzymes.GetKeyIndex().Get(found))->GetName(), "New");
}

}  // namespace
