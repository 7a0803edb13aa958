// FileTypes1: the program's own file types, declared and registered once at
// start-up, before the application object exists. Code names a type by its
// registered name or takes it from an accessor here.
#pragma once

#include "framework/filetype.h"

namespace FileTypes1 {

// Registers the seven types, in this order: "Any Files", "Any Mac Files",
// "Enzyme Data", "text/plain", "Preferences", "Text Files", "Images Folder".
void Initialize();

const rb::FileType& AnyFiles();
const rb::FileType& TextPlain();
const rb::FileType& Preferences();
// The type of the text exports; its first extension is ".txt".
const rb::FileType& TextFiles();

}  // namespace FileTypes1
