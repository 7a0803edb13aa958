#include "core/seqformatlines.h"

#include "framework/folderitem.h"
#include "framework/scheduler.h"
#include "framework/textstream.h"

void SeqFormatLines::Append(std::string_view line) {
  m_bytes.append(line);
  m_ends.push_back(m_bytes.size());
}

SeqFormatLines SeqFormatLines::Read(rb::TextInputStream& stream) {
  SeqFormatLines lines;
  while (!stream.IsEOF()) {
    lines.Append(stream.ReadLine());
    rb::YieldToScheduler();
  }
  return lines;
}

std::optional<SeqFormatLines> SeqFormatLines::ReadFile(rb::FolderItem& file) {
  std::unique_ptr<rb::TextInputStream> stream = file.OpenAsTextFile();
  if (!stream) return std::nullopt;
  // The stream is closed however the read ends.
  struct Closer {
    rb::TextInputStream& stream;
    ~Closer() { stream.Close(); }
  } closer{*stream};
  return Read(*stream);
}
