#include "core/seqformatlines.h"

#include <algorithm>
#include <new>

#include "framework/exceptions.h"
#include "framework/folderitem.h"
#include "framework/scheduler.h"
#include "framework/textstream.h"

SeqFormatLines SeqFormatLines::Read(rb::TextInputStream& stream, size_t expectedBytes) {
  SeqFormatLines lines;
  lines.m_bytes.reserve(expectedBytes);
  while (!stream.IsEOF()) {
    // Each line goes straight into the buffer, a part at a time, so a file
    // is never held twice; the start of the text is checked as it arrives,
    // so a binary file is left within its first piece.
    bool ended = false;
    while (!ended) {
      const size_t from = lines.m_bytes.size();
      ended = stream.AppendLinePart(lines.m_bytes);
      if (!lines.checkText(from)) {
        lines.m_ends.push_back(lines.m_bytes.size());
        lines.m_text = false;
        return lines;
      }
    }
    lines.m_ends.push_back(lines.m_bytes.size());
    rb::YieldToScheduler();
  }
  return lines;
}

bool SeqFormatLines::checkText(size_t from) const {
  // Line ends are not kept: each counts as one byte of the text.
  const size_t position = from + m_ends.size();
  if (position >= kTextCheckBytes) return true;
  const size_t end = std::min(m_bytes.size(), from + (kTextCheckBytes - position));
  for (size_t i = from; i < end; ++i) {
    if (IsBinaryByte(static_cast<unsigned char>(m_bytes[i]))) return false;
  }
  return true;
}

std::optional<SeqFormatLines> SeqFormatLines::ReadFile(rb::FolderItem& file, std::string* whyNot) {
  std::unique_ptr<rb::TextInputStream> stream = file.OpenAsTextFile(whyNot);
  if (!stream) return std::nullopt;
  // The stream is closed however the read ends.
  struct Closer {
    rb::TextInputStream& stream;
    ~Closer() { stream.Close(); }
  } closer{*stream};
  // A disk file's size bounds its line bytes; room for them at once spares
  // the buffer its growing copies.
  int64_t size = file.Length();
  return Read(*stream, size > 0 ? static_cast<size_t>(size) : 0);
}

std::optional<SeqFormatLines> ReadSeqFormatLines(rb::FolderItem& file, std::string& failure) {
  failure.clear();
  try {
    std::string whyNot;
    std::optional<SeqFormatLines> lines = SeqFormatLines::ReadFile(file, &whyNot);
    if (!lines) failure = whyNot.empty() ? "cannot be opened" : whyNot;
    return lines;
  } catch (const rb::IOException& e) {
    failure = "read error: " + e.Message();
  } catch (const std::bad_alloc&) {
    failure = "too large to read into memory";
  }
  return std::nullopt;
}
