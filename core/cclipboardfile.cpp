#include "core/cclipboardfile.h"

#include "core/cinputstreamstringdata.h"
#include "framework/clipboard.h"
#include "framework/rbstring.h"
#include "framework/tempfolder.h"

int32_t CClipboardFile::gNumber = 0;

std::string CClipboardFile::ItemName(int32_t n) {
  return n == 0 ? std::string("Clipboard Text") : "Clipboard Text #" + rb::Str(n);
}

namespace {

// The system's temporary folder, made again when it has gone missing.
std::filesystem::path systemTemporaryFolder() {
  rb::FolderItem temporary = rb::FolderItem::TemporaryFolder();
  return temporary.CreateAsFolder() ? temporary.Path() : std::filesystem::path();
}

}  // namespace

CClipboardFile::CClipboardFile()
    : mTempDir(std::make_unique<rb::TempFolder>(systemTemporaryFolder(), "ClipFileTemp")),
      mItemName(ItemName(gNumber++)) {
  // Without a temporary folder the item has no location; it still serves
  // the clipboard under its name.
  if (mTempDir->IsValid()) rb::FolderItem::operator=(rb::FolderItem(mTempDir->Path() / mItemName));
}

// The temporary folder goes with the item, together with anything that may
// have appeared inside it.
CClipboardFile::~CClipboardFile() = default;

std::string CClipboardFile::Name() const { return mItemName; }

std::string CClipboardFile::DisplayName() const { return mItemName; }

std::unique_ptr<rb::TextInputStream> CClipboardFile::OpenAsTextFile(std::string* /*whyNot*/) const {
  rb::Clipboard clipboard;
  return std::make_unique<CInputStreamStringData>(clipboard.TextAvailable() ? clipboard.Text() : std::string());
}

std::filesystem::path CClipboardFile::TempFolderPath() const { return mTempDir->Path(); }
