// Letters and nucleotide codes, complement and reverse.
#include <string>

#include "tandrelfixture.h"

namespace tandreltest {
namespace {

class NucleotideCodes : public TandrelTest {};

TEST_F(NucleotideCodes, CharToNumberOfEveryByteValue) {
  // Every letter's code; lower case reads the same; everything else is 0.
  const int codes[26] = {1, 14, 2, 13, 0, 0, 4, 11, 0, 0, 12, 0, 3, 15, 0, 0, 0, 5, 6, 8, 8, 7, 9, 15, 10, 0};
  // The range reaches beyond one byte on both sides so that cutting a value to eight bits would
  // show: 321 is 'A' + 256 and must give 0, not 1.
  for (int value = -300; value <= 600; ++value) {
    int expected = 0;
    if (value >= 'A' && value <= 'Z') expected = codes[value - 'A'];
    if (value >= 'a' && value <= 'z') expected = codes[value - 'a'];
    if (value == '-') expected = 15;
    EXPECT_EQ(DNASeq_CharToNumber(value), expected) << "value " << value;
  }
  // Subtracting 'A' (65) overflows 32 bits from INT32_MIN up to INT32_MIN + 64, so these values
  // test both ends of that stretch.
  for (int32_t value : {INT32_MIN, INT32_MIN + 64, INT32_MAX}) EXPECT_EQ(DNASeq_CharToNumber(value), 0) << value;
}

TEST_F(NucleotideCodes, NumberToCharGivesTheLetterOr63) {
  // The "?" only fills index 0, so that letters[code] needs no offset.
  const std::string letters = "?ACMGRSVTWYHKDBN";
  for (int code = 1; code <= 15; ++code) EXPECT_EQ(DNASeq_NumberToChar(code), letters[code]) << code;
  // 17 and 0x81 have 1 in their low four bits. They must be refused and not masked to "A", unlike
  // in the complement methods, which do drop the high bits.
  for (int invalid : {0, 16, 17, 0x81, 255, 256, -1, -15, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(DNASeq_NumberToChar(invalid), 63) << invalid;
  }
}

struct StrToNumsCase {
  const char* name;
  std::string letters;
  std::string codes;  // "" when the text is refused
};

// One unreadable byte refuses the whole text: "AC1GT" gives "" and not the codes of ACGT. An empty
// text gives "" as well, so the result alone does not tell the two apart.
TEST_F(NucleotideCodes, SeqStrToNums) {
  const StrToNumsCase cases[] = {
      {"upper", "ACGT", Bytes({1, 2, 4, 8})},
      {"lower", "acgt", Bytes({1, 2, 4, 8})},
      {"ambiguity letters", "MRSVWYHKDBN", Bytes({3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15})},
      {"U X and dash", "UuXx-", Bytes({8, 8, 15, 15, 15})},
      {"trailing blank", "ACGT ", ""},
      {"digit", "AC1GT", ""},
      {"E", "ACEGT", ""},
      {"Z", "ZACGT", ""},
      {"asterisk", "AC*", ""},
      {"byte above 127", "AC\xC3\x80", ""},
      {"zero byte", std::string("AC\0G", 4), ""},
      {"empty", "", ""},
  };
  for (const StrToNumsCase& c : cases) EXPECT_EQ(DNASeq_SeqStrToNums(c.letters), c.codes) << c.name;
}

TEST_F(NucleotideCodes, SeqNumsToStr) {
  EXPECT_EQ(DNASeq_SeqNumsToStr(Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})), "ACMGRSVTWYHKDBN");
  // A letter converted and back: upper case, U as T, X and "-" as N.
  EXPECT_EQ(DNASeq_SeqNumsToStr(DNASeq_SeqStrToNums("acgtuX-n")), "ACGTTNNN");
  // The bad code stands once inside and once at the end, since the codes converted before it must
  // not come back as a partial text.
  for (int invalid : {0, 16, 0x81, 0xFF}) {
    EXPECT_EQ(DNASeq_SeqNumsToStr(Bytes({1, 2, invalid, 4})), "") << invalid;
    EXPECT_EQ(DNASeq_SeqNumsToStr(Bytes({1, 2, 4, invalid})), "") << "last byte " << invalid;
  }
  EXPECT_EQ(DNASeq_SeqNumsToStr(""), "");
}

TEST_F(NucleotideCodes, ComplementOfEveryCode) {
  // A<->T, C<->G; each ambiguity code to the code of the complementary bases.
  const std::string complement = Bytes({0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15});
  std::string all;
  for (int code = 0; code < 16; ++code) all.push_back(static_cast<char>(code));
  EXPECT_EQ(DNASeq_toComplement(all), complement);
  // A mirror applied twice restores its input, so this holds for all sixteen codes, 0 included.
  EXPECT_EQ(DNASeq_toComplement(DNASeq_toComplement(all)), all);
  EXPECT_EQ(DNASeq_toComplement(Bytes({0x81, 0x88, 0xF0})), Bytes({8, 1, 0})) << "bits above the four are dropped";
  EXPECT_EQ(DNASeq_toComplement(""), "");
}

// Reversing only moves bytes: 0 and 0xFF are no valid codes for a letter, yet they survive.
TEST_F(NucleotideCodes, ReverseKeepsEveryByte) {
  EXPECT_EQ(DNASeq_toReverse(Bytes({1, 2, 4, 8, 0, 0xFF})), Bytes({0xFF, 0, 8, 4, 2, 1}));
  EXPECT_EQ(DNASeq_toReverse(Bytes({7})), Bytes({7}));
  EXPECT_EQ(DNASeq_toReverse(""), "");
}

TEST_F(NucleotideCodes, RegisteredOnlyComplementMethods) {
  // These methods are reached through the host by their declarations, not through the program's
  // bindings.
  const auto complementChar =
      Host().Bind<int32_t (*)(int32_t)>("DNASeq_toComplementChar(inSeqNum As Integer) As Integer");
  ASSERT_NE(complementChar, nullptr);
  const int expected[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
  for (int code = 0; code < 16; ++code) {
    EXPECT_EQ(complementChar(code), expected[code]) << code;
    EXPECT_EQ(complementChar(code | 0x80), expected[code]) << "high bits dropped " << code;
    // Subtracting 256 leaves the low four bits as they were: 1 - 256 is -255, which still ends in
    // 0001 and gives 8.
    EXPECT_EQ(complementChar(code - 256), expected[code]) << "negative " << code;
  }
  const char* revComplement = "DNASeq_toRevComplement(inSeqNums As String) As String";
  EXPECT_EQ(CallStringMethod(revComplement, Bytes({1, 1, 2, 4})), Bytes({2, 4, 8, 8})) << "AACG -> CGTT";
  // The bytes are complemented and their order reversed: 0x85 counts as 5 (R), becomes 10 (Y) and
  // moves to the front, and 3 (M) becomes 12 (K).
  EXPECT_EQ(CallStringMethod(revComplement, Bytes({3, 0x85})), Bytes({10, 12})) << "MR -> YK";
}

}  // namespace
}  // namespace tandreltest
