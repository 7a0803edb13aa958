#include "core/seqformatreader.h"

#include <optional>

#include "core/seqformat.h"
#include "core/seqformatdetector.h"
#include "framework/scheduler.h"

namespace {

// Lines first..last-1 joined without separators.
std::string joinLines(const SeqFormatLines& lines, size_t first, size_t last) {
  std::string text;
  if (first >= last) return text;
  text.reserve(lines.BytesFrom(first) - lines.BytesFrom(last));
  for (size_t i = first; i < last; ++i) {
    text.append(lines.Line(i));
    rb::YieldToScheduler();
  }
  return text;
}

}  // namespace

std::string GatherAllLines(const SeqFormatLines& lines) { return joinLines(lines, 0, lines.Count()); }

std::string GatherFastaRecord(const SeqFormatLines& lines, int32_t index) {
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
  return joinLines(lines, next, end);
}

std::string GatherSectionRecord(const SeqFormatLines& lines, std::string_view startLiteral) {
  size_t start = 0;
  while (start < lines.Count() && !LineBeginsWith(lines.Line(start), startLiteral)) {
    ++start;
    rb::YieldToScheduler();
  }
  if (start == lines.Count()) return {};
  // The closing "//" line is gathered too; the filter drops its slashes.
  size_t end = start + 1;
  while (end < lines.Count() && !LineBeginsWith(lines.Line(end), "//")) ++end;
  if (end < lines.Count()) ++end;
  return joinLines(lines, start + 1, end);
}

std::string GatherGCGRecord(const SeqFormatLines& lines) {
  std::optional<size_t> first = DNASeqLoader_CheckGCGFormat(lines);
  return first ? joinLines(lines, *first, lines.Count()) : std::string();
}

std::string GatherSeqRecord(const SeqFormatLines& lines, int32_t format, int32_t index) {
  switch (SeqFormatReaderOf(format)) {
    case kSeqFormatPlain:
    case kSeqFormatShortText:
      return GatherAllLines(lines);
    case kSeqFormatFasta:
      return GatherFastaRecord(lines, index);
    case kSeqFormatGenBank:
      return GatherSectionRecord(lines, "ORIGIN");
    case kSeqFormatEMBL:
      return GatherSectionRecord(lines, "SQ");
    case kSeqFormatGCG:
      return GatherGCGRecord(lines);
    default:
      return {};
  }
}
