// Text files line by line. TextInputStream gives a text a line at a time,
// taking CR, LF and CR LF alike as line ends, so that files, the clipboard and
// fuzzers share one path. A text given as a string is held whole; a file is
// read a piece at a time, so its stream never holds the whole file. A Ctrl-Z
// (kEndOfTextMark) as the very last byte of a text is the end mark of old
// systems' text files, not a character: the lines end before it.
// TextOutputStream writes text and LF-ended lines through a safe save: the
// target is replaced only when Close succeeds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/safesave.h"

namespace rb {

class FolderItem;

// The end mark an old text file may carry as its last byte (Ctrl-Z).
constexpr char kEndOfTextMark = '\x1a';
// The text without an end mark as its last byte.
std::string_view WithoutEndOfTextMark(std::string_view text);

// True when bytes hold a byte no text holds: NUL or another control byte
// but TAB, LF, FF and CR (a Ctrl-Z inside a text among them). A reader that
// takes a file for text refuses one holding such a byte, wherever it
// stands: the file is binary.
bool HoldsBinaryByte(std::string_view bytes);

class TextInputStream {
 public:
  TextInputStream() = default;
  explicit TextInputStream(std::string text);
  virtual ~TextInputStream();

  // The file, read in pieces as its lines are asked for; nullptr when it is
  // missing, not a regular file or unreadable, with the reason in whyNot
  // when given: "is a folder", "not a regular file", or the system's ("No
  // such file or directory", "Permission denied", "Too many levels of
  // symbolic links"). A read that fails later throws IOException.
  static std::unique_ptr<TextInputStream> Open(const FolderItem& file, std::string* whyNot = nullptr);

  // The next line without its line end; "" when no line is left. A text that
  // ends with a line end has no further, empty line after it.
  virtual std::string ReadLine();
  // True when no line is left to read.
  virtual bool IsEOF() const;
  // The rest of the text from the current place, line ends as they are.
  virtual std::string ReadAll();
  // Drops the text; IsEOF is True afterwards.
  virtual void Close();
  // Appends the next part of the current line to `to`, without its line
  // end: a whole line of a text in memory, no more than one piece of a file.
  // True when that part ends the line (its line end is consumed) or the text.
  // A reader that looks at a line as it arrives may stop within it.
  virtual bool AppendLinePart(std::string& to);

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
