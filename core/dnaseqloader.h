// The reader of one sequence text file, or of the item that stands for the
// clipboard (CClipboardFile).
//
// Made with its file item, it detects the format at once and lists the record
// names; GetSequence then gives the sequence text of one record: the record's
// lines joined and passed through the plug-in's sequence filter, so only the
// sequence letters and "-" remain, in their case. It builds no DNASequence;
// its callers do that from the text and the name.
//
// The file is reached only through its Name, DisplayName and OpenAsTextFile,
// and is read afresh by every detection and every record read: nothing is
// cached, so a record read twice is read twice (for the clipboard item, from
// the clipboard text of that moment). The reader keeps the item alive for as
// long as it lives.
#pragma once

#include <QLoggingCategory>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/seqformat.h"

// The log line of a file the reader cannot read, with why. A tool that
// tells the failure itself turns its debug lines off, so it is told once.
Q_DECLARE_LOGGING_CATEGORY(lcSequenceFiles)

namespace rb {
class FolderItem;
}  // namespace rb

class DNASeqLoader {
 public:
  // Keeps file; when it is not nil, detects its format at once.
  explicit DNASeqLoader(std::shared_ptr<rb::FolderItem> file);

  // Detects the format of the reader's file again: the format code, -1 when
  // there is no file or no format is recognised. Resets the names and count
  // first.
  int32_t Open();
  // Detection of the given file (the readers still read the reader's own).
  int32_t Open(rb::FolderItem* file);

  // The number of records: 0 before a successful detection.
  int32_t GetCount() const { return m_count; }
  // The format code of the last detection (0 before any).
  int32_t GetFormat() const { return m_format; }
  // The name of record i; raises rb::OutOfBoundsException unless
  // 0 <= i < GetCount().
  std::string GetName(int32_t i) const;
  // The filtered sequence text of record i; the same bounds as GetName. A
  // file that can no longer be read or is no longer text (GetFailure says
  // why), or a record without sequence lines, gives "".
  std::string GetSequence(int32_t i) const;
  // The file's Name; "" without a file.
  std::string GetFileName() const;
  // Why the last detection or record read could not read the file (the
  // reason the file gives, such as "is a folder" or "Permission denied",
  // else "cannot be opened"; "not a text file", "read error: ...", "too
  // large to read into memory"), for the load message and the debug log; ""
  // when it was read as text, whatever its format.
  const std::string& GetFailure() const { return m_failure; }

 private:
  void checkIndex(int32_t i) const;

  std::shared_ptr<rb::FolderItem> m_file;
  int32_t m_format = 0;
  std::vector<std::string> m_name{std::string()};
  int32_t m_count = 0;
  mutable std::string m_failure;  // of the last read
};
