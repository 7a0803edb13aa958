// Codon numbers, the separation of ambiguous triplets, and translation.
#include <map>
#include <random>
#include <string>

#include "tandrelfixture.h"

namespace tandreltest {
namespace {

// Checks codon numbering, the separation of ambiguous triplets and translation, against
// hand-worked cases and plain recomputation. A base code is a set of bits, A 1, C 2, G 4 and T 8,
// so an ambiguous code is the sum of the bases it covers: 5 is A or G, 15 is N. A plain triplet's
// number is first + 4 * second + 16 * third, over the indexes BaseIndex gives. The exhaustive
// translation test gets its expected names from AgreedName, which asks StandardName or OrfName
// about the plain triplets covered.
class CodonNumbers : public TandrelTest {};
class Translation : public TandrelTest {};

// Base index of a single-base code (A 0, C 1, G 2, T 3); -1 otherwise.
int BaseIndex(int code) {
  switch (code) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 4:
      return 2;
    case 8:
      return 3;
    default:
      return -1;
  }
}

// Both byte fields are std::string because codes and numbers can be 0, which would end a C string
// early.
struct Number3sCase {
  const char* name;
  std::string codes;
  std::string numbers;
};

TEST_F(CodonNumbers, NumbersOfAWholeStringWrapPastTheEnd) {
  // ACG gives 0 + 4 * 1 + 16 * 2 = 36; in ACGTA the fourth position reads T, A and the first A
  // again, giving 3. A triplet that is not plain gives its first code with 0x80 set. With fewer
  // than three codes nothing wraps into a codon, so each code just gets that bit.
  const Number3sCase cases[] = {
      {"ACGTA: the last two wrap", Bytes({1, 2, 4, 8, 1}), Bytes({36, 57, 14, 3, 16})},
      {"ANA: ambiguous numbers carry the first code", Bytes({1, 15, 1}), Bytes({0x81, 0x8F, 0x81})},
      {"three bases wrap on themselves", Bytes({1, 2, 4}), Bytes({36, 1 + 4 * 2 + 16 * 0, 2 + 4 * 0 + 16 * 1})},
      {"two codes: only ambiguous", Bytes({1, 2}), Bytes({0x81, 0x82})},
      {"one code", Bytes({4}), Bytes({0x84})},
      {"code 0 is no base", Bytes({0, 1, 1, 1}), Bytes({0x80, 0, 0x81, 0x81})},
      {"a byte above 15 keeps its bits", Bytes({0x90, 1, 1}), Bytes({0x90, 0x81, 0x81})},
      {"empty", "", ""},
  };
  for (const Number3sCase& c : cases) EXPECT_EQ(DNASeq3_SeqNumsToNumber3s(c.codes), c.numbers) << c.name;
}

TEST_F(CodonNumbers, AgreeWithAPlainComputationOnARandomSequence) {
  // The fixed seed gives the same sequence on every run, so a reported position can be looked at
  // again.
  std::mt19937 random(20261214);
  const int codes[] = {1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4, 8, 5, 15, 10};  // mostly plain bases
  std::string seq;
  for (int i = 0; i < 5000; ++i) seq.push_back(static_cast<char>(codes[random() % 15]));
  // Plain bases at both ends, so the wrapped triplets are real codons.
  for (size_t i : {size_t{0}, size_t{1}, seq.size() - 2, seq.size() - 1}) seq[i] = static_cast<char>(1 << (i % 4));
  const std::string numbers = DNASeq3_SeqNumsToNumber3s(seq);
  ASSERT_EQ(numbers.size(), seq.size());
  const size_t n = seq.size();
  for (size_t i = 0; i < n; ++i) {
    const int a = BaseIndex(seq[i]), b = BaseIndex(seq[(i + 1) % n]), c = BaseIndex(seq[(i + 2) % n]);
    // Plain numbers end at 63, so the 0x80 bit tells the two forms apart. The ends set above read
    // G, T and then A, C across the wrap, so the last two positions expect GTA, 2 + 12 + 0 = 14,
    // and TAC, 3 + 0 + 16 = 19.
    const int expected = (a < 0 || b < 0 || c < 0) ? (seq[i] | 0x80) : a + 4 * b + 16 * c;
    // Without the cast, a byte such as 0x81 would compare as negative where char is signed.
    ASSERT_EQ(static_cast<unsigned char>(numbers[i]), expected) << "position " << i;
  }
}

TEST_F(CodonNumbers, SeqStrToNumber3sConvertsLettersFirst) {
  const char* method = "DNASeq3_SeqStrToNumber3s(inSeqStr As String) As String";
  EXPECT_EQ(CallStringMethod(method, std::string("acgtA")), Bytes({36, 57, 14, 3, 16}));
  EXPECT_EQ(CallStringMethod(method, std::string("ACGT5")), "") << "no partial result";
}

struct SeparatedCase {
  const char* name;
  int first, second, third;
  std::string numbers;
};

TEST_F(CodonNumbers, SeparationListsEveryPlainTriplet) {
  // The order of the numbers is part of the result: for AAR the G triplet, 32, comes before the A
  // triplet, 0. One position without a base empties the whole list.
  const SeparatedCase cases[] = {
      {"NAA: T, G, C, A first", 15, 1, 1, Bytes({3, 2, 1, 0})},
      {"AAR", 1, 1, 5, Bytes({32, 0})},
      {"ACG plain", 1, 2, 4, Bytes({36})},
      {"a code without a base", 0, 1, 1, ""},
      {"third without a base", 1, 1, 16, ""},
      {"only the four low bits count", 0x81, 0x82, 0x84, Bytes({36})},
      {"ambiguous codon number form", 0x8F, 1, 1, Bytes({3, 2, 1, 0})},
  };
  for (const SeparatedCase& c : cases) {
    EXPECT_EQ(DNASeq3_SeqNumToNum3Separated(c.first, c.second, c.third), c.numbers) << c.name;
  }

  // NNN: all 64, first base outermost, each base from T down to A.
  std::string all;
  // The third base varies fastest, and it weighs 16, so the list starts 63, 47, 31, 15 rather than
  // counting down by one.
  for (int b1 = 3; b1 >= 0; --b1)
    for (int b2 = 3; b2 >= 0; --b2)
      for (int b3 = 3; b3 >= 0; --b3) all.push_back(static_cast<char>(b1 + 4 * b2 + 16 * b3));
  const std::string nnn = DNASeq3_SeqNumToNum3Separated(15, 15, 15);
  EXPECT_EQ(nnn, all);
  EXPECT_EQ(nnn.substr(0, 4), Bytes({63, 47, 31, 15}));
}

// The standard genetic code as the usual 64-letter string, first base
// T, C, A, G outermost, then the second, then the third.
const std::string kStandardCode = "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";
const std::map<char, std::string> kThreeLetter = {
    {'A', "Ala"}, {'R', "Arg"}, {'N', "Asn"}, {'D', "Asp"}, {'C', "Cys"}, {'Q', "Gln"}, {'E', "Glu"},
    {'G', "Gly"}, {'H', "His"}, {'I', "Ile"}, {'L', "Leu"}, {'K', "Lys"}, {'M', "Met"}, {'F', "Phe"},
    {'P', "Pro"}, {'S', "Ser"}, {'T', "Thr"}, {'W', "Trp"}, {'Y', "Tyr"}, {'V', "Val"}, {'*', "***"}};

// Takes single-base codes only, since the lambda reads anything but T, C and A as G. Its order T,
// C, A, G is that of the 64-letter string, not BaseIndex's: ATG is 16 * 2 + 4 * 0 + 3 = 35, the M.
std::string StandardName(int c1, int c2, int c3) {
  const auto tcag = [](int code) { return code == 8 ? 0 : code == 2 ? 1 : code == 1 ? 2 : 3; };
  return kThreeLetter.at(kStandardCode[16 * tcag(c1) + 4 * tcag(c2) + tcag(c3)]);
}

// The ORF table keeps only Met and the stops; every other amino acid becomes "...", so triplets
// that differ in the standard table can agree here.
std::string OrfName(int c1, int c2, int c3) {
  const std::string standard = StandardName(c1, c2, c3);
  return standard == "Met" || standard == "***" ? standard : "...";
}

// The name every plain triplet covered by three codes agrees on, else "Xxx".
template <typename NameOf>
std::string AgreedName(int c1, int c2, int c3, NameOf nameOf) {
  std::string agreed;
  for (int b1 : {1, 2, 4, 8})
    for (int b2 : {1, 2, 4, 8})
      for (int b3 : {1, 2, 4, 8}) {
        // A plain triplet counts only if each code has its base's bit. For YTA, codes 10, 8 and 1,
        // that leaves CTA and TTA, both Leu.
        if ((c1 & b1) == 0 || (c2 & b2) == 0 || (c3 & b3) == 0) continue;
        const std::string name = nameOf(b1, b2, b3);
        if (agreed.empty()) agreed = name;
        if (name != agreed) return "Xxx";
      }
  // Still empty means some code had none of the four bits, so no triplet was covered.
  return agreed.empty() ? "Xxx" : agreed;
}

// Covers all 4096 triplets of four-bit codes, code 0 included, so both the agreeing and the "Xxx"
// results are compared in each table.
TEST_F(Translation, EveryTripletOfCodesInBothTables) {
  for (int c1 = 0; c1 < 16; ++c1)
    for (int c2 = 0; c2 < 16; ++c2)
      for (int c3 = 0; c3 < 16; ++c3) {
        const std::string codes = Bytes({c1, c2, c3});
        ASSERT_EQ(DNASeq3_SeqNumsToAmi(codes, 0), AgreedName(c1, c2, c3, StandardName)) << c1 << " " << c2 << " " << c3;
        ASSERT_EQ(DNASeq3_SeqNumsToAmiORF(codes, 0), AgreedName(c1, c2, c3, OrfName)) << c1 << " " << c2 << " " << c3;
      }
}

struct TranslationCase {
  const char* name;
  const char* letters;
  int offset;
  std::string standard;
  std::string orf;
};

// The offset counts bases from 0, so frame 2 of ATGGCC reads TGG and drops the CC left over. TTN
// covers Phe and Leu, hence "Xxx", yet neither is Met or a stop, so the ORF table agrees on "...".
TEST_F(Translation, FramesAndExamples) {
  const TranslationCase cases[] = {
      {"start and stop", "ATGTAA", 0, "Met***", "Met***"},
      {"start then alanine", "ATGGCC", 0, "MetAla", "Met..."},
      {"a partial codon at the end is ignored", "ATGGC", 0, "Met", "Met"},
      {"frame 2", "ATGGCC", 1, "Trp", "..."},
      {"frame 3", "ATGGCC", 2, "Gly", "..."},
      {"GCN agrees", "GCN", 0, "Ala", "..."},
      {"CTN agrees", "CTN", 0, "Leu", "..."},
      {"TTN differs", "TTN", 0, "Xxx", "..."},
      {"AGR agrees", "AGR", 0, "Arg", "..."},
      {"YTA agrees", "YTA", 0, "Leu", "..."},
      {"NNN", "NNN", 0, "Xxx", "Xxx"},
      {"ACN", "ACN", 0, "Thr", "..."},
      {"TAR stops either way", "TAR", 0, "***", "***"},
      {"offset at the length", "ATG", 3, "", ""},
      {"offset within the last two bytes", "ATGGC", 4, "", ""},
      {"offset beyond the length", "ATG", 10, "", ""},
      {"negative offset", "ATGGCC", -1, "", ""},
      {"empty", "", 0, "", ""},
  };
  for (const TranslationCase& c : cases) {
    const std::string codes = DNASeq_SeqStrToNums(c.letters);
    EXPECT_EQ(DNASeq3_SeqNumsToAmi(codes, c.offset), c.standard) << c.name;
    EXPECT_EQ(DNASeq3_SeqNumsToAmiORF(codes, c.offset), c.orf) << c.name;
  }
}

TEST_F(Translation, CodesOutsideTheBasesReadTheirFourLowBits) {
  EXPECT_EQ(DNASeq3_SeqNumsToAmi(Bytes({0x81, 0x88, 0x84}), 0), "Met");
  EXPECT_EQ(DNASeq3_SeqNumsToAmi(Bytes({0, 8, 4}), 0), "Xxx") << "a code without a base";
}

TEST_F(Translation, FromLettersRefusesAnyInvalidLetter) {
  const char* standard = "DNASeq3_SeqStrToAmi(inSeqStr As String, inOffset As Integer) As String";
  const char* orf = "DNASeq3_SeqStrToAmiORF(inSeqStr As String, inOffset As Integer) As String";
  const auto call = [](const char* declaration, const std::string& letters, int32_t offset) {
    // The function type must match the declaration text, a string and a 32-bit integer in and a
    // string out, because the compiler cannot check one against the other.
    const auto method = Host().Bind<REALstring (*)(REALstring, int32_t)>(declaration);
    const rb::PluginString in(letters);
    return rb::PluginString::Adopt(method(in.get(), offset)).ToStdString();
  };
  EXPECT_EQ(call(standard, "atggccTAA", 0), "MetAla***");
  EXPECT_EQ(call(orf, "atggccTAA", 0), "Met...***");
  EXPECT_EQ(call(standard, "xATGGCC", 1), "MetAla");
  // The J follows the last whole codon and would not be translated, yet it still empties the
  // result.
  EXPECT_EQ(call(standard, "ATGGCCJ", 0), "") << "no partial result";
  EXPECT_EQ(call(orf, "ATG GCC", 0), "");
}

}  // namespace
}  // namespace tandreltest
