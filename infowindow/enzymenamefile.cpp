/*
 * Turns a dropped file into a list of names. Read checks the extension and the reported length
 * before loading anything, then checks the loaded bytes, and only then hands them to NamesOfText.
 * Each refusal gives an empty list, so a caller can't tell it from a file without names.
 */
#include "infowindow/enzymenamefile.h"

#include "framework/filetype.h"
#include "framework/folderitem.h"
#include "framework/rbstring.h"
#include "framework/textencoding.h"
#include "framework/textstream.h"

namespace EnzymeNameFile {

namespace {

bool HasExtensionOf(const rb::FolderItem& file, const rb::FileType& type) {
  const std::string name = file.Name();
  for (const std::string& ext : type.ExtensionList()) {
    // The name must be longer than the extension, which also keeps the unsigned start of substr
    // from wrapping round.
    if (!ext.empty() && name.size() > ext.size() && rb::EqualsText(name.substr(name.size() - ext.size()), ext)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> NamesOfText(std::string text) {
  std::vector<std::string> names;
  rb::TextInputStream lines(std::move(text));
  while (!lines.IsEOF()) {
    std::string line = lines.ReadLine();
    // Marks go before the empty test, so a line holding nothing else ends the list.
    line.erase(0, rb::ByteOrderMarkBytesOpening(line));
    if (line.empty()) break;
    names.push_back(std::move(line));
  }
  return names;
}

std::vector<std::string> Read(const rb::FolderItem& file, const rb::FileType& textType) {
  if (!HasExtensionOf(file, textType) || file.Length() > kMaxBytes) return {};
  std::string bytes;
  // ReadFileBytes refuses anything but a regular file; the length is checked
  // again, as the file may have grown since.
  if (!rb::ReadFileBytes(file, bytes) || static_cast<int64_t>(bytes.size()) > kMaxBytes) return {};
  if (rb::HoldsBinaryByte(rb::WithoutEndOfTextMark(bytes))) return {};
  return NamesOfText(std::move(bytes));
}

}  // namespace EnzymeNameFile
