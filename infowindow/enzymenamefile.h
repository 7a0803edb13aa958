// A text file of enzyme names dropped on the information window's enzyme
// list: one name per line, read up to the first empty line or the end. Each
// line is a name as it stands, blanks included.
//
// Only a regular file of the text file type (by its extension) and of at
// most kMaxBytes is read, as text; a folder, a device, a file of another
// type, a larger file or one that is not text (rb::HoldsBinaryByte) gives
// no names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rb {
class FileType;
class FolderItem;
}  // namespace rb

namespace EnzymeNameFile {

// Far more than every name of the catalogue, one per line.
constexpr int64_t kMaxBytes = 1 << 20;

// The names of a text with CR, LF or CR LF line ends; the UTF-8 byte-order
// marks that open a line are no part of its name (a mark inside a name is).
std::vector<std::string> NamesOfText(std::string text);

// The names of a dropped file of textType; none when it is not read.
std::vector<std::string> Read(const rb::FolderItem& file, const rb::FileType& textType);

}  // namespace EnzymeNameFile
