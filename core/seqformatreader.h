// The record readers of the sequence formats, over a text held in memory.
//
// A record's sequence is always one run of consecutive lines; each reader
// finds that run:
// - plain and short text: every line;
// - FASTA record i: the lines after its header up to the next header;
// - GenBank (EMBL): the lines after the first line beginning "ORIGIN" ("SQ")
//   up to and including the next line beginning "//", or to the end;
// - GCG: every line after its divider (DNASeqLoader_CheckGCGFormat).
// A missing start line or a record number past the last header gives an
// empty run.
//
// SeqRecordText joins a run and passes it through the plug-in's sequence
// filter, which keeps only sequence letters and "-": the numbers, blanks and
// the slashes of a closing "//" line vanish.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/seqformatlines.h"

// Lines first..last-1 of a text; empty when first >= last.
struct SeqRecordLines {
  size_t first = 0;
  size_t last = 0;
  bool IsEmpty() const { return first >= last; }
};

// The lines of record `index` of a text of format `format` (a sequence
// format code); an empty run for a code without a reader.
SeqRecordLines FindSeqRecord(const SeqFormatLines& lines, int32_t format, int32_t index);

SeqRecordLines FindFastaRecord(const SeqFormatLines& lines, int32_t index);
// GenBank with startLiteral "ORIGIN", EMBL with "SQ".
SeqRecordLines FindSectionRecord(const SeqFormatLines& lines, std::string_view startLiteral);
SeqRecordLines FindGCGRecord(const SeqFormatLines& lines);

// The filtered text of a run of lines, joined without separators.
std::string SeqRecordText(const SeqFormatLines& lines, SeqRecordLines record);
