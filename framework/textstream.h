// Text files line by line. TextInputStream holds the whole text in memory and
// gives it a line at a time, taking CR, LF and CR LF alike as line ends, so
// that files, the clipboard and fuzzers share one path. TextOutputStream
// writes text and LF-ended lines through a safe save: the target is replaced
// only when Close succeeds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/safesave.h"

namespace rb {

class FolderItem;

class TextInputStream {
 public:
  TextInputStream() = default;
  explicit TextInputStream(std::string text) : m_text(std::move(text)) {}
  virtual ~TextInputStream();

  // The whole file; nullptr when it is missing, a folder or unreadable.
  static std::unique_ptr<TextInputStream> Open(const FolderItem& file);

  // The next line without its line end; "" when no line is left. A text that
  // ends with a line end has no further, empty line after it.
  virtual std::string ReadLine();
  // True when no line is left to read.
  virtual bool IsEOF() const;
  // The rest of the text from the current place, line ends as they are.
  virtual std::string ReadAll();
  // Drops the text; IsEOF is True afterwards.
  virtual void Close();

 private:
  std::string m_text;
  size_t m_pos = 0;
};

class TextOutputStream {
 public:
  // A stream that will replace file when closed; nullptr when no temporary
  // file can be made beside it (missing or read-only folder).
  static std::unique_ptr<TextOutputStream> Create(const FolderItem& file);
  // A stream dropped without Close leaves the target as it was.
  ~TextOutputStream();
  TextOutputStream(const TextOutputStream&) = delete;
  TextOutputStream& operator=(const TextOutputStream&) = delete;

  void Write(std::string_view text);
  void WriteLine(std::string_view line);  // the line, then LF
  // Writes what is left and renames the file over its target. True when the
  // whole save succeeded; False leaves the target untouched.
  bool Close();

 private:
  explicit TextOutputStream(std::unique_ptr<SafeSave> save);
  void flush();

  std::unique_ptr<SafeSave> m_save;
  std::string m_buffer;
  bool m_closed = false;
  bool m_result = false;
};

}  // namespace rb
