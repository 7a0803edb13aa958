// The program's bound entry points of the nucleotide plug-in libTandrel.so.
//
// BindTandrel() loads the plug-in from the application folder once and binds
// the methods below by their exact declaration strings; each wrapper then
// hands its arguments to the plug-in as host strings and returns the result
// as a std::string of bytes. Integers are the plug-in's 32-bit Integer.
//
// Failures come back as results, as the plug-in reports them: the empty
// string, 0 from DNASeq_CharToNumber and 63 ("?") from DNASeq_NumberToChar.
// A wrapper called while nothing is bound gives that same failure result.
#pragma once

#include <cstdint>
#include <string>

// Loads libTandrel.so from the application folder and binds every method
// below. Idempotent: once bound, later calls just return true. On failure
// `error` names the missing plug-in or the first missing declaration and the
// result is false (nothing is bound then).
bool BindTandrel(std::string& error);
// The same from a given folder instead of the application folder.
bool BindTandrelFrom(const std::string& folder, std::string& error);

// The bytes of inText that are nucleotide letters (case kept) or "-".
std::string DNASequenceFilter(const std::string& inText);

// Character value to nucleotide code (A 1, C 2, G 4, T/U 8, ambiguity letters
// their union, "-" and X 15); 0 for anything else.
int32_t DNASeq_CharToNumber(int32_t inSeqChar);
// Nucleotide code 1..15 to the character value of its upper-case letter; 63.
int32_t DNASeq_NumberToChar(int32_t inNumber);
// Codes to upper-case letters; "" when any byte is 0 or above 15.
std::string DNASeq_SeqNumsToStr(const std::string& inSeqNums);
// Letters (either case) and "-" to codes; "" when any byte is invalid.
std::string DNASeq_SeqStrToNums(const std::string& inSeqStr);
// Complement of every code (the four low bits reversed), order kept.
std::string DNASeq_toComplement(const std::string& inSeqNums);
// The same bytes in reverse order.
std::string DNASeq_toReverse(const std::string& inSeqNums);

// One codon number per position, wrapping past the end: plain 0..63 (first
// base the lowest digit, A 0 C 1 G 2 T 3), else the first code | 0x80.
std::string DNASeq3_SeqNumsToNumber3s(const std::string& inSeqNums);
// Three-letter amino-acid text from the 0-based byte offset inOffset, with
// the standard genetic code ("***" stop, "Xxx" undecidable).
std::string DNASeq3_SeqNumsToAmi(const std::string& inSeqNums, int32_t inOffset);
// The same with the open-reading-frame table ("Met", "***", "...").
std::string DNASeq3_SeqNumsToAmiORF(const std::string& inSeqNums, int32_t inOffset);
// One byte per plain codon number the three codes cover (at most 64), first
// base T, G, C, A outermost.
std::string DNASeq3_SeqNumToNum3Separated(int32_t in1st, int32_t in2nd, int32_t in3rd);
