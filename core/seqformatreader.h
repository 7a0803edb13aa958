// The record readers of the sequence formats, over a text held in memory.
//
// Each gathers the lines that carry one record's sequence, joined without
// separators and not yet filtered (DNASeqLoader passes the result through the
// plug-in's sequence filter, which keeps only sequence characters):
// - plain and short text: every line;
// - FASTA record i: the lines after its header up to the next header;
// - GenBank (EMBL): the lines after the first line beginning "ORIGIN" ("SQ")
//   up to and including the next line beginning "//", or to the end;
// - GCG: every line after the first line ending in "..".
// A missing start line or a record number past the last header gathers
// nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/seqformatlines.h"

// The unfiltered text of record `index` of a text of format `format` (a
// sequence format code); "" for a code without a reader.
std::string GatherSeqRecord(const SeqFormatLines& lines, int32_t format, int32_t index);

std::string GatherAllLines(const SeqFormatLines& lines);
std::string GatherFastaRecord(const SeqFormatLines& lines, int32_t index);
// GenBank with startLiteral "ORIGIN", EMBL with "SQ".
std::string GatherSectionRecord(const SeqFormatLines& lines, std::string_view startLiteral);
std::string GatherGCGRecord(const SeqFormatLines& lines);
