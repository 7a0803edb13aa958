#include "core/seqformatlines.h"

#include <new>
#include <string>
#include <string_view>

#include "framework/exceptions.h"
#include "framework/folderitem.h"
#include "framework/scheduler.h"
#include "framework/textencoding.h"
#include "framework/textstream.h"

namespace {

// True when the control bytes of `part`, the part of `line` that just
// arrived, are the deflines' joins of a FASTA header (the line's byte-order
// marks not yet dropped): a header holding any other control byte is binary
// all the same. Only a part that holds a control byte is looked at here.
bool JoinsDeflinesOnly(std::string_view line, std::string_view part) {
  line.remove_prefix(rb::ByteOrderMarkBytesOpening(line));
  if (!IsFastaHeaderLine(line)) return false;
  std::string rest(part);
  std::erase(rest, kFastaDeflineJoin);
  return !rb::HoldsBinaryByte(rest);
}

}  // namespace

SeqFormatLines SeqFormatLines::Read(rb::TextInputStream& stream, size_t expectedBytes) {
  SeqFormatLines lines;
  // Room for the expected bytes at once spares the buffer its growing
  // copies. A file larger than the memory the system offers is still read,
  // until it shows what it is: a binary byte, or the end of the memory.
  try {
    lines.m_bytes.reserve(expectedBytes);
  } catch (const std::bad_alloc&) {
  }
  // NCBI joins deflines only in the headers of a FASTA text: the first
  // line decides whether the later ones may be such headers.
  bool fastaText = true;
  while (!stream.IsEOF()) {
    const size_t lineStart = lines.m_bytes.size();
    // The byte-order marks that open the line are dropped as its parts
    // arrive, until a byte past them shows that no further mark follows or
    // the line has ended: a mark split over two parts is still seen.
    bool startLookedAt = false;
    // Each line goes straight into the buffer, a part at a time, so a file
    // is never held twice; each part is checked as it arrives, so a binary
    // file is left at the piece that shows it, however large the file.
    bool ended = false;
    while (!ended) {
      const size_t from = lines.m_bytes.size();
      ended = stream.AppendLinePart(lines.m_bytes);
      const std::string_view bytes(lines.m_bytes);
      if (rb::HoldsBinaryByte(bytes.substr(from)) &&
          !(fastaText && JoinsDeflinesOnly(bytes.substr(lineStart), bytes.substr(from)))) {
        lines.m_ends.push_back(lines.m_bytes.size());
        lines.m_text = false;
        return lines;
      }
      if (!startLookedAt) {
        const size_t marks = rb::ByteOrderMarkBytesOpening(std::string_view(lines.m_bytes).substr(lineStart));
        if (marks > 0) lines.m_bytes.erase(lineStart, marks);
        startLookedAt = ended || lines.m_bytes.size() - lineStart >= rb::kUtf8ByteOrderMark.size();
      }
    }
    lines.m_ends.push_back(lines.m_bytes.size());
    if (lines.m_ends.size() == 1) fastaText = IsFastaHeaderLine(lines.Line(0));
    rb::YieldToScheduler();
  }
  return lines;
}

std::optional<SeqFormatLines> SeqFormatLines::ReadFile(rb::FolderItem& file, std::string* whyNot) {
  std::unique_ptr<rb::TextInputStream> stream = file.OpenAsTextFile(whyNot);
  if (!stream) return std::nullopt;
  // The stream is closed however the read ends.
  struct Closer {
    rb::TextInputStream& stream;
    ~Closer() { stream.Close(); }
  } closer{*stream};
  // A disk file's size bounds its line bytes.
  int64_t size = file.Length();
  return Read(*stream, size > 0 ? static_cast<size_t>(size) : 0);
}

std::optional<SeqFormatLines> ReadSeqFormatLines(rb::FolderItem& file, std::string& failure) {
  failure.clear();
  try {
    std::string whyNot;
    std::optional<SeqFormatLines> lines = SeqFormatLines::ReadFile(file, &whyNot);
    if (!lines) {
      failure = whyNot.empty() ? "cannot be opened" : whyNot;
    } else if (!lines->IsText()) {
      failure = "not a text file";
      lines.reset();
    }
    return lines;
  } catch (const rb::IOException& e) {
    failure = "read error: " + e.Message();
  } catch (const std::bad_alloc&) {
    failure = "too large to read into memory";
  }
  return std::nullopt;
}
