// TextExport: how a window saves a list as tab-separated text. The user
// picks the file in the save dialog; the text goes through the atomic save,
// so a failed save leaves the old file as it was and says so; every line is
// UTF-8 and ends with LF, and a TAB, CR, LF or other control character
// inside a cell becomes a space (Cell), so that every line keeps its columns.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/folderitem.h"

namespace rb {
class TextOutputStream;
}

namespace TextExport {

// The save dialog "Save as" for text files, proposing `name`, then `suffix`
// ("_Map") and the text files' extension, made fit for a file name
// (Misc_::ProposedFileName). An empty item when the user cancelled.
rb::FolderItem AskFile(const std::string& name, const std::string& suffix);

// Writes the file through `write` and replaces the old one only when every
// step succeeded. On failure the old file stays, the user is told why
// (SaveFailureMessage), and the result is false. `write` runs only once the
// new file could be made.
bool Save(const rb::FolderItem& file, const std::function<void(rb::TextOutputStream& out)>& write);

// A cell of a tab-separated line: a TAB, CR or LF inside it becomes a space,
// and so does every other control character (NUL, ESC, DEL, the C1
// controls), which a spreadsheet would cut the cell at or a terminal would
// act on; a byte that is no part of UTF-8 becomes U+FFFD, so the file stays
// UTF-8 text.
std::string Cell(std::string_view text);

}  // namespace TextExport
