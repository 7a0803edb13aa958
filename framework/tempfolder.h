// A private folder of its own, made inside a given folder (mostly the
// system's temporary folder).
//
// The folder gets a fresh unique name (the prefix, a dot and random
// characters), is created atomically and is readable only by this user, so no
// other process can have made it or placed anything in it beforehand. When the
// object goes away the folder is removed with whatever lies inside it; links
// inside it are removed as links, never followed, so nothing outside the
// folder is ever deleted.
#pragma once

#include <filesystem>
#include <string_view>

namespace rb {

class TempFolder {
 public:
  // Creates the folder inside parent; when that fails (parent missing or not
  // writable) the object is empty: IsValid() is false and Path() is empty.
  TempFolder(const std::filesystem::path& parent, std::string_view prefix);
  ~TempFolder();

  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool IsValid() const { return !m_path.empty(); }
  const std::filesystem::path& Path() const { return m_path; }

  // Removes the folder and its contents now; the object is empty afterwards.
  void Remove();

 private:
  std::filesystem::path m_path;
};

}  // namespace rb
