// The sequence filters, the base counts and the site test.
#include <string>

#include "tandrelfixture.h"

namespace tandreltest {
namespace {

class SequenceFilters : public TandrelTest {};

// Each row runs the same text through both filters. The texts are std::string rather than char
// pointers because one of them holds a zero byte.
struct FilterCase {
  const char* name;
  std::string text;
  std::string dnaFiltered;  // DNASequenceFilter
  std::string dynFiltered;  // DynSequenceFilter
};

// DNASequenceFilter is called through the program's binding, which the suite's set-up makes, and
// DynSequenceFilter through the host by its declaration. The rows show where they differ: "LOCUS"
// keeps only "CUS" in the first, while the second keeps all five letters in lower case and turns a
// dash into "x".
TEST_F(SequenceFilters, KeepTheirCharacters) {
  // The row with a zero byte passes its length, 7, because a string built from the bare literal
  // would end at that zero and the C and G behind it would go untested.
  const FilterCase cases[] = {
      {"LOCUS keeps C, U and S", "LOCUS", "CUS", "locus"},
      {"separators dropped", "1 acgt\tAC\r\nGT*/9", "acgtACGT", "acgtacgt"},
      {"dash", "AC-GT", "AC-GT", "acxgt"},
      {"letters no base stands for", "EFIJLOPQZ efijlopqz", "", "efijlopqzefijlopqz"},
      {"every nucleotide letter", "ABCDGHKMNRSTUVWXYabcdghkmnrstuvwxy", "ABCDGHKMNRSTUVWXYabcdghkmnrstuvwxy",
       "abcdghkmnrstuvwxyabcdghkmnrstuvwxy"},
      {"bytes above 127 and zero bytes", std::string("A\xC3\x80\0C\xFFG", 7), "ACG", "acg"},
      {"empty", "", "", ""},
  };
  for (const FilterCase& c : cases) {
    EXPECT_EQ(DNASequenceFilter(c.text), c.dnaFiltered) << c.name;
    EXPECT_EQ(CallStringMethod("DynSequenceFilter(inText As String) As String", c.text), c.dynFiltered) << c.name;
  }
}

using SequenceInfoMethod = void (*)(REALstring, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*);

// The five counts of a row add up to the length of its text, since each byte falls under exactly
// one of them.
struct InfoCase {
  const char* name;
  std::string text;
  int a, c, g, t, other;
};

TEST(BaseCounts, CountEveryByteOnce) {
  // The function type is written by hand and has to agree with the declaration: one string, then a
  // pointer for each ByRef parameter.
  const auto info = Host().Bind<SequenceInfoMethod>(
      "DNAGetSequenceInfo(inText As String, ByRef outA As Integer, ByRef outC As Integer, ByRef outG As Integer, "
      "ByRef outT As Integer, ByRef outOther As Integer)");
  ASSERT_NE(info, nullptr);
  const InfoCase cases[] = {
      {"empty", "", 0, 0, 0, 0, 0},
      {"both cases", "AaCcGgTt", 2, 2, 2, 2, 0},
      {"U counts as T", "UuT", 0, 0, 0, 3, 0},
      {"N, dash and every other byte are other", std::string("N-x 1\n\0\xFF", 8), 0, 0, 0, 0, 8},
      {"mixed", "GATTACA", 3, 1, 1, 2, 0},
  };
  for (const InfoCase& c : cases) {
    // Starting at -1 shows that the method writes all five counters, including those that end at
    // 0.
    int32_t a = -1, cc = -1, g = -1, t = -1, other = -1;
    const rb::PluginString in(c.text);
    info(in.get(), &a, &cc, &g, &t, &other);
    EXPECT_EQ(a, c.a) << c.name;
    EXPECT_EQ(cc, c.c) << c.name;
    EXPECT_EQ(g, c.g) << c.name;
    EXPECT_EQ(t, c.t) << c.name;
    EXPECT_EQ(other, c.other) << c.name;
  }
  // Were a nil text to leave the counters alone, their sum would be -5 and not 0.
  int32_t a = -1, cc = -1, g = -1, t = -1, other = -1;
  info(nullptr, &a, &cc, &g, &t, &other);
  EXPECT_EQ(a + cc + g + t + other, 0) << "nil text: five zeros";
  EXPECT_EQ(a, 0);
}

using MatchingMethod = int32_t (*)(REALstring, REALstring, int32_t, int32_t);

// Both positions count from 1. The site is laid so that its byte keyPos falls on sequence byte
// testPos, so it begins at testPos - keyPos + 1: with 4 and 3 that is 2, where GAATTC stands. The
// result is 0 for a match and -1 for anything else.
struct MatchingCase {
  const char* name;
  std::string seq;   // codes
  std::string site;  // codes
  int testPos;
  int keyPos;
  int result;
};

TEST(SiteMatching, SiteCoversTheSequenceAtAPosition) {
  const auto matching = Host().Bind<MatchingMethod>(
      "DNASeqMatching(inSeqNums As String, inEnzymeSeqNums As String, inTestPos As Integer, inEnzymeKeyPos As "
      "Integer) As Integer");
  ASSERT_NE(matching, nullptr);
  // A, C, G and T have one bit each (1, 2, 4, 8) and an ambiguity code joins the bits of its
  // bases. The rows below agree with one rule: every bit of the sequence byte must be set in the
  // site byte. Site R (5) covers A (1), but site A does not cover R.
  const std::string gaattc = Bytes({4, 1, 1, 8, 8, 2});
  const std::string seq = Bytes({2, 4, 1, 1, 8, 8, 2, 1});  // CGAATTCA
  // The last two rows guard the position arithmetic, as INT32_MIN - 6 + 1 does not fit in 32 bits,
  // nor does INT32_MAX plus the length of the site.
  const MatchingCase cases[] = {
      {"exact site, key first", seq, gaattc, 2, 1, 0},
      {"exact site, key in the middle", seq, gaattc, 4, 3, 0},
      {"exact site, key last", seq, gaattc, 7, 6, 0},
      {"one base off", seq, gaattc, 3, 1, -1},
      {"site runs past the end", seq, gaattc, 5, 1, -1},
      {"site runs before the start", seq, gaattc, 1, 3, -1},
      {"NNN runs before the start", Bytes({1, 2, 4}), Bytes({15, 15, 15}), 1, 2, -1},
      {"NNN runs past the end", Bytes({1, 2, 4}), Bytes({15, 15, 15}), 3, 2, -1},
      {"NNN fits plain and ambiguous bases", Bytes({1, 15, 5, 2}), Bytes({15, 15, 15}), 2, 1, 0},
      {"NNN does not wrap", Bytes({1, 15, 5, 2}), Bytes({15, 15, 15}), 3, 1, -1},
      {"site R covers sequence A", Bytes({1}), Bytes({5}), 1, 1, 0},
      {"site A does not cover sequence R", Bytes({5}), Bytes({1}), 1, 1, -1},
      {"sequence N fits only site N", Bytes({15}), Bytes({14}), 1, 1, -1},
      {"sequence byte 0 fits any site", Bytes({0, 0}), Bytes({1, 8}), 1, 1, 0},
      {"key position 0", seq, gaattc, 2, 0, -1},
      {"key position beyond the site", seq, gaattc, 2, 7, -1},
      {"empty site", seq, "", 2, 1, -1},
      {"empty sequence", "", gaattc, 1, 1, -1},
      {"test position far out", seq, gaattc, INT32_MAX, 1, -1},
      {"test position far before", seq, gaattc, INT32_MIN, 6, -1},
  };
  for (const MatchingCase& c : cases) {
    const rb::PluginString s(c.seq), e(c.site);
    EXPECT_EQ(matching(s.get(), e.get(), c.testPos, c.keyPos), c.result) << c.name;
  }
  EXPECT_EQ(matching(nullptr, nullptr, 1, 1), -1) << "nil strings read as empty";
}

}  // namespace
}  // namespace tandreltest
