/*
 * Keeps one program-wide list of file types and turns them into file dialog filters. Register
 * copies a type into the list, Find looks it up by exact name, and DialogFilters joins the two by
 * building a filter for each name it is given. Later changes to a FileType object reach the list
 * only when it is registered again.
 */
#include "framework/filetype.h"

#include "framework/rbstring.h"

namespace rb {

namespace {
// Built on first use, so a type registered during static initialisation finds the list ready.
std::vector<FileType>& Registry() {
  static std::vector<FileType> registry;
  return registry;
}
}  // namespace

FileType::FileType(std::string name, std::string extensions, std::string macType, std::string macCreator)
    : name_(std::move(name)),
      extensions_(std::move(extensions)),
      macType_(std::move(macType)),
      macCreator_(std::move(macCreator)) {}

std::vector<std::string> FileType::ExtensionList() const {
  std::vector<std::string> list;
  const int count = CountFields(extensions_, ";");
  for (int i = 1; i <= count; ++i) {
    // Fields count from 1. "txt; ;.text" gives ".txt" and ".text": the blank field is dropped and
    // the missing dot added.
    std::string extension = Trim(NthField(extensions_, ";", i));
    if (extension.empty() || extension == ".") continue;
    if (extension[0] != '.') extension.insert(extension.begin(), '.');
    list.push_back(extension);
  }
  return list;
}

std::string FileType::Register() const {
  auto& registry = Registry();
  for (FileType& known : registry)
    if (known.name_ == name_) {
      // Overwriting in place keeps the type's position in the registration order.
      known = *this;
      return name_;
    }
  registry.push_back(*this);
  return name_;
}

std::string FileType::DialogFilter() const {
  std::string patterns;
  for (const std::string& extension : ExtensionList()) patterns += (patterns.empty() ? "*" : " *") + extension;
  return name_ + " (" + (patterns.empty() ? "*" : patterns) + ")";
}

const std::vector<FileType>& FileType::Registered() { return Registry(); }

// The pointer goes into the registry's vector: a later Register that adds a type, or
// ClearRegistry, can leave it dangling.
const FileType* FileType::Find(const std::string& name) {
  for (const FileType& known : Registry())
    if (known.name_ == name) return &known;
  return nullptr;
}

void FileType::ClearRegistry() { Registry().clear(); }

std::vector<std::string> FileType::DialogFilters(const std::string& names) {
  std::vector<std::string> filters;
  const int count = CountFields(names, ";");
  for (int i = 1; i <= count; ++i) {
    const std::string name = NthField(names, ";", i);
    if (name.empty()) continue;
    const FileType* type = Find(name);
    filters.push_back(type != nullptr ? type->DialogFilter() : name + " (*)");
  }
  return filters;
}

}  // namespace rb
