// What the reader and clipboard tests share: the bound plug-in (the reader
// filters through it), file items over fixtures or over text in memory, a
// stream that hands its lines out in parts, and one that fails part-way.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/dnaseqloader.h"
#include "foundation/tandrel.h"
#include "framework/exceptions.h"
#include "framework/folderitem.h"
#include "framework/rbstring.h"
#include "framework/textstream.h"

namespace readertest {

inline void BindPlugin() {
  std::string error;
  ASSERT_TRUE(BindTandrel(error)) << error;
}

inline std::string FixturePath(const std::string& name) {
  return std::string(ORVANE_TEST_DATA) + "/core/seqfiles/" + name;
}

inline std::shared_ptr<rb::FolderItem> Fixture(const std::string& name) {
  return std::make_shared<rb::FolderItem>(FixturePath(name));
}

// The lines of a fixture's ".expected" file: the sequence of each record.
inline std::vector<std::string> ExpectedRecords(const std::string& name) {
  std::ifstream in(FixturePath(name));
  std::vector<std::string> records;
  for (std::string line; std::getline(in, line);) records.push_back(line);
  return records;
}

// The UTF-8 byte-order mark, as an editor writes it.
inline const std::string kByteOrderMark = "\xEF\xBB\xBF";

// The text with `firstMarks` byte-order marks put at its start and
// `otherMarks` at the start of every further line: after every line end
// (CR LF as one) that a byte of the text follows.
inline std::string MarkedAtLineStarts(std::string_view text, int firstMarks, int otherMarks) {
  const auto marks = [](int count) {
    std::string m;
    for (int i = 0; i < count; ++i) m += kByteOrderMark;
    return m;
  };
  std::string marked = marks(firstMarks);
  for (size_t i = 0; i < text.size(); ++i) {
    marked += text[i];
    const bool lineEnd = text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    if (lineEnd && i + 1 < text.size()) marked += marks(otherMarks);
  }
  return marked;
}

// A file item whose text lives in memory and is served the way a disk file
// is (framework line reader); it carries its own name.
class TextItem : public rb::FolderItem {
 public:
  TextItem(std::string text, std::string name = "memory.txt") : m_text(std::move(text)), m_name(std::move(name)) {}
  std::string Name() const override { return m_name; }
  std::string DisplayName() const override { return "Shown " + m_name; }
  std::unique_ptr<rb::TextInputStream> OpenAsTextFile(std::string* /*whyNot*/ = nullptr) const override {
    ++opens;
    return std::make_unique<rb::TextInputStream>(m_text);
  }
  mutable int opens = 0;

 private:
  std::string m_text;
  std::string m_name;
};

// A line reader that gives each line in parts of at most `partBytes`
// bytes, as a file's reader gives a line longer than the piece it reads.
class PartsStream : public rb::TextInputStream {
 public:
  PartsStream(std::string_view text, size_t partBytes)
      : m_text(rb::WithoutEndOfTextMark(text)), m_partBytes(partBytes) {}
  bool IsEOF() const override { return m_pos >= m_text.size(); }
  std::string ReadLine() override {
    std::string line;
    while (!AppendLinePart(line)) {
    }
    return line;
  }
  bool AppendLinePart(std::string& to) override {
    if (m_pos >= m_lineEnd) m_lineEnd = std::min(m_text.find_first_of("\r\n", m_pos), m_text.size());
    const size_t size = std::min(m_lineEnd - m_pos, m_partBytes);
    to.append(m_text, m_pos, size);
    m_pos += size;
    if (m_pos < m_lineEnd) return false;
    if (m_pos < m_text.size()) m_pos += m_text.compare(m_pos, 2, "\r\n") == 0 ? 2 : 1;
    return true;
  }

 private:
  std::string m_text;
  size_t m_partBytes;
  size_t m_pos = 0;
  size_t m_lineEnd = 0;  // of the line being handed out
};

class PartsItem : public rb::FolderItem {
 public:
  PartsItem(std::string text, size_t partBytes) : m_text(std::move(text)), m_partBytes(partBytes) {}
  std::string Name() const override { return "parts.txt"; }
  std::unique_ptr<rb::TextInputStream> OpenAsTextFile(std::string* /*whyNot*/ = nullptr) const override {
    return std::make_unique<PartsStream>(m_text, m_partBytes);
  }

 private:
  std::string m_text;
  size_t m_partBytes;
};

// How a failing read fails: an I/O error, or a fault of the program (which
// no reader may take for a damaged file).
enum class Failure { kIOError, kProgramFault };

// A line reader that raises its failure once it has given
// `linesBeforeFailure` lines, and notes whether it was closed.
class FailingStream : public rb::TextInputStream {
 public:
  FailingStream(std::string text, int linesBeforeFailure, bool* closed, Failure failure)
      : rb::TextInputStream(std::move(text)), m_left(linesBeforeFailure), m_closed(closed), m_failure(failure) {}
  std::string ReadLine() override {
    if (m_left-- <= 0) {
      if (m_failure == Failure::kProgramFault) throw std::logic_error("a fault");
      throw rb::IOException("read failed");
    }
    return rb::TextInputStream::ReadLine();
  }
  void Close() override {
    *m_closed = true;
    rb::TextInputStream::Close();
  }

 private:
  int m_left;
  bool* m_closed;
  Failure m_failure;
};

// A file item whose reads fail after a given number of lines, from a given
// open on (opens counted from 1); earlier opens read normally.
class FailingItem : public rb::FolderItem {
 public:
  FailingItem(std::string text, int failingOpen, int linesBeforeFailure, Failure failure = Failure::kIOError)
      : m_text(std::move(text)), m_failingOpen(failingOpen), m_lines(linesBeforeFailure), m_failure(failure) {}
  std::string Name() const override { return "failing.txt"; }
  std::string DisplayName() const override { return "failing.txt"; }
  std::unique_ptr<rb::TextInputStream> OpenAsTextFile(std::string* /*whyNot*/ = nullptr) const override {
    if (++m_opens < m_failingOpen) return std::make_unique<rb::TextInputStream>(m_text);
    return std::make_unique<FailingStream>(m_text, m_lines, &closed, m_failure);
  }
  mutable bool closed = false;

 private:
  std::string m_text;
  int m_failingOpen;
  int m_lines;
  Failure m_failure;
  mutable int m_opens = 0;
};

// A file item that cannot be opened (OpenAsTextFile gives nothing).
class UnreadableItem : public rb::FolderItem {
 public:
  std::string Name() const override { return "locked.txt"; }
  std::unique_ptr<rb::TextInputStream> OpenAsTextFile(std::string* /*whyNot*/ = nullptr) const override {
    return nullptr;
  }
};

}  // namespace readertest
