#include "app/textexport.h"

#include "app/filetypes1.h"
#include "foundation/misc_.h"
#include "framework/textstream.h"
#include "framework/uiseam.h"

namespace TextExport {

rb::FolderItem AskFile(const std::string& baseName) {
  const rb::FileType& type = FileTypes1::TextFiles();
  const std::vector<std::string> extensions = type.ExtensionList();
  const std::string suggested = Misc_::FilenameFilter(baseName + (extensions.empty() ? "" : extensions.front()));
  return rb::Ui().SaveFileDialog("Save as", type.Name(), suggested, rb::FolderItem());
}

bool Save(const rb::FolderItem& file, const std::function<void(rb::TextOutputStream& out)>& write) {
  std::unique_ptr<rb::TextOutputStream> out = file.CreateTextFile();
  bool saved = false;
  if (out) {
    write(*out);
    saved = out->Close();
  }
  if (!saved) rb::MsgBox("The file " + file.Name() + " could not be saved.");
  return saved;
}

std::string Cell(std::string_view text) {
  std::string cell(text);
  for (char& c : cell) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return cell;
}

}  // namespace TextExport
