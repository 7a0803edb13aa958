// The file item that stands for the clipboard: "New From Clipboard" hands one
// to the document opening, and the sequence reader reads it like any text
// file, through Name, DisplayName and OpenAsTextFile.
//
// Every OpenAsTextFile reads the clipboard afresh and serves its text of that
// moment line by line. The item names a file that is never written, inside a
// private temporary folder of its own ("ClipFileTemp." and a unique suffix)
// that exists while the item lives and is removed with it; nothing outside
// that folder is ever touched.
//
// Items are named in the order they are made during the run: "Clipboard
// Text" for the first, then "Clipboard Text #1", "Clipboard Text #2", ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/folderitem.h"

namespace rb {
class TempFolder;
}  // namespace rb

class CClipboardFile : public rb::FolderItem {
 public:
  CClipboardFile();
  ~CClipboardFile() override;

  // The item's name, also when no temporary folder could be made.
  std::string Name() const override;
  std::string DisplayName() const override;
  // A new CInputStreamStringData over the clipboard's text now ("" when it
  // holds no text); never nullptr, so whyNot is never set.
  std::unique_ptr<rb::TextInputStream> OpenAsTextFile(std::string* whyNot = nullptr) const override;

  // The temporary folder the item lies in; empty when none could be made.
  std::filesystem::path TempFolderPath() const;

  // The name of the item made after n earlier ones in this run.
  static std::string ItemName(int32_t n);

 private:
  // How many clipboard items have been named so far in this run.
  static int32_t gNumber;

  std::unique_ptr<rb::TempFolder> mTempDir;
  std::string mItemName;
};
