/*
 * Keeps the registered types in one list that is created on first use and grows in call order.
 */
#include "app/filetype.h"

namespace {

std::vector<FileType>& Registry() {
  static std::vector<FileType> types;
  return types;
}

}  // namespace

// Without a semicolon find gives npos, and substr then returns the whole text.
std::string FileType::FirstExtension() const { return Extensions.substr(0, Extensions.find(';')); }

void RegisterFileType(const FileType& type) { Registry().push_back(type); }

const std::vector<FileType>& RegisteredFileTypes() { return Registry(); }
