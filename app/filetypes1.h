// FileTypes1: the program's own file types, declared once at start-up
// before the application object exists.
#pragma once

#include "app/filetype.h"

namespace FileTypes1 {

// Declares and registers the seven types, in this order: "Any Files", "Any
// Mac Files", "Enzyme Data", "text/plain", "Preferences", "Text Files",
// "Images Folder".
void Initialize();

const FileType& AnyFiles();
const FileType& TextPlain();
const FileType& Preferences();
// The type of the text exports; its first extension is ".txt".
const FileType& TextFiles();

}  // namespace FileTypes1
