/*
 * Wraps a path and asks the file system afresh on each call, so no answer is cached and an item
 * may appear or vanish between two calls. Failures come back as false, 0, an empty list or an
 * empty path, since the file system queries use the error_code overloads instead of throwing.
 * Whole-file saves go through SafeSave, and SaveAsPicture builds its bytes first and then takes
 * that same route.
 */
#include "framework/folderitem.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "framework/binarystream.h"
#include "framework/pictfile.h"
#include "framework/safesave.h"
#include "framework/textstream.h"

namespace fs = std::filesystem;

namespace rb {

FolderItem::FolderItem(fs::path path) : m_path(std::move(path)) {}

FolderItem::~FolderItem() = default;

std::string FolderItem::Name() const {
  fs::path name = m_path.filename();
  // "/a/b/" has an empty filename; its parent_path is "/a/b", whose filename is "b".
  if (name.empty()) name = m_path.parent_path().filename();  // a path ending in "/"
  return name.string();
}

std::string FolderItem::DisplayName() const { return Name(); }

FolderItem FolderItem::Parent() const {
  fs::path p = m_path;
  // Without this step the parent of "/a/b/" would be "/a/b", the folder itself, instead of "/a".
  if (!p.empty() && p.filename().empty()) p = p.parent_path();
  return FolderItem(p.parent_path());
}

FolderItem FolderItem::Child(std::string_view name) const { return FolderItem(m_path / fs::path(name)); }

std::vector<FolderItem> FolderItem::Children() const {
  std::vector<FolderItem> items;
  std::error_code ec;
  // A path that cannot be opened as a folder gives an empty list; an error on the way ends the
  // loop with the items read so far.
  for (fs::directory_iterator it(m_path, ec), end; !ec && it != end; it.increment(ec)) items.emplace_back(it->path());
  // The directory's own order is unspecified. Names compare by byte, so "Z" comes before "a".
  std::sort(items.begin(), items.end(), [](const FolderItem& a, const FolderItem& b) { return a.Name() < b.Name(); });
  return items;
}

bool FolderItem::Exists() const {
  std::error_code ec;
  return !m_path.empty() && fs::exists(m_path, ec);
}

bool FolderItem::Directory() const {
  std::error_code ec;
  return !m_path.empty() && fs::is_directory(m_path, ec);
}

int64_t FolderItem::Length() const {
  std::error_code ec;
  if (!fs::is_regular_file(m_path, ec)) return 0;
  auto size = fs::file_size(m_path, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

bool FolderItem::CreateAsFolder() const {
  if (m_path.empty()) return false;
  std::error_code ec;
  // The return value is no use here, being false for a folder that already exists, so the disk is
  // asked afterwards.
  fs::create_directories(m_path, ec);
  return fs::is_directory(m_path, ec);
}

bool FolderItem::Delete() const {
  std::error_code ec;
  if (m_path.empty()) return false;
  fs::remove(m_path, ec);  // refuses a folder that is not empty
  // symlink_status does not follow links, so a link left behind counts as still there even when
  // its target is missing. An item that never existed counts as gone.
  return !ec && !fs::exists(fs::symlink_status(m_path, ec));
}

bool FolderItem::MoveTo(const FolderItem& destination) const {
  std::error_code ec;
  if (m_path.empty() || destination.m_path.empty()) return false;
  // An existing file at the destination is replaced, as POSIX rename does.
  fs::rename(m_path, destination.m_path, ec);
  return !ec;
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile(std::string* whyNot) const {
  return TextInputStream::Open(*this, whyNot);
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile() const { return TextOutputStream::Create(*this); }

std::unique_ptr<BinaryStream> FolderItem::OpenAsBinaryFile(bool readWrite) const {
  return BinaryStream::Open(*this, readWrite);
}

std::unique_ptr<BinaryStream> FolderItem::CreateBinaryFile() const { return BinaryStream::Create(*this); }

bool FolderItem::SaveBytes(std::string_view bytes, SafeSave::Sync sync) const {
  SafeSave save(m_path);
  // Commit runs only after a complete Write, so a failed write never replaces the old file.
  return save.Write(bytes) && save.Commit(sync);
}

bool FolderItem::SaveAsPicture(const Picture& picture, int format, std::string* whyNot) const {
  std::string bytes;
  // The picture is encoded in memory first, so one that is refused leaves the file on disk
  // untouched.
  if (!PictFileBytes(picture, format, bytes, whyNot)) return false;
  if (SaveBytes(bytes)) return true;
  if (whyNot != nullptr) *whyNot = "The picture file could not be written.";
  return false;
}

FolderItem FolderItem::ApplicationFolder() {
  std::error_code ec;
  // On Linux this link names the running executable; if it cannot be read, the current folder
  // stands in.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return FolderItem(fs::current_path(ec));
  return FolderItem(exe.parent_path());
}

namespace {

// The user's home folder: $HOME, else the password database's entry for the
// user; empty when neither names an absolute folder.
fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && fs::path(home).is_absolute()) return home;
  // Holds the strings that entry points to, so it must live until pw_dir has been copied into the
  // returned path.
  std::vector<char> buffer(16 * 1024);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, and then only found, left null, tells.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      fs::path(found->pw_dir).is_absolute())
    return found->pw_dir;
  return {};
}

}  // namespace

FolderItem FolderItem::PreferencesFolder() {
  fs::path folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && fs::path(config).is_absolute()) {
    folder = config;
  } else {
    // Never a folder others can write to, such as one in the shared
    // temporary folder: without a home there is no preferences folder.
    const fs::path home = HomeFolder();
    if (home.empty()) return FolderItem();
    folder = home / ".config";
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  return FolderItem(folder);
}

bool ReadFileBytes(const FolderItem& file, std::string& bytes) {
  std::error_code ec;
  // On Linux fopen can open a folder for reading, so anything but a regular file is turned away
  // first.
  if (!fs::is_regular_file(file.Path(), ec)) return false;
  std::FILE* f = std::fopen(file.Path().c_str(), "rb");
  if (!f) return false;
  // Cleared only once the file is open: an earlier failure leaves the caller's bytes as they were.
  bytes.clear();
  // Room for the whole file at once spares the buffer its growing copies.
  const uintmax_t size = fs::file_size(file.Path(), ec);
  if (!ec) bytes.reserve(static_cast<size_t>(size));
  char chunk[64 * 1024];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
  // fread returns 0 both at the end and on an error, so the stream is asked which it was before it
  // is closed.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

std::vector<FolderItem> FolderItem::CommandLineItems(int argc, const char* const* argv) {
  std::vector<FolderItem> items;
  // Starts at 1 because argv[0] is the program's own name.
  for (int i = 1; i < argc; ++i) items.emplace_back(fs::path(argv[i]));
  return items;
}

FolderItem FolderItem::TemporaryFolder() {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  return FolderItem(ec ? fs::path("/tmp") : temp);
}

}  // namespace rb
