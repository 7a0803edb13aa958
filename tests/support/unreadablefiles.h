// Items that cannot be read as a text file, each for its own reason, for the
// tests of the reasons the program's load message and orvane-digest give: a
// folder, a FIFO, a symbolic-link loop, a missing file, a file without read
// permission and a file in a folder without search permission. The last two
// are refused to root only without its capabilities (filemodes.h).
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

class UnreadableFiles {
 public:
  struct Item {
    std::string label;
    std::filesystem::path path;
    std::string reason;           // as the reader gives it
    bool needsFileModes = false;  // refused to root only without its capabilities
  };

  // Makes the items in folder.
  explicit UnreadableFiles(const std::filesystem::path& folder) : locked_(folder / "locked") {
    namespace fs = std::filesystem;
    fs::create_directory(folder / "folder.fasta");
    ::mkfifo((folder / "fifo.fasta").c_str(), 0600);
    fs::create_symlink("loop_b.fasta", folder / "loop_a.fasta");
    fs::create_symlink("loop_a.fasta", folder / "loop_b.fasta");
    std::ofstream(folder / "unreadable.fasta") << ">x\nACGT\n";
    fs::permissions(folder / "unreadable.fasta", fs::perms::none);
    fs::create_directory(locked_);
    std::ofstream(locked_ / "inside.fasta") << ">x\nACGT\n";
    fs::permissions(locked_, fs::perms::none);
    items_ = {
        {"a folder", folder / "folder.fasta", "is a folder"},
        {"a FIFO", folder / "fifo.fasta", "not a regular file"},
        {"a symbolic-link loop", folder / "loop_a.fasta", "Too many levels of symbolic links"},
        {"a missing file", folder / "missing.fasta", "No such file or directory"},
        {"a file without read permission", folder / "unreadable.fasta", "Permission denied", true},
        {"a file in a folder without search permission", locked_ / "inside.fasta", "Permission denied", true},
    };
  }
  // The locked folder can be removed again.
  ~UnreadableFiles() { std::filesystem::permissions(locked_, std::filesystem::perms::owner_all); }
  UnreadableFiles(const UnreadableFiles&) = delete;
  UnreadableFiles& operator=(const UnreadableFiles&) = delete;

  const std::vector<Item>& Items() const { return items_; }

 private:
  std::filesystem::path locked_;
  std::vector<Item> items_;
};

}  // namespace testsupport
