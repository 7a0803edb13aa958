// Codon numbers and amino-acid translation.
//
// Codon number of the triplet starting at a position: index(first) +
// 4 x index(second) + 16 x index(third) with A 0, C 1, G 2, T 3, a value
// 0..63, when all three codes are single bases; otherwise the first code with
// bit 0x80 set (0x81..0x8F for valid codes), which sorts after every plain one.
#include "DNASeq3.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "DNASeq.h"
#include "main.h"

namespace {

// Base index of each byte value: 0..3 for the single-base codes, kNoBase for
// everything else (0, ambiguity codes, values above 15).
constexpr unsigned char kNoBase = 0x80;
constexpr std::array<unsigned char, 256> MakeBaseIndexTable() {
  std::array<unsigned char, 256> table{};
  table.fill(kNoBase);
  table[1] = 0;
  table[2] = 1;
  table[4] = 2;
  table[8] = 3;
  return table;
}
constexpr std::array<unsigned char, 256> kBaseIndex = MakeBaseIndexTable();

unsigned char seqNumToNumber3(unsigned char in1st, unsigned char in2nd, unsigned char in3rd) {
  const unsigned char a = kBaseIndex[in1st];
  const unsigned char b = kBaseIndex[in2nd];
  const unsigned char c = kBaseIndex[in3rd];
  if (((a | b | c) & kNoBase) != 0) return static_cast<unsigned char>(in1st | 0x80);
  return static_cast<unsigned char>(a + 4 * b + 16 * c);
}

// Codon numbers of a whole code string, one per position. On a circular
// string the last two positions wrap to the start; otherwise they (and every
// position of a string shorter than three) get their own code | 0x80.
void seqNumsToNumber3s(const unsigned char* inSeqNums, uint32_t inLength, unsigned char* outNumbers,
                       bool inIsCircular) {
  uint32_t i = 0;
  for (; i + 2 < inLength; ++i) outNumbers[i] = seqNumToNumber3(inSeqNums[i], inSeqNums[i + 1], inSeqNums[i + 2]);
  if (inIsCircular && inLength > 2) {
    outNumbers[inLength - 2] = seqNumToNumber3(inSeqNums[inLength - 2], inSeqNums[inLength - 1], inSeqNums[0]);
    outNumbers[inLength - 1] = seqNumToNumber3(inSeqNums[inLength - 1], inSeqNums[0], inSeqNums[1]);
    return;
  }
  for (; i < inLength; ++i) outNumbers[i] = static_cast<unsigned char>(inSeqNums[i] | 0x80);
}

// The translation tables, indexed by 16 x index(first) + 4 x index(second) +
// index(third) (the first base the highest digit).
using AmiName = char[4];
constexpr AmiName sAmiTable1[64] = {
    "Lys", "Asn", "Lys", "Asn", "Thr", "Thr", "Thr", "Thr",
    "Arg", "Ser", "Arg", "Ser", "Ile", "Ile", "Met", "Ile",  // A..
    "Gln", "His", "Gln", "His", "Pro", "Pro", "Pro", "Pro",
    "Arg", "Arg", "Arg", "Arg", "Leu", "Leu", "Leu", "Leu",  // C..
    "Glu", "Asp", "Glu", "Asp", "Ala", "Ala", "Ala", "Ala",
    "Gly", "Gly", "Gly", "Gly", "Val", "Val", "Val", "Val",  // G..
    "***", "Tyr", "***", "Tyr", "Ser", "Ser", "Ser", "Ser",
    "***", "Cys", "Trp", "Cys", "Leu", "Phe", "Leu", "Phe",  // T..
};

// Open reading frames: only the start and the stops are named.
constexpr int kATG = 16 * 0 + 4 * 3 + 2;
constexpr int kTAA = 16 * 3 + 4 * 0 + 0;
constexpr int kTAG = 16 * 3 + 4 * 0 + 2;
constexpr int kTGA = 16 * 3 + 4 * 2 + 0;
constexpr std::array<std::array<char, 4>, 64> MakeOrfTable() {
  std::array<std::array<char, 4>, 64> table{};
  for (int i = 0; i < 64; ++i) {
    const char* name = i == kATG ? "Met" : (i == kTAA || i == kTAG || i == kTGA) ? "***" : "...";
    for (int k = 0; k < 4; ++k) table[i][k] = name[k];
  }
  return table;
}
constexpr std::array<std::array<char, 4>, 64> sAmiTable2 = MakeOrfTable();

// Name of every triplet of codes, looked up by the codes' four low bits
// (16 x 16 x 16 entries, 4 bytes each, the fourth unused). An ambiguous
// triplet gets the name that every single-base triplet it covers agrees on;
// one that covers two names, or a code without any base, gets "Xxx". A triplet
// of single bases is simply its own name, so one look-up serves every codon.
struct AmiLookup {
  char names[4096][4];
};
template <typename NameOf>
constexpr AmiLookup MakeAmiLookup(NameOf nameOf) {
  AmiLookup lookup{};
  constexpr int kBits[4] = {8, 4, 2, 1};
  constexpr int kIndexOfBit[9] = {0, 0, 1, 0, 2, 0, 0, 0, 3};
  for (int key = 0; key < 4096; ++key) {
    const int c1 = key >> 8, c2 = (key >> 4) & 15, c3 = key & 15;
    const char* chosen = nullptr;
    bool agree = true;
    for (int b1 : kBits) {
      if ((c1 & b1) == 0) continue;
      for (int b2 : kBits) {
        if ((c2 & b2) == 0) continue;
        for (int b3 : kBits) {
          if ((c3 & b3) == 0) continue;
          const char* name = nameOf(16 * kIndexOfBit[b1] + 4 * kIndexOfBit[b2] + kIndexOfBit[b3]);
          if (chosen == nullptr) {
            chosen = name;
          } else if (name[0] != chosen[0] || name[1] != chosen[1] || name[2] != chosen[2]) {
            agree = false;
          }
        }
      }
    }
    const char* result = (chosen != nullptr && agree) ? chosen : "Xxx";
    for (int k = 0; k < 3; ++k) lookup.names[key][k] = result[k];
  }
  return lookup;
}
constexpr AmiLookup kStandardLookup = MakeAmiLookup([](int i) { return sAmiTable1[i]; });
constexpr AmiLookup kOrfLookup = MakeAmiLookup([](int i) { return sAmiTable2[i].data(); });

// Translates from byte inOffset (below inSeqLength), three characters per complete codon into
// outAmis; one or two bytes left at the end are ignored. Returns the codons.
uint32_t seqNumsToAmi(const unsigned char* inSeqNums, uint32_t inSeqLength, uint32_t inOffset, bool inORF,
                      char* outAmis) {
  const AmiLookup& table = inORF ? kOrfLookup : kStandardLookup;
  uint32_t count = 0;
  for (uint32_t i = inOffset; inSeqLength - i >= 3; i += 3) {  // inOffset < inSeqLength
    const unsigned key = (inSeqNums[i] & 15u) << 8 | (inSeqNums[i + 1] & 15u) << 4 | (inSeqNums[i + 2] & 15u);
    std::memcpy(outAmis + 3 * count, table.names[key], 3);
    ++count;
  }
  return count;
}

// The shared body of the translations of codes: an output buffer of the input
// length, of which the first 3 x codons bytes are the result.
REALstring seq3_TranslateBytes(const unsigned char* codes, uint32_t length, int32_t inOffset, bool inORF) {
  if (inOffset < 0 || static_cast<uint32_t>(inOffset) >= length) return EmptyResult();
  Tsafearray<char> out;
  if (out.Alloc(length) == nullptr) return EmptyResult();
  const uint32_t codons = seqNumsToAmi(codes, length, static_cast<uint32_t>(inOffset), inORF, out.array);
  return BuildResult(out.array, 3 * codons);
}

REALstring seq3_SeqNumsToAmi(REALstring inSeqNums, int32_t inOffset, bool inORF) noexcept {
  try {
    const StringBytes in = ReadString(inSeqNums);
    return seq3_TranslateBytes(in.bytes, in.length, inOffset, inORF);
  } catch (...) {
    return EmptyResult();
  }
}

REALstring seq3_SeqStrToAmi(REALstring inSeqStr, int32_t inOffset, bool inORF) noexcept {
  try {
    const StringBytes in = ReadString(inSeqStr);
    Tsafearray<unsigned char> codes;
    if (codes.Alloc(in.length) == nullptr) return EmptyResult();
    if (!dnaSeq_SeqStrToNums(in.bytes, in.length, codes.array)) return EmptyResult();
    return seq3_TranslateBytes(codes.array, in.length, inOffset, inORF);
  } catch (...) {
    return EmptyResult();
  }
}

// --- Registered methods ------------------------------------------------------

REALstring DNASeq3_SeqNumsToNumber3s(REALstring inSeqNums) noexcept {
  return TransformString(inSeqNums, [](const unsigned char* in, uint32_t length, unsigned char* out) -> int64_t {
    seqNumsToNumber3s(in, length, out, true);
    return length;
  });
}

REALstring DNASeq3_SeqStrToNumber3s(REALstring inSeqStr) noexcept {
  return TransformString(inSeqStr, [](const unsigned char* in, uint32_t length, unsigned char* out) -> int64_t {
    Tsafearray<unsigned char> codes;
    if (codes.Alloc(length) == nullptr || !dnaSeq_SeqStrToNums(in, length, codes.array)) return -1;
    seqNumsToNumber3s(codes.array, length, out, true);
    return length;
  });
}

REALstring DNASeq3_SeqNumsToAmi(REALstring inSeqNums, int32_t inOffset) noexcept {
  return seq3_SeqNumsToAmi(inSeqNums, inOffset, false);
}

REALstring DNASeq3_SeqNumsToAmiORF(REALstring inSeqNums, int32_t inOffset) noexcept {
  return seq3_SeqNumsToAmi(inSeqNums, inOffset, true);
}

REALstring DNASeq3_SeqStrToAmi(REALstring inSeqStr, int32_t inOffset) noexcept {
  return seq3_SeqStrToAmi(inSeqStr, inOffset, false);
}

REALstring DNASeq3_SeqStrToAmiORF(REALstring inSeqStr, int32_t inOffset) noexcept {
  return seq3_SeqStrToAmi(inSeqStr, inOffset, true);
}

// Every plain codon number the three codes cover, first base outermost, each
// base from T down to A. Only the four low bits of each code count.
REALstring DNASeq3_SeqNumToNum3Separated(int32_t in1st, int32_t in2nd, int32_t in3rd) noexcept {
  try {
    constexpr unsigned char kBits[4] = {8, 4, 2, 1};
    Tsafearray<unsigned char> out;
    if (out.Alloc(64) == nullptr) return EmptyResult();
    uint32_t count = 0;
    for (unsigned char b1 : kBits) {
      if ((in1st & b1) == 0) continue;
      for (unsigned char b2 : kBits) {
        if ((in2nd & b2) == 0) continue;
        for (unsigned char b3 : kBits) {
          if ((in3rd & b3) == 0) continue;
          out.array[count++] = seqNumToNumber3(b1, b2, b3);
        }
      }
    }
    return BuildResult(out.array, count);
  } catch (...) {
    return EmptyResult();
  }
}

REALmethodDefinition DNASeq3_SeqStrToNumber3sDef = {reinterpret_cast<REALproc>(DNASeq3_SeqStrToNumber3s), nullptr,
                                                    "DNASeq3_SeqStrToNumber3s(inSeqStr As String) As String", 0};
REALmethodDefinition DNASeq3_SeqNumsToNumber3sDef = {reinterpret_cast<REALproc>(DNASeq3_SeqNumsToNumber3s), nullptr,
                                                     "DNASeq3_SeqNumsToNumber3s(inSeqNums As String) As String", 0};
REALmethodDefinition DNASeq3_SeqNumsToAmiDef = {
    reinterpret_cast<REALproc>(DNASeq3_SeqNumsToAmi), nullptr,
    "DNASeq3_SeqNumsToAmi(inSeqNums As String, inOffset As Integer) As String", 0};
REALmethodDefinition DNASeq3_SeqNumsToAmiORFDef = {
    reinterpret_cast<REALproc>(DNASeq3_SeqNumsToAmiORF), nullptr,
    "DNASeq3_SeqNumsToAmiORF(inSeqNums As String, inOffset As Integer) As String", 0};
REALmethodDefinition DNASeq3_SeqStrToAmiDef = {reinterpret_cast<REALproc>(DNASeq3_SeqStrToAmi), nullptr,
                                               "DNASeq3_SeqStrToAmi(inSeqStr As String, inOffset As Integer) As String",
                                               0};
REALmethodDefinition DNASeq3_SeqStrToAmiORFDef = {
    reinterpret_cast<REALproc>(DNASeq3_SeqStrToAmiORF), nullptr,
    "DNASeq3_SeqStrToAmiORF(inSeqStr As String, inOffset As Integer) As String", 0};
REALmethodDefinition DNASeq3_SeqNumToNum3SeparatedDef = {
    reinterpret_cast<REALproc>(DNASeq3_SeqNumToNum3Separated), nullptr,
    "DNASeq3_SeqNumToNum3Separated(in1st As Integer, in2nd As Integer, in3rd As Integer) As String", 0};

}  // namespace

void DNASeq3_Register() {
  REALRegisterMethod(&DNASeq3_SeqStrToNumber3sDef);
  REALRegisterMethod(&DNASeq3_SeqNumsToNumber3sDef);
  REALRegisterMethod(&DNASeq3_SeqNumsToAmiDef);
  REALRegisterMethod(&DNASeq3_SeqNumsToAmiORFDef);
  REALRegisterMethod(&DNASeq3_SeqStrToAmiDef);
  REALRegisterMethod(&DNASeq3_SeqStrToAmiORFDef);
  REALRegisterMethod(&DNASeq3_SeqNumToNum3SeparatedDef);
}
