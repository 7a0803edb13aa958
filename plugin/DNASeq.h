// Nucleotide codes: one byte per base holding its IUPAC base set as bits
// (A 1, C 2, G 4, T and U 8; an ambiguity letter is the union of its bases).
// Conversion between letters and codes, complement and reverse.
#pragma once

#include <array>
#include <cstdint>

// Code of every byte value: the nucleotide letters in either case and "-"
// (read as N) give 1..15, every other byte 0 (no sequence character).
extern const std::array<unsigned char, 256> kCodeOfChar;

// Character value to nucleotide code; raises PluginConversionError for a
// value that is not a nucleotide letter or "-".
int32_t charToNumber(int32_t inSeqChar);

// Converts inSeqLength letters into codes; false when any byte is invalid
// (outSeqNums then holds no usable result).
bool dnaSeq_SeqStrToNums(const unsigned char* inSeqStr, uint32_t inSeqLength, unsigned char* outSeqNums);

// Registers the DNASeq_ methods.
void DNASeq_Register();
