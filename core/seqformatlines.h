// The lines of one sequence text, as its line reader gave them, held in one
// buffer: the bytes of every line one after the other, without terminators,
// and the offset where each line ends.
//
// Detection and the record readers scan these lines in memory, so a file, the
// clipboard and a fuzzer's bytes all go through the same parsing code, and a
// text costs its own size plus one offset per line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rb {
class FolderItem;
class TextInputStream;
}  // namespace rb

class SeqFormatLines;

// True for a FASTA header line: not empty and beginning with ">".
inline bool IsFastaHeaderLine(std::string_view line) { return !line.empty() && line.front() == '>'; }

// The byte NCBI writes between the deflines it joins in one FASTA header
// (Ctrl-A): ">gi|1|a first" Ctrl-A "gi|2|b second".
constexpr char kFastaDeflineJoin = '\x01';

// The file read as SeqFormatLines::ReadFile reads it; nothing, with the
// reason in `failure`, when it cannot be opened (the file's own reason, else
// "cannot be opened"), is not text ("not a text file"), a read fails (an I/O
// error) or it does not fit in memory. Other exceptions are faults of the
// program and pass on.
std::optional<SeqFormatLines> ReadSeqFormatLines(rb::FolderItem& file, std::string& failure);

class SeqFormatLines {
 public:
  SeqFormatLines() = default;

  // Every line the stream has left, yielding to the scheduler once per line;
  // expectedBytes is room to make at once. A byte no text holds
  // (rb::HoldsBinaryByte), wherever it stands, marks a file that is not
  // text: reading stops within the part of the line that brought it (a
  // piece of a file at most) and IsText() is False. One exception: in the
  // header lines of a FASTA text (one whose first line is a header),
  // kFastaDeflineJoin is text, as NCBI writes it there; it stays a binary
  // byte in any other line and in any other text. The UTF-8 byte-order
  // marks that open a line, however many, are not part of it and are dropped
  // (rb::ByteOrderMarkBytesOpening); a mark after other bytes of its line
  // stays. The stream is not closed here.
  static SeqFormatLines Read(rb::TextInputStream& stream, size_t expectedBytes = 0);
  // The file read afresh: opened as text, read to its end and closed;
  // nothing when it cannot be opened, with the file's reason in whyNot when
  // it gives one. Exceptions of the read pass through, after the stream has
  // been closed.
  static std::optional<SeqFormatLines> ReadFile(rb::FolderItem& file, std::string* whyNot = nullptr);

  // False when a byte no text holds was met (and reading stopped there).
  bool IsText() const { return m_text; }
  size_t Count() const { return m_ends.size(); }
  bool IsEmpty() const { return m_ends.empty(); }
  // Line i (0-based, below Count()).
  std::string_view Line(size_t i) const {
    size_t begin = i == 0 ? 0 : m_ends[i - 1];
    return std::string_view(m_bytes).substr(begin, m_ends[i] - begin);
  }
  // The bytes of lines first..Count()-1 joined without separators: the
  // length the joined text of those lines will have.
  size_t BytesFrom(size_t first) const {
    if (first >= m_ends.size()) return 0;
    return m_bytes.size() - (first == 0 ? 0 : m_ends[first - 1]);
  }

 private:
  std::string m_bytes;
  std::vector<size_t> m_ends;
  bool m_text = true;
};
