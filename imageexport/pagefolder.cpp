#include "imageexport/pagefolder.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/safesave.h"

namespace PageFolder {
namespace {

namespace fs = std::filesystem;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The errors by which a folder refuses a new item whatever its free space:
// it is read-only to this user or on a read-only file system.
bool RefusesNewItems(const std::error_code& ec) {
  return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
         ec == std::errc::read_only_file_system;
}

// A new empty hidden folder in `parent`; an empty item, with the error kept,
// when none could be made.
rb::FolderItem NewHiddenFolder(const fs::path& parent, const std::string& kind, std::error_code& ec) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path path = parent / rb::TemporaryItemName(kind);
    if (fs::create_directory(path, ec)) return rb::FolderItem(path);
    if (ec && ec != std::errc::file_exists) return rb::FolderItem();
  }
  return rb::FolderItem();
}

// A new empty hidden folder on the file system of `target`, for the files of
// this save: beside the target, or, when the target is a folder whose own
// folder takes no new item, inside it. An empty item when none could be made.
rb::FolderItem NewStagingFolder(const rb::FolderItem& target, const std::string& kind) {
  if (rb::SafeSaveStepFails()) {
    rb::RecordSaveError(std::error_code(errno, std::generic_category()));
    return rb::FolderItem();
  }
  std::error_code ec;
  rb::FolderItem made = NewHiddenFolder(target.Path().parent_path(), kind, ec);
  std::error_code statusError;
  if (made.Path().empty() && RefusesNewItems(ec) && fs::is_directory(fs::symlink_status(target.Path(), statusError)))
    made = NewHiddenFolder(target.Path(), kind, ec);
  if (made.Path().empty()) rb::RecordSaveError(ec ? ec : std::make_error_code(std::errc::file_exists));
  return made;
}

bool Move(const rb::FolderItem& from, const rb::FolderItem& to) {
  std::error_code ec;
  if (rb::SafeSaveStepFails()) {
    ec = std::error_code(errno, std::generic_category());
  } else {
    fs::rename(from.Path(), to.Path(), ec);
  }
  if (ec) rb::RecordSaveError(ec);
  return !ec;
}

// The page files a folder holds (plain files only).
std::vector<rb::FolderItem> PageFilesIn(const rb::FolderItem& folder) {
  std::vector<rb::FolderItem> pages;
  for (const rb::FolderItem& item : folder.Children()) {
    std::error_code ec;
    if (IsPageFileName(item.Name()) && fs::is_regular_file(fs::symlink_status(item.Path(), ec))) pages.push_back(item);
  }
  return pages;
}

// Removes a folder this save made: its page files, then the folder itself
// if that left it empty.
void RemoveMadeFolder(const rb::FolderItem& folder) {
  for (const rb::FolderItem& page : PageFilesIn(folder)) page.Delete();
  folder.Delete();
}

// Moves every item of `items` into `folder`; on a failure moves back the
// ones already moved and answers false.
bool MoveAllInto(const std::vector<rb::FolderItem>& items, const rb::FolderItem& folder) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (Move(items[i], folder.Child(items[i].Name()))) continue;
    for (size_t back = 0; back < i; ++back) folder.Child(items[back].Name()).MoveTo(items[back]);
    return false;
  }
  return true;
}

// The old page files of `folder` go aside, the new ones of `made` take
// their place; on a failure the old ones come back.
bool ReplacePagesIn(const rb::FolderItem& folder, const rb::FolderItem& made) {
  const rb::FolderItem aside = NewStagingFolder(folder, "old");
  if (aside.Path().empty()) return false;
  const std::vector<rb::FolderItem> oldPages = PageFilesIn(folder);
  if (!MoveAllInto(oldPages, aside)) {
    aside.Delete();
    return false;
  }
  const std::vector<rb::FolderItem> newPages = PageFilesIn(made);
  if (!MoveAllInto(newPages, folder)) {
    std::vector<rb::FolderItem> setAside;
    for (const rb::FolderItem& page : oldPages) setAside.push_back(aside.Child(page.Name()));
    MoveAllInto(setAside, folder);
    aside.Delete();
    return false;
  }
  RemoveMadeFolder(aside);
  made.Delete();
  return true;
}

// The item at `target` goes aside, the made folder takes its name; on a
// failure the item comes back.
bool ReplaceItem(const rb::FolderItem& target, const rb::FolderItem& made) {
  const rb::FolderItem aside = NewStagingFolder(target, "old");
  if (aside.Path().empty()) return false;
  const rb::FolderItem kept = aside.Child(target.Name());
  if (!Move(target, kept)) {
    aside.Delete();
    return false;
  }
  if (!Move(made, target)) {
    kept.MoveTo(target);
    aside.Delete();
    return false;
  }
  kept.Delete();
  aside.Delete();
  return true;
}

bool PutInPlace(const rb::FolderItem& target, const rb::FolderItem& made) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target.Path(), ec);
  if (!fs::exists(status)) return Move(made, target);
  if (fs::is_directory(status)) return ReplacePagesIn(target, made);
  return ReplaceItem(target, made);
}

}  // namespace

bool ReplacesAnItem(const rb::FolderItem& target) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target.Path(), ec);
  return fs::exists(status) && !fs::is_directory(status);
}

std::string PageFileName(int32_t page, const std::string& extension) {
  std::string digits = std::to_string(page);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return "P" + digits + extension;
}

bool IsPageFileName(const std::string& name) {
  std::string extension;
  if (EndsWith(name, ".pct")) {
    extension = ".pct";
  } else if (EndsWith(name, ".png")) {
    extension = ".png";
  } else {
    return false;
  }
  const size_t digits = name.size() - extension.size() - 1;
  if (name[0] != 'P' || digits < 3) return false;
  for (size_t i = 1; i <= digits; ++i)
    if (!IsDigit(name[i])) return false;
  return true;
}

bool Write(const rb::FolderItem& target, int32_t count, const std::string& extension,
           const std::function<bool(int32_t page, const rb::FolderItem& file)>& writePage) {
  const rb::FolderItem made = NewStagingFolder(target, "pages");
  if (made.Path().empty()) return false;
  std::vector<std::filesystem::path> written;
  for (int32_t page = 1; page <= count; ++page) {
    const rb::FolderItem file = made.Child(PageFileName(page, extension));
    if (!writePage(page, file)) {
      RemoveMadeFolder(made);
      return false;
    }
    written.push_back(file.Path());
  }
  // Every page and the folder's list of them are on the disk before the set
  // replaces anything.
  if (rb::SafeSaveStepFails() || !rb::SyncFiles(written, made.Path()) || !PutInPlace(target, made)) {
    RemoveMadeFolder(made);
    return false;
  }
  return true;
}

}  // namespace PageFolder
