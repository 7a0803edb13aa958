// Format detection of sequence texts: which format a text holds, and the
// names of its records.
//
// A text is GCG when a line ends in ".." and at least one line follows it;
// that scan runs over the whole text before anything else. When the first
// line names GenBank, EMBL or FASTA, only a ".." line that also carries GCG's
// "Check:" field counts (a converted file keeps its old header above it;
// other lines ending in ".." are ellipses in the header). Otherwise the
// first line decides: "LOCUS name" GenBank, "ID name;" EMBL, ">name" FASTA
// (several ">" lines make a multi-record FASTA text), a line of sequence
// characters only a plain sequence, any other line under 200 characters
// without a NUL a short text read as plain; anything else is no format.
// Literals are compared ignoring letter case.
//
// The functions named DNASeqLoader_* are the detection module of the reader;
// they keep no state. The file form reads the file once and runs every scan
// over its lines in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/seqformat.h"
#include "core/seqformatlines.h"

namespace rb {
class FolderItem;
}  // namespace rb

// Detection of one file: returns its format code and fills names with one
// record name per record (one empty name for kSeqFormatNone). A nil file, a
// file that cannot be read or is not text, or a FASTA text in which no
// record could be counted give kSeqFormatNone; when the file could not be
// read or is not text, failure (if given) tells why (ReadSeqFormatLines:
// "is a folder", "not a text file", ...), else it is left "".
int32_t DNASeqLoader_CheckFormat(rb::FolderItem* file, std::vector<std::string>& names, std::string* failure = nullptr);

// Detection of a text already in memory; fileName and displayName stand for
// the file's Name and DisplayName, which name the records of some formats.
// Lines that are not text (SeqFormatLines::IsText) give kSeqFormatNone.
int32_t DNASeqLoader_CheckFormat(const SeqFormatLines& lines, const std::string& fileName,
                                 const std::string& displayName, std::vector<std::string>& names);

// Classifies a first line: kSeqFormatGenBank, kSeqFormatEMBL,
// kSeqFormatFasta, kSeqFormatPlain, kSeqFormatShortText or kSeqFormatNone.
// name becomes the record name the line carries ("" for plain, short text and
// none).
int32_t DNASeqLoader_CheckFormat(std::string_view line, std::string& name);

// The GCG scan: the index of the line just after the divider, the first
// line whose last two bytes are ".." (and, under a GenBank, EMBL or FASTA
// first line, which holds "Check:"), when such a line exists; nothing when
// there is no such line or it is the last line.
std::optional<size_t> DNASeqLoader_CheckGCGFormat(const SeqFormatLines& lines);

// Counts the header lines (non-empty, first character ">") and replaces names
// with one name per header: the header's first word, or displayName and
// "[n]" for a header of fewer than four characters. A single header is named
// displayName. Returns the count.
int32_t DNASeqLoader_CheckMultiFasta(const SeqFormatLines& lines, const std::string& displayName,
                                     std::vector<std::string>& names);

// True when line begins with literal (ASCII letter case ignored); a line
// shorter than the literal never does.
bool LineBeginsWith(std::string_view line, std::string_view literal);
