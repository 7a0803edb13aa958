#include "framework/tempfolder.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace rb {

TempFolder::TempFolder(const std::filesystem::path& parent, std::string_view prefix) {
  if (parent.empty()) return;
  std::string pattern = (parent / std::string(prefix)).string() + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp picks an unused name and creates the folder with mode 0700 in one
  // step, so an existing folder or link of that name is never taken over.
  if (mkdtemp(buffer.data()) == nullptr) return;
  m_path = std::filesystem::path(buffer.data());
}

TempFolder::~TempFolder() { Remove(); }

void TempFolder::Remove() {
  if (m_path.empty()) return;
  std::error_code ec;
  // Only a real folder is removed: should the name have become a link since,
  // the link's target is left alone. remove_all never follows links inside.
  if (std::filesystem::symlink_status(m_path, ec).type() == std::filesystem::file_type::directory)
    std::filesystem::remove_all(m_path, ec);
  m_path.clear();
}

}  // namespace rb
