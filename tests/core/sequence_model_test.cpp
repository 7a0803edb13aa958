// The sequence model: codes from letters, rotation, reversal, complement and
// partial sequences.
#include <gtest/gtest.h>

#include <string>

#include "core/dnasequence.h"
#include "foundation/tandrel.h"

namespace {

// Checks that a sequence keeps its base codes, codon codes, origin and flags in step while it is
// loaded, rotated, reversed, complemented or cut. Each test builds its own sequences and reads
// back their letters, codes or state, so the tests share none. The suite calls BindTandrel once
// before its first test and reports the error text if that fails.
class SequenceModel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(BindTandrel(error)) << error;
  }
};

TEST_F(SequenceModel, LettersBecomeCodesAndReadBackUpperCase) {
  // u takes code 8 and reads back as T, while '-' and 'x' both take 0x0f and read back as N.
  const DNASequence seq("acgu-x", "s");
  EXPECT_EQ(seq.seq_nums, std::string("\x01\x02\x04\x08\x0f\x0f", 6));
  EXPECT_EQ(seq.GetSequenceStr(), "ACGTNN");
  EXPECT_EQ(seq.seq_num3s.size(), seq.seq_nums.size());
  EXPECT_EQ(seq.GetName(), "s");
}

TEST_F(SequenceModel, InvalidCharacterLeavesTheSequenceEmpty) {
  const DNASequence seq("ACGT1", "bad");
  EXPECT_TRUE(seq.seq_nums.empty());
  EXPECT_TRUE(seq.seq_num3s.empty());
}

TEST_F(SequenceModel, SetOriginNormalisesAgainstTheUnrotatedSequence) {
  struct Case {
    const char* name;
    int32_t firstOrigin;  // applied first (0: none)
    int32_t p;
    int32_t origin;
    const char* letters;
  };
  // The offset is added to the current origin and the sum wrapped into 0 to 9: 3 + 8 = 11 gives 1,
  // and -1 gives 9.
  const Case cases[] = {
      {"fourth base first", 0, 3, 3, "AAGCCGACGT"},          {"offset adds to the origin", 3, 8, 1, "GTAAGCCGAC"},
      {"negative wraps to the end", 0, -1, 9, "ACGTAAGCCG"}, {"full length is unrotated", 0, 10, 0, "CGTAAGCCGA"},
      {"zero is unrotated", 0, 0, 0, "CGTAAGCCGA"},          {"far beyond the length", 0, 1000000003, 3, "AAGCCGACGT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DNASequence seq("CGTAAGCCGA", "ten");
    if (c.firstOrigin != 0) seq.SetOrigin(c.firstOrigin);
    seq.SetOrigin(c.p);
    EXPECT_EQ(seq.GetOrigin(), c.origin);
    EXPECT_EQ(seq.GetSequenceStr(), c.letters);
    seq.ResetOrigin();
    EXPECT_EQ(seq.GetSequenceStr(), "CGTAAGCCGA");
    EXPECT_EQ(seq.GetOrigin(), 0);
  }
}

TEST_F(SequenceModel, SetOriginOnAnEmptySequenceDoesNothing) {
  DNASequence seq;
  seq.SetOrigin(5);
  seq.SetOrigin(-3);
  EXPECT_EQ(seq.GetOrigin(), 0);
  EXPECT_TRUE(seq.seq_nums.empty());
}

TEST_F(SequenceModel, CodonsOfARotatedSequenceWrapFromTheNewEnd) {
  DNASequence seq("AACCGT", "r");
  // The last two codons cross the end: the one at the first trailing A reads A, A and then the
  // leading C.
  seq.SetOrigin(2);
  const DNASequence expected("CCGTAA", "e");
  EXPECT_EQ(seq.seq_num3s, expected.seq_num3s);
}

TEST_F(SequenceModel, ReverseAndComplementActOnTheUnrotatedSequence) {
  DNASequence seq("AACGTT", "x");
  // Rotated by 2 the letters read CGTTAA, whose reverse is AATTGC; the expected TTGCAA is the
  // reverse of AACGTT, so the rotation is dropped first.
  seq.SetOrigin(2);
  seq.Reverse();
  EXPECT_EQ(seq.GetOrigin(), 0);
  EXPECT_EQ(seq.GetSequenceStr(), "TTGCAA");
  EXPECT_TRUE(seq.IsReversed());
  seq.Reverse();
  EXPECT_EQ(seq.GetSequenceStr(), "AACGTT");
  EXPECT_FALSE(seq.IsReversed());

  seq.SetOrigin(1);
  seq.Complement();
  EXPECT_EQ(seq.GetOrigin(), 0);
  // AACGTT gives the same letters reversed or complemented, so only the flags tell the two
  // operations apart.
  EXPECT_EQ(seq.GetSequenceStr(), "TTGCAA");
  EXPECT_TRUE(seq.IsComplemented());
  EXPECT_EQ(seq.seq_num3s, DNASequence("TTGCAA", "").seq_num3s);
}

TEST_F(SequenceModel, SetSequenceStrResetsRotationAndFlags) {
  DNASequence seq("AACGTT", "keep");
  seq.Reverse();
  seq.Complement();
  seq.SetOrigin(2);
  seq.SetSequenceStr("GGG");
  EXPECT_EQ(seq.GetOrigin(), 0);
  EXPECT_FALSE(seq.IsReversed());
  EXPECT_FALSE(seq.IsComplemented());
  EXPECT_EQ(seq.GetName(), "keep");
}

TEST_F(SequenceModel, PartialSequenceTakesTheRangeAndNamesIt) {
  struct Case {
    const char* name;
    int32_t from, to;
    const char* letters;
    const char* newName;
  };
  // The range is 0-based with an exclusive end, while the name counts from 1 and includes its end:
  // 2 to 5 takes three bases and is named 3-5. A reversed range has its end raised to its start,
  // hence 7-6.
  const Case cases[] = {
      {"whole", 0, 10, "CGTAAGCCGA", "seq(1-10)"},
      {"middle", 2, 5, "TAA", "seq(3-5)"},
      {"one base", 9, 10, "A", "seq(10-10)"},
      // Ranges outside the sequence are clamped rather than read past it.
      {"end beyond the sequence", 7, 25, "CGA", "seq(8-10)"},
      {"start before the sequence", -4, 2, "CG", "seq(1-2)"},
      {"reversed range", 6, 3, "", "seq(7-6)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DNASequence seq("CGTAAGCCGA", "seq");
    const DNASequence part = seq.GetPartialSequence(c.from, c.to);
    EXPECT_EQ(part.GetSequenceStr(), c.letters);
    EXPECT_EQ(part.GetName(), c.newName);
  }
}

TEST_F(SequenceModel, PartialSequenceOfARotatedReversedSequenceIsPlain) {
  DNASequence seq("CGTAAGCCGA", "seq");
  seq.Reverse();
  seq.SetOrigin(4);
  // The part is cut from the letters as they now read, GAATGCAGCC, so it holds GAA.
  const DNASequence part = seq.GetPartialSequence(0, 3);
  EXPECT_EQ(part.GetSequenceStr(), seq.GetSequenceStr().substr(0, 3));
  EXPECT_EQ(part.GetOrigin(), 0);
  EXPECT_FALSE(part.IsReversed());
}

}  // namespace
