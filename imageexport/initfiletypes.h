// InitFileTypes: the start-up step that declares every file type, before
// the application object is made: the program's own types, then the image
// types (WinImageTypes, then MacImageTypes).
#pragma once

void InitFileTypes();
