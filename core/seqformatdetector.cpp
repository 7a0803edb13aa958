#include "core/seqformatdetector.h"

#include "foundation/tandrel.h"
#include "framework/folderitem.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace {

// Longest first line, in characters, that can still be a short text.
constexpr int kShortTextLimit = 200;

// The first word of a text: trimmed, then cut before its first blank (a
// space; a tab does not count). A text of blanks only gives "".
std::string firstWord(std::string_view text) {
  std::string trimmed = rb::Trim(text);
  size_t blank = trimmed.find(' ');
  if (blank != std::string::npos && blank >= 1) trimmed.resize(blank);
  return trimmed;
}

// The record name of an EMBL ID line: its first word, which ends at a
// semicolon too ("ID   AE017046; SV 1; circular; ..." names AE017046; the
// older "ID   NAME  standard; DNA; ..." names NAME).
std::string emblName(std::string_view text) {
  std::string name = firstWord(text);
  const size_t semicolon = name.find(';');
  if (semicolon != std::string::npos) name.resize(semicolon);
  return name;
}

// GCG's divider line carries the checksum field "Check:" (letter case
// ignored).
bool holdsCheckField(std::string_view line) {
  constexpr std::string_view kCheck = "check:";
  for (size_t i = 0; i + kCheck.size() <= line.size(); ++i) {
    if (rb::EqualsText(line.substr(i, kCheck.size()), kCheck)) return true;
  }
  return false;
}

}  // namespace

bool LineBeginsWith(std::string_view line, std::string_view literal) {
  return line.size() >= literal.size() && rb::EqualsText(line.substr(0, literal.size()), literal);
}

int32_t DNASeqLoader_CheckFormat(std::string_view line, std::string& name) {
  name.clear();
  // The literals are ASCII, so a match of their bytes is a match of their
  // characters, and the lengths below may be counted in bytes.
  if (line.size() >= 7 && LineBeginsWith(line, "LOCUS ")) {
    name = firstWord(line.substr(6));
    return kSeqFormatGenBank;
  }
  if (line.size() >= 4 && LineBeginsWith(line, "ID ")) {
    name = emblName(line.substr(3));
    return kSeqFormatEMBL;
  }
  if (line.size() >= 2 && line.front() == '>') {
    name = firstWord(line.substr(1));
    return kSeqFormatFasta;
  }
  if (line.empty()) return kSeqFormatNone;
  std::string text(line);
  if (DNASequenceFilter(text) == text) return kSeqFormatPlain;
  if (rb::Len(line) < kShortTextLimit && line.find('\0') == std::string_view::npos) return kSeqFormatShortText;
  return kSeqFormatNone;
}

std::optional<size_t> DNASeqLoader_CheckGCGFormat(const SeqFormatLines& lines) {
  // Under a first line that already names another format, a line ending in
  // ".." is far more often an ellipsis in the header than GCG's divider; a
  // file converted to GCG that kept its old header still carries "Check:"
  // on its divider.
  std::string name;
  const int32_t firstLineFormat = lines.IsEmpty() ? kSeqFormatNone : DNASeqLoader_CheckFormat(lines.Line(0), name);
  const bool needsCheck =
      firstLineFormat == kSeqFormatGenBank || firstLineFormat == kSeqFormatEMBL || firstLineFormat == kSeqFormatFasta;
  for (size_t i = 0; i < lines.Count(); ++i) {
    std::string_view line = lines.Line(i);
    if (line.size() >= 2 && line.substr(line.size() - 2) == ".." && (!needsCheck || holdsCheckField(line))) {
      if (i + 1 < lines.Count()) return i + 1;
      return std::nullopt;
    }
    rb::YieldToScheduler();
  }
  return std::nullopt;
}

int32_t DNASeqLoader_CheckMultiFasta(const SeqFormatLines& lines, const std::string& displayName,
                                     std::vector<std::string>& names) {
  names.clear();
  int32_t count = 0;
  for (size_t i = 0; i < lines.Count(); ++i) {
    std::string_view line = lines.Line(i);
    if (IsFastaHeaderLine(line)) {
      // ">" with at most two more characters carries no usable name: the
      // record is numbered after the file instead.
      if (rb::Len(rb::Trim(line)) < 4)
        names.push_back(displayName + "[" + rb::Str(count + 1) + "]");
      else
        names.push_back(firstWord(line.substr(1)));
      ++count;
    }
    rb::YieldToScheduler();
  }
  // A single record is named after the file, not after its header.
  if (count == 1) names[0] = displayName;
  return count;
}

int32_t DNASeqLoader_CheckFormat(const SeqFormatLines& lines, const std::string& fileName,
                                 const std::string& displayName, std::vector<std::string>& names) {
  names.assign(1, std::string());
  if (!lines.IsText()) return kSeqFormatNone;
  if (DNASeqLoader_CheckGCGFormat(lines)) {
    names[0] = displayName;
    return kSeqFormatGCG;
  }
  std::string_view firstLine = lines.IsEmpty() ? std::string_view() : lines.Line(0);
  int32_t code = DNASeqLoader_CheckFormat(firstLine, names[0]);
  if (code == kSeqFormatPlain || code == kSeqFormatShortText) names[0] = fileName;
  if (code == kSeqFormatFasta) {
    int32_t count = DNASeqLoader_CheckMultiFasta(lines, displayName, names);
    // A FASTA text must have at least the header it was recognised by; with
    // no record counted there is nothing to read, which is no format at all.
    if (count < 1) {
      names.assign(1, std::string());
      return kSeqFormatNone;
    }
    if (count > 1) code = kSeqFormatMultiFasta;
  }
  return code;
}

int32_t DNASeqLoader_CheckFormat(rb::FolderItem* file, std::vector<std::string>& names, std::string* failure) {
  names.assign(1, std::string());
  if (failure) failure->clear();
  if (file == nullptr) return kSeqFormatNone;
  std::string reason;
  std::optional<SeqFormatLines> lines = ReadSeqFormatLines(*file, reason);
  if (!lines) {
    if (failure) *failure = reason;
    return kSeqFormatNone;
  }
  return DNASeqLoader_CheckFormat(*lines, file->Name(), file->DisplayName(), names);
}
