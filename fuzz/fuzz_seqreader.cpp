// Format detection and the reading of records over arbitrary bytes, served
// the way a disk file is (the framework's line reader) and the way clipboard
// text is (CInputStreamStringData). Beyond not crashing, every run checks:
// a text has records exactly when it has a format; a text is refused as no
// text exactly when it holds a binary byte outside the deflines' joins
// (Ctrl-A) of a FASTA text's headers; every record text holds only sequence
// characters; indexes outside the records raise; and a plain or short text
// reads back as the filter of all its bytes; and UTF-8 byte-order marks put
// at the start of lines change nothing of what is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cinputstreamstringdata.h"
#include "core/dnaseqloader.h"
#include "core/seqformat.h"
#include "foundation/tandrel.h"
#include "framework/exceptions.h"
#include "framework/folderitem.h"
#include "framework/textencoding.h"
#include "framework/textstream.h"

namespace {

class FileText : public rb::FolderItem {
 public:
  explicit FileText(std::string text) : m_text(std::move(text)) {}
  std::string Name() const override { return "input"; }
  std::unique_ptr<rb::TextInputStream> OpenAsTextFile(std::string* /*whyNot*/ = nullptr) const override {
    return std::make_unique<rb::TextInputStream>(m_text);
  }

 private:
  std::string m_text;
};

class ClipboardText : public rb::FolderItem {
 public:
  explicit ClipboardText(std::string text) : m_text(std::move(text)) {}
  std::string Name() const override { return "clipboard"; }
  std::unique_ptr<rb::TextInputStream> OpenAsTextFile(std::string* /*whyNot*/ = nullptr) const override {
    return std::make_unique<CInputStreamStringData>(m_text);
  }

 private:
  std::string m_text;
};

void check(bool condition) {
  if (!condition) std::abort();
}

bool raisesOutOfBounds(const DNASeqLoader& loader, int32_t i) {
  try {
    loader.GetSequence(i);
  } catch (const rb::OutOfBoundsException&) {
    return true;
  }
  return false;
}

// The lines of a text as the line readers split it: at CR, LF and CR LF,
// without the end mark of an old text file; a line end that ends the text
// opens no further line.
std::vector<std::string_view> linesOf(std::string_view text) {
  text = rb::WithoutEndOfTextMark(text);
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// True when the text holds a byte no text holds, but for the Ctrl-A that
// joins NCBI's deflines in the header lines (">", after any byte-order
// marks) of a text whose first line is such a header.
bool holdsBinaryByte(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  bool fastaText = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string bytes(lines[i].substr(rb::ByteOrderMarkBytesOpening(lines[i])));
    const bool header = !bytes.empty() && bytes.front() == '>';
    if (i == 0) fastaText = header;
    if (fastaText && header) std::erase(bytes, '\x01');
    if (rb::HoldsBinaryByte(bytes)) return true;
  }
  return false;
}

// What a reader made of a text: its format, why it failed, and the name
// and sequence of each record read.
struct Reading {
  int32_t format = 0;
  std::string failure;
  std::vector<std::pair<std::string, std::string>> records;
  bool operator==(const Reading&) const = default;
};

Reading readEverything(const std::shared_ptr<rb::FolderItem>& item, const std::string& text) {
  DNASeqLoader loader(item);
  Reading reading{loader.GetFormat(), loader.GetFailure(), {}};
  const int32_t count = loader.GetCount();
  check((count == 0) == (loader.GetFormat() == kSeqFormatNone));
  // A byte no text holds makes the text no document, and nothing else does.
  const bool binary = holdsBinaryByte(text);
  check((loader.GetFailure() == "not a text file") == binary);
  if (binary) check(count == 0);
  check(raisesOutOfBounds(loader, -1) && raisesOutOfBounds(loader, count));
  // Every record of a many-record text reads the text from its start; a few
  // at both ends cover the paths without making a run quadratic.
  for (int32_t i = 0; i < count; ++i) {
    if (i == 4 && count > 8) i = count - 4;
    std::string sequence = loader.GetSequence(i);
    check(DNASequenceFilter(sequence) == sequence);
    reading.records.emplace_back(loader.GetName(i), std::move(sequence));
  }
  if (loader.GetFormat() == kSeqFormatPlain || loader.GetFormat() == kSeqFormatShortText)
    check(loader.GetSequence(0) == DNASequenceFilter(text));
  return reading;
}

// The text with two marks put at its start and one at the start of every
// further line: after each line end (CR LF as one) that a line of the text
// follows, so the marks make no line of their own (the end mark of an old
// text file stays its last byte).
std::string markedAtLineStarts(std::string_view text) {
  const std::string_view lines = rb::WithoutEndOfTextMark(text);
  std::string marked = std::string(rb::kUtf8ByteOrderMark) + std::string(rb::kUtf8ByteOrderMark);
  for (size_t i = 0; i < lines.size(); ++i) {
    marked += lines[i];
    const bool lineEnd = lines[i] == '\n' || (lines[i] == '\r' && (i + 1 == lines.size() || lines[i + 1] != '\n'));
    if (lineEnd && i + 1 < lines.size()) marked += rb::kUtf8ByteOrderMark;
  }
  marked += text.substr(lines.size());
  return marked;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string error;
  if (!BindTandrel(error)) std::abort();  // the filter lives in the plug-in
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const Reading ofText = readEverything(std::make_shared<FileText>(text), text);
  const Reading ofClipboard = readEverything(std::make_shared<ClipboardText>(text), text);
  // Marks opening lines are no part of the text, however many, whichever
  // lines they open, and whatever marks opened them already.
  const std::string marked = markedAtLineStarts(text);
  check(readEverything(std::make_shared<FileText>(marked), marked) == ofText);
  check(readEverything(std::make_shared<ClipboardText>(marked), marked) == ofClipboard);
  return 0;
}
