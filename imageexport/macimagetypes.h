// MacImageTypes: the file types of saved images, "PICT Images" (.pct) and
// "PNG Images" (.png), registered at start-up after the program's own. The
// save dialog of every "Save As Image..." command offers one of them.
#pragma once

#include <cstdint>

#include "framework/filetype.h"

namespace MacImageTypes {

// Registers "PICT Images", then "PNG Images".
void Initialize();

const rb::FileType& MacPICT();
const rb::FileType& PNG();
// The type an image of this word is saved as: PNG for a PNG bitmap, PICT
// for any other bitmap and for every vector picture.
const rb::FileType& ForImageType(int32_t word);

}  // namespace MacImageTypes
