// Sequence format codes: what detection finds in a sequence text and what
// DNASeqLoader::Open returns. The low byte picks the record reader; the flag
// 0x10000 only marks a FASTA text with more than one record.
#pragma once

#include <cstdint>

enum SeqFormatCode : int32_t {
  kSeqFormatNone = -1,      // no file, unreadable, or no format recognised
  kSeqFormatPlain = 1,      // first line made of sequence characters only
  kSeqFormatFasta = 2,      // one ">" record
  kSeqFormatGenBank = 3,    // first line "LOCUS name ..."
  kSeqFormatEMBL = 4,       // first line "ID name ..."
  kSeqFormatShortText = 5,  // other first line under 200 characters, no NUL
  kSeqFormatGCG = 6,        // sequence after the first line ending in ".."
  kSeqFormatMultiFlag = 0x10000,
  kSeqFormatMultiFasta = kSeqFormatMultiFlag | kSeqFormatFasta,
};

// The reader a format code selects.
inline int32_t SeqFormatReaderOf(int32_t code) { return code & 0xFF; }
