// Nucleotide codes: letters to codes and back, complement and reverse.
#include "DNASeq.h"

#include <array>

#include "main.h"

namespace {

// Code of each letter A..Z; 0 marks a letter that is no nucleotide letter.
constexpr signed char sChrToNum[26] = {
    1,  14, 2, 13, 0, 0, 4, 11, 0, 0, 12, 0,  3,  // A B C D E F G H I J K L M
    15, 0,  0, 0,  5, 6, 8, 8,  7, 9, 15, 10, 0,  // N O P Q R S T U V W X Y Z
};

// Letter of each code 0..15; code 0 has none ("?").
constexpr char sNumToChr[17] = "?ACMGRSVTWYHKDBN";

// The code of N, all four base bits set, so a dash comes back from codes as N.
constexpr int32_t kCodeOfDash = 15;
constexpr int32_t kNoLetter = '?';

// The table kCodeOfChar holds (DNASeq.h).
constexpr std::array<unsigned char, 256> MakeCodeTable() {
  // Starts all zero, so a byte not filled in below stays invalid.
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 26; ++i) {
    table['A' + i] = static_cast<unsigned char>(sChrToNum[i]);
    table['a' + i] = static_cast<unsigned char>(sChrToNum[i]);
  }
  table['-'] = kCodeOfDash;
  return table;
}

// Letter of every byte value, 0 for a byte that is no code 1..15.
constexpr std::array<unsigned char, 256> MakeLetterTable() {
  // Codes 8 and 15 have one letter each, T and N, so U, X and the dash do not survive a round trip
  // through codes.
  std::array<unsigned char, 256> table{};
  for (int code = 1; code <= 15; ++code) table[code] = static_cast<unsigned char>(sNumToChr[code]);
  return table;
}
constexpr std::array<unsigned char, 256> kLetterOfCode = MakeLetterTable();

// The four low bits in reverse order (A<->T, C<->G); higher bits dropped.
constexpr unsigned char ComplementOf(unsigned v) {
  // R is 5, binary 0101 for A and G, and becomes 1010, which is 10, Y, for C and T. N and 0 map to
  // themselves.
  return static_cast<unsigned char>(((v & 1) << 3) | ((v & 2) << 1) | ((v & 4) >> 1) | ((v & 8) >> 3));
}
constexpr std::array<unsigned char, 256> MakeComplementTable() {
  std::array<unsigned char, 256> table{};
  for (unsigned v = 0; v < 256; ++v) table[v] = ComplementOf(v);
  return table;
}
constexpr std::array<unsigned char, 256> kComplement = MakeComplementTable();

}  // namespace

// Defined outside the unnamed namespace because the header declares it extern and the sequence
// filter in main.cpp reads it too.
constexpr std::array<unsigned char, 256> kCodeOfChar = MakeCodeTable();

namespace {

int32_t numberToChar(int32_t inNumber) {
  // Checked before indexing: 0 would yield the placeholder letter, and a negative or large number
  // would read outside the array.
  if (inNumber < 1 || inNumber > 15) throw PluginConversionError{};
  return sNumToChr[inNumber];
}

// --- Registered methods ------------------------------------------------------

int32_t DNASeq_CharToNumber(int32_t inSeqChar) noexcept {
  // The function is noexcept, so an exception leaving it would end the process; a bad character is
  // reported as 0, which is no valid code.
  try {
    return charToNumber(inSeqChar);
  } catch (...) {
    return 0;
  }
}

int32_t DNASeq_NumberToChar(int32_t inNumber) noexcept {
  try {
    return numberToChar(inNumber);
  } catch (...) {
    return kNoLetter;
  }
}

REALstring DNASeq_SeqStrToNums(REALstring inSeqStr) noexcept {
  return TransformString(inSeqStr, [](const unsigned char* in, uint32_t length, unsigned char* out) -> int64_t {
    return dnaSeq_SeqStrToNums(in, length, out) ? length : -1;
  });
}

REALstring DNASeq_SeqNumsToStr(REALstring inSeqNums) noexcept {
  return TransformString(inSeqNums, [](const unsigned char* in, uint32_t length, unsigned char* out) -> int64_t {
    for (uint32_t i = 0; i < length; ++i) {
      out[i] = kLetterOfCode[in[i]];
      // No code has the letter 0, so 0 can only mean a bad byte; the first one rejects the whole
      // string.
      if (out[i] == 0) return -1;
    }
    return length;
  });
}

int32_t DNASeq_toComplementChar(int32_t inSeqNum) noexcept {
  // Only the low four bits count, so 0x15 is treated as 5 and gives 10. No input is rejected, and
  // 0 gives 0.
  return ComplementOf(static_cast<uint32_t>(inSeqNum) & 0x0F);
}

REALstring DNASeq_toComplement(REALstring inSeqNums) noexcept {
  return TransformString(inSeqNums, [](const unsigned char* in, uint32_t length, unsigned char* out) -> int64_t {
    // Bytes that are no valid code are not rejected here: 0 stays 0 and higher bits are lost.
    for (uint32_t i = 0; i < length; ++i) out[i] = kComplement[in[i]];
    return length;
  });
}

REALstring DNASeq_toReverse(REALstring inSeqNums) noexcept {
  return TransformString(inSeqNums, [](const unsigned char* in, uint32_t length, unsigned char* out) -> int64_t {
    // Reads from the far end while writing from the front, so out must not be the same buffer as
    // in: past the middle it would read bytes already overwritten.
    for (uint32_t i = 0; i < length; ++i) out[i] = in[length - 1 - i];
    return length;
  });
}

REALstring DNASeq_toRevComplement(REALstring inSeqNums) noexcept {
  return TransformString(inSeqNums, [](const unsigned char* in, uint32_t length, unsigned char* out) -> int64_t {
    // Reverses and complements in one pass: codes 1, 2, 4 (ACG) are read as 4, 2, 1 and written as
    // 2, 4, 8 (CGT).
    for (uint32_t i = 0; i < length; ++i) out[i] = kComplement[in[length - 1 - i]];
    return length;
  });
}

// In these definitions the cast hides the C++ signature from the compiler, so the declaration text
// and the function's parameters must be changed together.
REALmethodDefinition DNASeq_CharToNumberDef = {reinterpret_cast<REALproc>(DNASeq_CharToNumber), nullptr,
                                               "DNASeq_CharToNumber(inSeqChar As Integer) As Integer", 0};
REALmethodDefinition DNASeq_NumberToCharDef = {reinterpret_cast<REALproc>(DNASeq_NumberToChar), nullptr,
                                               "DNASeq_NumberToChar(inNumber As Integer) As Integer", 0};
REALmethodDefinition DNASeq_SeqNumsToStrDef = {reinterpret_cast<REALproc>(DNASeq_SeqNumsToStr), nullptr,
                                               "DNASeq_SeqNumsToStr(inSeqNums As String) As String", 0};
REALmethodDefinition DNASeq_SeqStrToNumsDef = {reinterpret_cast<REALproc>(DNASeq_SeqStrToNums), nullptr,
                                               "DNASeq_SeqStrToNums(inSeqStr As String) As String", 0};
REALmethodDefinition DNASeq_toComplementCharDef = {reinterpret_cast<REALproc>(DNASeq_toComplementChar), nullptr,
                                                   "DNASeq_toComplementChar(inSeqNum As Integer) As Integer", 0};
REALmethodDefinition DNASeq_toComplementDef = {reinterpret_cast<REALproc>(DNASeq_toComplement), nullptr,
                                               "DNASeq_toComplement(inSeqNums As String) As String", 0};
REALmethodDefinition DNASeq_toReverseDef = {reinterpret_cast<REALproc>(DNASeq_toReverse), nullptr,
                                            "DNASeq_toReverse(inSeqNums As String) As String", 0};
REALmethodDefinition DNASeq_toRevComplementDef = {reinterpret_cast<REALproc>(DNASeq_toRevComplement), nullptr,
                                                  "DNASeq_toRevComplement(inSeqNums As String) As String", 0};

}  // namespace

int32_t charToNumber(int32_t inSeqChar) {
  // Handled first because the dash lies below A and would fail the range check.
  if (inSeqChar == '-') return kCodeOfDash;
  // 64-bit, so that no character value can overflow the subtraction.
  const int64_t index = int64_t{inSeqChar} - (inSeqChar > 96 ? 97 : 65);
  // For g, 103 - 97 gives index 6 and code 4. The characters between Z and a give 26 to 31 and
  // fail here, as do letters whose table entry is 0.
  if (index < 0 || index > 25 || sChrToNum[index] == 0) throw PluginConversionError{};
  return sChrToNum[index];
}

// One pass through the code table; the invalid check is folded into a flag so
// the loop body has no branch.
bool dnaSeq_SeqStrToNums(const unsigned char* inSeqStr, uint32_t inSeqLength, unsigned char* outSeqNums) {
  unsigned char anyInvalid = 0;
  for (uint32_t i = 0; i < inSeqLength; ++i) {
    const unsigned char code = kCodeOfChar[inSeqStr[i]];
    // Stored even when invalid, so the output is fully written whatever the result; an empty input
    // returns true.
    outSeqNums[i] = code;
    anyInvalid |= static_cast<unsigned char>(code == 0);
  }
  return anyInvalid == 0;
}

// Part of the fixed registration order that PluginEntry keeps, so entries must not be reordered.
// The definitions are passed by address and have static storage, so the pointers stay valid after
// this returns.
void DNASeq_Register() {
  REALRegisterMethod(&DNASeq_CharToNumberDef);
  REALRegisterMethod(&DNASeq_NumberToCharDef);
  REALRegisterMethod(&DNASeq_SeqNumsToStrDef);
  REALRegisterMethod(&DNASeq_SeqStrToNumsDef);
  REALRegisterMethod(&DNASeq_toComplementCharDef);
  REALRegisterMethod(&DNASeq_toComplementDef);
  REALRegisterMethod(&DNASeq_toReverseDef);
  REALRegisterMethod(&DNASeq_toRevComplementDef);
}
