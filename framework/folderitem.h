// FolderItem: a file or folder by its path, existing or not. Copyable; a
// subclass can stand for something that is no disk file (the clipboard, for
// one) by overriding the name and OpenAsTextFile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/safesave.h"

namespace rb {

class BinaryStream;
class Picture;
class TextInputStream;
class TextOutputStream;

class FolderItem {
 public:
  FolderItem() = default;  // no item: an empty path that names nothing
  explicit FolderItem(std::filesystem::path path);
  virtual ~FolderItem();
  FolderItem(const FolderItem&) = default;
  FolderItem& operator=(const FolderItem&) = default;

  const std::filesystem::path& Path() const { return m_path; }
  std::string NativePath() const { return m_path.string(); }
  // The item's name (the last component of its path) and the name shown to the user.
  virtual std::string Name() const;
  virtual std::string DisplayName() const;

  FolderItem Parent() const;
  FolderItem Child(std::string_view name) const;
  // The folder's items, sorted by name; none for a file.
  std::vector<FolderItem> Children() const;

  bool Exists() const;
  bool Directory() const;
  // Size in bytes of a file; 0 for a folder or a missing file.
  int64_t Length() const;

  // Creates the folder (and missing parents); True when it exists afterwards.
  bool CreateAsFolder() const;
  // Deletes a file, or a folder that is empty; never anything inside a
  // folder. True when the item is gone.
  bool Delete() const;
  // Renames the item to destination (same file system); True on success.
  bool MoveTo(const FolderItem& destination) const;

  // The whole text of the file as lines; nullptr when it cannot be read,
  // with the reason in whyNot when given (TextInputStream::Open). An item
  // that stands for something else gives its own reason, or none.
  virtual std::unique_ptr<TextInputStream> OpenAsTextFile(std::string* whyNot = nullptr) const;
  // A new text file saved in place of this one when the stream is closed;
  // nullptr when no file can be made beside it.
  std::unique_ptr<TextOutputStream> CreateTextFile() const;
  // The file as a binary stream, read-only or read-write; nullptr when it
  // cannot be read.
  std::unique_ptr<BinaryStream> OpenAsBinaryFile(bool readWrite) const;
  // A new binary file saved in place of this one when the stream is closed.
  std::unique_ptr<BinaryStream> CreateBinaryFile() const;
  // Writes `bytes` as the whole file, through a temporary file renamed over
  // this one; True when that worked (otherwise the old file is untouched).
  // With SafeSave::Sync::kByCaller the caller syncs the file (SyncFiles).
  bool SaveBytes(std::string_view bytes, SafeSave::Sync sync = SafeSave::Sync::kNow) const;
  // Writes `picture` as a PICT file: format 3 as vectors, 4 as a bitmap
  // (pictfile.h). False with the reason in `whyNot`, when given, for a
  // picture that PICT cannot hold or a file that could not be written.
  bool SaveAsPicture(const Picture& picture, int format, std::string* whyNot = nullptr) const;

  // The folder of the running program (where its plug-in and catalogue lie).
  static FolderItem ApplicationFolder();
  // $XDG_CONFIG_HOME, else .config in the user's home ($HOME, else the
  // password database's); created when missing. No item (an empty path) when
  // the user has no home.
  static FolderItem PreferencesFolder();
  // The system's temporary folder ($TMPDIR, else /tmp).
  static FolderItem TemporaryFolder();
  // The items named by a program's arguments after its own name, each path
  // the argument's bytes as given: a file name need not be valid UTF-8, so
  // it is never decoded as text on the way.
  static std::vector<FolderItem> CommandLineItems(int argc, const char* const* argv);

 private:
  std::filesystem::path m_path;
};

// Reads the whole of a regular file into bytes; False when it cannot.
bool ReadFileBytes(const FolderItem& file, std::string& bytes);

}  // namespace rb
