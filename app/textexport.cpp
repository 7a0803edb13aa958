/*
 * Takes a list from the choice of a file to its saved text. The item AskFile returns goes to Save,
 * which lends its open stream to the caller's callback. Save cleans nothing the callback writes,
 * so cell texts need Cell first.
 */
#include "app/textexport.h"

#include "app/filetypes1.h"
#include "app/savefailuremessage.h"
#include "foundation/misc_.h"
#include "framework/rbstring.h"
#include "framework/safesave.h"
#include "framework/textstream.h"
#include "framework/uiseam.h"

namespace TextExport {

rb::FolderItem AskFile(const std::string& name, const std::string& suffix) {
  const rb::FileType& type = FileTypes1::TextFiles();
  const std::vector<std::string> extensions = type.ExtensionList();
  const std::string suggested = Misc_::ProposedFileName(name, suffix + (extensions.empty() ? "" : extensions.front()));
  return rb::Ui().SaveFileDialog("Save as", type.Name(), suggested, rb::FolderItem());
}

bool Save(const rb::FolderItem& file, const std::function<void(rb::TextOutputStream& out)>& write) {
  // An error left by an earlier save would otherwise show up in the message below.
  rb::ClearSaveError();
  std::unique_ptr<rb::TextOutputStream> out = file.CreateTextFile();
  bool saved = false;
  if (out) {
    write(*out);
    saved = out->Close();
  }
  if (!saved) rb::MsgBox(SaveFailureMessage(file.Name(), rb::LastSaveError()));
  return saved;
}

std::string Cell(std::string_view text) {
  std::string cell;
  cell.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    uint32_t codePoint = 0;
    const size_t length = rb::WellFormedCharacterAt(text, i, codePoint);
    if (length == 0) {
      cell += "\uFFFD";
      // One byte only, so the character after a bad byte is still read: A, FF, B gives A, U+FFFD,
      // B.
      ++i;
      continue;
    }
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
    if (control)
      cell += ' ';
    else
      cell.append(text, i, length);
    i += length;
  }
  return cell;
}

}  // namespace TextExport
