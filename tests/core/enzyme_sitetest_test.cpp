// The site test, the methylation test, the key set-up, methylation texts
// and the two-base notation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/enzyme.h"
#include "core/enzyme_.h"
#include "foundation/tandrel.h"

namespace {

// The site and methylation tests work on base codes, not letters, so each sequence passes through
// here first. SetDam and SetDcm take plain letters.
std::string codes(const std::string& letters) { return DNASeq_SeqStrToNums(letters); }

class EnzymeSiteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(BindTandrel(error)) << error;
  }
};

// pos is the 1-based place of the key, not of the site. The site starts at pos - (key_pos - 1),
// and the cut is that start - 1 + cut_pos. With the key at 3 and pos 5, the site starts at 3 and
// the cut is 3 - 1 + 1 = 3. A cut position of -10 on a site at 101 gives 101 - 1 - 10 = 90.
TEST_F(EnzymeSiteTest, Matching) {
  struct Case {
    const char* name;
    const char* site;
    int32_t keyPos;
    int32_t cutPos;
    std::string seq;
    int32_t pos;
    bool matches;
    int32_t cut;
  };
  const std::string a100(100, 'A');
  const Case cases[] = {
      {"site at base 101", "GAATTC", 1, 1, a100 + "GAATTCAAAA", 101, true, 101},
      {"sequence ends inside the site", "GAATTC", 1, 1, a100 + "GAATT", 101, false, -7},
      {"site ends at the last base", "GAATTC", 1, 1, "AAGAATTC", 3, true, 3},
      {"site starts at base 1", "GAATTC", 1, 1, "GAATTCAA", 1, true, 1},
      {"one base differs", "GAATTC", 1, 1, "AAGAATTGAA", 3, false, -7},
      {"key inside the site", "GAATTC", 3, 1, "AAGAATTCAA", 5, true, 3},
      {"backward run reaches the start first", "GAATTC", 3, 1, "AATTCGG", 2, false, -7},
      {"cut before the site", "GAATTC", 1, -10, a100 + "GAATTC", 101, true, 90},
      {"R accepts A", "CRG", 1, 0, "CAG", 1, true, 0},
      {"R accepts G", "CRG", 1, 0, "CGG", 1, true, 0},
      {"R accepts R", "CRG", 1, 0, "CRG", 1, true, 0},
      {"R refuses C", "CRG", 1, 0, "CCG", 1, false, -7},
      {"R refuses N", "CRG", 1, 0, "CNG", 1, false, -7},
      {"N accepts N", "CNG", 1, 0, "CNG", 1, true, 0},
      {"sequence N fits only site N", "CAG", 1, 0, "CNG", 1, false, -7},
      {"key place outside the site", "GAATTC", 9, 1, "GAATTCGAATTC", 9, false, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enzyme e(1, -1, "E", c.site, c.cutPos);
    // The constructor sets key_pos to 1, so a case with another key place must overwrite it
    // afterwards.
    e.key_pos = c.keyPos;
    // No matching case yields -7, so finding it again after a miss proves that Matching leaves the
    // output untouched.
    int32_t cut = -7;
    EXPECT_EQ(e.Matching(codes(c.seq), c.pos, cut), c.matches);
    EXPECT_EQ(cut, c.cut);
  }
}

// The Z empties the site, which leaves no base to compare, so any place matches and a cut is still
// reported.
TEST_F(EnzymeSiteTest, EmptySiteFitsEverywhere) {
  Enzyme e(1, -1, "Bad", "GAZ", 2);
  int32_t cut = 0;
  EXPECT_TRUE(e.Matching(codes("ACGTACGT"), 5, cut));
  EXPECT_EQ(cut, 5 - 1 + 2);
}

TEST_F(EnzymeSiteTest, SetupKey) {
  struct Case {
    const char* site;
    int32_t key;
  };
  // Three plain bases pack into six bits, at most TTT: 3 + 4 x 3 + 16 x 3 = 63. An N among the
  // first three can't be packed that way, and the key then has 0x80 set, which keeps it apart from
  // every packed value.
  const Case cases[] = {{"GAATTC", 2}, {"NGAATTC", 0x80 | 15}, {"CCNGG", 0x80 | 2}, {"TTT", 63}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    const Enzyme e(1, -1, "E", c.site, 0);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.key_pos, 1);
  }
  Enzyme empty;
  empty.SetupKey();
  EXPECT_EQ(empty.key, 0);
  EXPECT_EQ(empty.key_pos, 1);
}

// The result is the 0-based offset of the pattern in the text, or -1. The argument order matters:
// a pattern base must cover all that the text base may be, so W in the pattern takes A in the
// text, but A in the pattern does not take W.
TEST_F(EnzymeSiteTest, TestMethylationSeq) {
  struct Case {
    const char* name;
    const char* pattern;
    const char* text;
    int32_t offset;
  };
  const Case cases[] = {
      {"pattern longer than the text", "GATCA", "GATC", -1},
      {"at the very start", "GATC", "GATCAA", 0},
      {"further in", "GATC", "TTGATC", 2},
      {"ambiguous pattern admits its bases", "CCWGG", "AACCAGG", 2},
      {"and the ambiguity itself", "CCWGG", "CCWGG", 0},
      {"ambiguous text needs a pattern base holding it all", "CCAGG", "CCWGG", -1},
      {"another ambiguity does not fit", "CCWGG", "CCSGG", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Enzyme::TestMethylationSeq(codes(c.pattern), codes(c.text)), c.offset);
  }
}

// A context is added only if the text is well formed, holds the motif of the setter called and
// contains the site. The offset tells how far into the context the site begins: TCTAGA starts 2
// bases into GATCTAGA. Empty text succeeds without adding a context.
TEST_F(EnzymeSiteTest, SetDamAndSetDcmDeriveContexts) {
  struct Case {
    const char* name;
    const char* site;
    bool dcm;
    const char* text;
    bool result;
    const char* context;  // nullptr: no context added
    int32_t offset;
  };
  const Case cases[] = {
      {"empty text", "TCTAGA", false, "", true, nullptr, 0},
      {"Dam after the site", "TCTAGA", false, "TCTAGATC", true, "TCTAGATC", 0},
      {"Dam before the site", "TCTAGA", false, "GATCTAGA", true, "GATCTAGA", 2},
      {"text without the motif", "TCTAGA", false, "TCTAGACC", false, nullptr, 0},
      {"site not in the text", "GAATTC", false, "GATCAAA", false, nullptr, 0},
      {"malformed group", "TCTAGA", false, "TCTAGA(TC", false, nullptr, 0},
      {"invalid letter", "TCTAGA", false, "TCTAGATCZ", false, nullptr, 0},
      {"Dcm with a two-base group", "GGTCTC", true, "CC(A/T)GGTCTC", true, "CCWGGTCTC", 3},
      {"Dcm motif in a Dam text is no Dam context", "GGTCTC", false, "CC(A/T)GGTCTC", false, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enzyme e(1, -1, "E", c.site, 1);
    const bool result = c.dcm ? e.SetDcm(2, c.text) : e.SetDam(2, c.text);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(c.dcm ? e.dcm[2] : e.dam[2], c.text);  // stored whatever the outcome
    if (c.context == nullptr) {
      EXPECT_TRUE(e.m_met.empty());
    } else {
      // Contexts are appended, so the first is at index 0 even though the text went into slot 2.
      // The size check must stop the test before m_met[0] is read from an empty list.
      ASSERT_EQ(e.m_met.size(), 1u);
      EXPECT_EQ(e.m_met[0], codes(c.context));
      EXPECT_EQ(e.m_metOffset[0], c.offset);
    }
  }
}

// The second call replaces the text in slot 0 but adds its context to the first one, so setting a
// slot again does not withdraw the earlier context.
TEST_F(EnzymeSiteTest, SetDamTwiceKeepsBothContexts) {
  Enzyme e(1, -1, "XbaI", "TCTAGA", 1);
  EXPECT_TRUE(e.SetDam(0, "TCTAGATC"));
  EXPECT_TRUE(e.SetDam(0, "GATCTAGA"));
  EXPECT_EQ(e.dam[0], "GATCTAGA");
  EXPECT_EQ(e.m_met.size(), 2u);
}

// Each context is laid over the sequence from the site start less its offset. In the second row
// the site begins at base 9, so GATCTAGA is compared from base 7. A context that would run past
// either end does not block.
TEST_F(EnzymeSiteTest, IsMethylation) {
  Enzyme xbaI(1, -1, "XbaI", "TCTAGA", 1);
  ASSERT_TRUE(xbaI.SetDam(0, "TCTAGATC"));
  ASSERT_TRUE(xbaI.SetDam(1, "GATCTAGA"));
  struct Case {
    const char* name;
    std::string seq;
    bool blocked;
  };
  const std::string a10(10, 'A');
  const Case cases[] = {
      {"GATC overlaps after the site", a10 + "TCTAGATC" + a10, true},
      {"GATC overlaps before the site", "AAAAAAGATCTAGAAAAAA", true},
      {"no overlap", a10 + "TCTAGACC" + a10, false},
      {"context ends at the last base", a10 + "TCTAGATC", true},
      {"context needs one base more", a10 + "TCTAGAT", false},
      {"context would begin before base 1", "ATCTAGAAAA", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string seq = codes(c.seq);
    const size_t siteAt = c.seq.find("TCTAGA");
    int32_t cut = 0;
    // find counts from 0 and Matching from 1, hence the + 1. Matching must run first, because
    // IsMethylation takes the cut it reports.
    ASSERT_TRUE(xbaI.Matching(seq, static_cast<int32_t>(siteAt) + 1, cut));
    EXPECT_EQ(xbaI.IsMethylation(seq, cut), c.blocked);
  }

  // The same sequence blocks XbaI above, but this entry has no contexts, so nothing can block it.
  const Enzyme plain(2, -1, "Plain", "TCTAGA", 1);
  int32_t cut = 0;
  const std::string seq = codes(a10 + "TCTAGATC");
  ASSERT_TRUE(plain.Matching(seq, 11, cut));
  EXPECT_FALSE(plain.IsMethylation(seq, cut));
}

// A group becomes the one letter that covers both bases, in upper case, while letters outside
// groups keep their case. An unknown letter adds nothing, so (A/Z) gives A, and two of them give a
// question mark. A malformed group empties the whole result, which then looks the same as that of
// empty input.
TEST_F(EnzymeSiteTest, ConvDNASeqJoinsTheTwoBases) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"CC(A/T)GG", "CCWGG"}, {"GATC", "GATC"}, {"cc(a/t)gg", "ccWgg"}, {"(A/G)", "R"}, {"(C/T)", "Y"},
      {"(A/A)", "A"},         {"(T/T)", "T"},   {"(A/R)", "R"},         {"(A/Z)", "A"}, {"(Z/Z)", "?"},
      {"CC(A/T", ""},         {"CC(AT)GG", ""}, {"(A/T)(G/C)", "WS"},   {"AC(", ""},    {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Enzyme_ConvDNASeq(c.in), c.out);
  }
}

}  // namespace
