// The enzyme entry: construction, flags, names, clone and isoschizomer list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/enzyme.h"
#include "core/enzymearray.h"
#include "foundation/tandrel.h"

namespace {

// BindTandrel runs once for the whole suite, before the first test, and its error text is printed
// if it fails. ASSERT_TRUE can stand here because the set-up function returns void.
class EnzymeEntry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(BindTandrel(error)) << error;
  }
};

TEST_F(EnzymeEntry, EmptyEntryHasNoIdAndNoPair) {
  const Enzyme e;
  EXPECT_EQ(e.id, -1);
  EXPECT_EQ(e.unsymmetrical_pair_id, -1);
  EXPECT_EQ(e.flags, 0);
  EXPECT_EQ(e.seq_length, 0);
  for (const std::string& text : e.dam) EXPECT_TRUE(text.empty());
  EXPECT_TRUE(e.m_met.empty());
  EXPECT_EQ(e.GetIsoschiozmerCount(), 0);
}

// Symmetry comes from the site itself: GAATTC reads the same on the other strand, while GACGC
// reads GCGTC there. A sixth argument, the second cut, is what makes an entry dual.
TEST_F(EnzymeEntry, ConstructorsSetSiteFlagsAndKey) {
  const Enzyme palindromic(1, -1, "EcoRI", "GAATTC", 1);
  EXPECT_TRUE(palindromic.IsSymmetrical());
  EXPECT_FALSE(palindromic.IsDualCut());
  EXPECT_EQ(palindromic.seq_length, 6);
  EXPECT_EQ(palindromic.cut_pos, 1);
  EXPECT_EQ(palindromic.cut_pos2, 0);
  EXPECT_EQ(palindromic.key, 2);  // GAA: 2 + 4 x 0 + 16 x 0
  EXPECT_EQ(palindromic.key_pos, 1);
  EXPECT_EQ(palindromic.GetNameWithCC(), "EcoRI");

  const Enzyme dual(2, 3, "Xyz", "GACGC", 5, 10);
  EXPECT_FALSE(dual.IsSymmetrical());
  EXPECT_TRUE(dual.IsDualCut());
  EXPECT_EQ(dual.unsymmetrical_pair_id, 3);
  EXPECT_EQ(dual.cut_pos2, 10);

  // Z is no base letter, and it empties the whole site instead of being skipped. The key then
  // reads 0, which is also what a site beginning AAA would pack to, so key 0 alone does not mark
  // an empty site.
  const Enzyme invalid(4, -1, "Bad", "GAZTC", 1);
  EXPECT_TRUE(invalid.seq_nums.empty());
  EXPECT_EQ(invalid.seq_length, 0);
  EXPECT_EQ(invalid.key, 0);
  EXPECT_EQ(invalid.key_pos, 1);
}

// The code adds a slash and its own text, so "Abc" with "R" has length 3 + 1 + 1 = 5. Setting an
// empty code takes the slash away too.
TEST_F(EnzymeEntry, DisplayNameFollowsNameAndCode) {
  Enzyme e;
  e.SetName("Abc");
  EXPECT_EQ(e.GetNameWithCC(), "Abc");
  EXPECT_EQ(e.GetLengthWithCC(), 3);
  e.SetCC("R");
  EXPECT_EQ(e.GetNameWithCC(), "Abc/R");
  EXPECT_EQ(e.GetLengthWithCC(), 5);
  EXPECT_EQ(e.GetNameOnly(), "Abc");
  e.SetCC("");
  EXPECT_EQ(e.GetNameWithCC(), "Abc");
  EXPECT_EQ(e.GetLengthWithCC(), 3);
  e.SetName("Ab\xC3\xA9");  // two-byte character: the length counts bytes
  EXPECT_EQ(e.GetLengthWithCC(), 4);
}

TEST_F(EnzymeEntry, FlagSettersTouchOnlyTheirBits) {
  Enzyme e;
  // Starting with two other bits set would expose a setter that overwrites the field. Clearing a
  // bit that is already clear must also change nothing.
  e.flags = Enzyme::FlagDualCut | Enzyme::FlagNonKey;
  e.SetIsSymmetrical(false);
  EXPECT_EQ(e.flags, Enzyme::FlagDualCut | Enzyme::FlagNonKey);
  e.SetIsSymmetrical(true);
  EXPECT_EQ(e.flags, Enzyme::FlagSymmetrical | Enzyme::FlagDualCut | Enzyme::FlagNonKey);
  e.SetIsDualCut(false);
  EXPECT_EQ(e.flags, Enzyme::FlagSymmetrical | Enzyme::FlagNonKey);
}

TEST_F(EnzymeEntry, GroupFlags) {
  struct Case {
    bool has, isKey;
    bool member, key;
  };
  // In the last row isKey is true but has is false: an entry outside a group can't be its key, and
  // its member count reads 0 although a member was added just before.
  const Case cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.has << c.isKey);
    Enzyme e;
    e.flags = Enzyme::FlagSymmetrical;
    e.AddIsoschizomer(std::make_shared<Enzyme>());
    e.SetHasIsoshizomers(c.has, c.isKey);
    EXPECT_EQ(e.IsIsoschizomer(), c.member);
    EXPECT_EQ(e.IsKeyIsoshizomer(), c.key);
    EXPECT_TRUE(e.IsSymmetrical());
    EXPECT_EQ(e.GetIsoschiozmerCount(), c.has ? 1 : 0);
  }
}

TEST_F(EnzymeEntry, CloneSharesMembersButOwnsItsLists) {
  Enzyme source(1, -1, "Key", "GGATCC", 1);
  source.SetCC("K");
  source.SetHasIsoshizomers(true, true);
  auto member = std::make_shared<Enzyme>(2, -1, "Member", "GGATCC", 1);
  source.AddIsoschizomer(member);
  ASSERT_TRUE(source.SetDam(0, "GGATCC"));

  const EnzymePtr clone = source.Clone();
  // Pointer equality shows that the member is shared, not copied. The changes made to the clone
  // below must therefore not reach the source's lists.
  EXPECT_EQ(clone->GetIsoschizomer(0), member);
  EXPECT_EQ(clone->GetNameWithCC(), "Key/K");
  EXPECT_EQ(clone->m_met, source.m_met);
  clone->AddIsoschizomer(std::make_shared<Enzyme>());
  clone->m_met.clear();
  clone->dam[0] = "changed";
  EXPECT_EQ(source.GetIsoschiozmerCount(), 1);
  EXPECT_EQ(source.m_met.size(), 1u);
  EXPECT_EQ(source.dam[0], "GGATCC");
}

TEST_F(EnzymeEntry, ReconfIsoschizomersPointsMembersAtCatalogueEntries) {
  EnzymeArray catalogue;
  auto real = std::make_shared<Enzyme>(12, -1, "Real", "GGATCC", 1);
  catalogue.AddData(real);

  // An entry in no group has nothing to look up, so the call succeeds.
  Enzyme outside;
  EXPECT_TRUE(outside.ReconfIsoschizomers(catalogue));

  Enzyme key;
  key.SetHasIsoshizomers(true, true);
  auto first = std::make_shared<Enzyme>();
  first->id = 12;
  auto missing = std::make_shared<Enzyme>();
  missing->id = 99;
  key.AddIsoschizomer(first);
  key.AddIsoschizomer(missing);
  EXPECT_FALSE(key.ReconfIsoschizomers(catalogue));
  EXPECT_EQ(key.GetIsoschizomer(0), real);
  EXPECT_EQ(key.GetIsoschizomer(1), missing);
}

}  // namespace
