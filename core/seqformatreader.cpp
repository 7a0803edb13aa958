#include "core/seqformatreader.h"

#include <optional>

#include "core/seqformat.h"
#include "core/seqformatdetector.h"
#include "foundation/tandrel.h"
#include "framework/scheduler.h"

namespace {

// Lines are joined and filtered in pieces of about this many bytes, so a
// genome never exists as a second unfiltered copy beside its lines.
constexpr size_t kFilterPieceBytes = 1 << 20;

}  // namespace

SeqRecordLines FindFastaRecord(const SeqFormatLines& lines, int32_t index) {
  if (index < 0) return {};
  // The first line is the header of record 0 whatever it holds; the header
  // of record `index` is the index-th header line after it.
  size_t next = 1;
  int32_t headersPassed = 1;
  while (next < lines.Count() && headersPassed <= index) {
    if (IsFastaHeaderLine(lines.Line(next))) ++headersPassed;
    ++next;
    rb::YieldToScheduler();
  }
  if (index >= headersPassed) return {};
  size_t end = next;
  while (end < lines.Count() && !IsFastaHeaderLine(lines.Line(end))) ++end;
  return {next, end};
}

SeqRecordLines FindSectionRecord(const SeqFormatLines& lines, std::string_view startLiteral) {
  size_t start = 0;
  while (start < lines.Count() && !LineBeginsWith(lines.Line(start), startLiteral)) {
    ++start;
    rb::YieldToScheduler();
  }
  if (start == lines.Count()) return {};
  // The closing "//" line belongs to the run; the filter drops its slashes.
  size_t end = start + 1;
  while (end < lines.Count() && !LineBeginsWith(lines.Line(end), "//")) ++end;
  if (end < lines.Count()) ++end;
  return {start + 1, end};
}

SeqRecordLines FindGCGRecord(const SeqFormatLines& lines) {
  std::optional<size_t> first = DNASeqLoader_CheckGCGFormat(lines);
  return first ? SeqRecordLines{*first, lines.Count()} : SeqRecordLines{};
}

SeqRecordLines FindSeqRecord(const SeqFormatLines& lines, int32_t format, int32_t index) {
  switch (SeqFormatReaderOf(format)) {
    case kSeqFormatPlain:
    case kSeqFormatShortText:
      return {0, lines.Count()};
    case kSeqFormatFasta:
      return FindFastaRecord(lines, index);
    case kSeqFormatGenBank:
      return FindSectionRecord(lines, "ORIGIN");
    case kSeqFormatEMBL:
      return FindSectionRecord(lines, "SQ");
    case kSeqFormatGCG:
      return FindGCGRecord(lines);
    default:
      return {};
  }
}

std::string SeqRecordText(const SeqFormatLines& lines, SeqRecordLines record) {
  std::string text;
  if (record.IsEmpty()) return text;
  // The filter keeps or drops each byte on its own, so filtering piece by
  // piece gives the same text as filtering the whole run at once.
  text.reserve(lines.BytesFrom(record.first) - lines.BytesFrom(record.last));
  std::string piece;
  for (size_t i = record.first; i < record.last; ++i) {
    piece.append(lines.Line(i));
    if (piece.size() >= kFilterPieceBytes || i + 1 == record.last) {
      text.append(DNASequenceFilter(piece));
      piece.clear();
    }
    rb::YieldToScheduler();
  }
  return text;
}
