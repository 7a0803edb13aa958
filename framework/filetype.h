// FileType: a kind of file by name, with its extensions (";" separates
// several, ".txt;.text"), and the four-character Mac type and creator
// codes kept as data. Registering makes the name usable as a dialog filter.
#pragma once

#include <string>
#include <vector>

namespace rb {

class FileType {
 public:
  FileType() = default;
  FileType(std::string name, std::string extensions, std::string macType = "", std::string macCreator = "");

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Extensions() const { return extensions_; }
  void SetExtensions(std::string extensions) { extensions_ = std::move(extensions); }
  const std::string& MacType() const { return macType_; }
  void SetMacType(std::string code) { macType_ = std::move(code); }
  const std::string& MacCreator() const { return macCreator_; }
  void SetMacCreator(std::string code) { macCreator_ = std::move(code); }

  // The extensions one by one, each with its leading dot ("" when none).
  std::vector<std::string> ExtensionList() const;
  // Registers the type (replacing one of the same name) and returns its name.
  std::string Register() const;
  // The filter a file dialog shows: "Text Files (*.txt)"; "Any Files (*)"
  // for a type without extensions.
  std::string DialogFilter() const;

  // The registered types, in registration order, and one by name.
  static const std::vector<FileType>& Registered();
  static const FileType* Find(const std::string& name);
  static void ClearRegistry();
  // Dialog filters for a list of registered names separated by ";"; an
  // unknown name stands for any file.
  static std::vector<std::string> DialogFilters(const std::string& names);

 private:
  std::string name_;
  std::string extensions_;
  std::string macType_;
  std::string macCreator_;
};

}  // namespace rb
