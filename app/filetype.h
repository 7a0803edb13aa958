// FileType: a kind of file the program names by its registered name: the
// filter of an open dialog, the type a created file is given, what a control
// accepts when files are dropped on it. Linux keeps no type or creator code
// beside a file; the codes are kept for what they say about the kind.
#pragma once

#include <string>
#include <vector>

struct FileType {
  std::string Name;
  // Extensions separated by ";" (".txt"); empty for any file.
  std::string Extensions;
  std::string MacType;
  std::string MacCreator;

  // The first extension (the text before the first ";").
  std::string FirstExtension() const;
};

// Registers a type; the types stay registered, in registration order, for
// the rest of the run.
void RegisterFileType(const FileType& type);
const std::vector<FileType>& RegisteredFileTypes();
