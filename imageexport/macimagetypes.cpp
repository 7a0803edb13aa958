/*
 * Holds the two image file types and picks one by image-type word. The accessors return references
 * to these same objects, so a caller can tell the types apart by address.
 */
#include "imageexport/macimagetypes.h"

#include "imageexport/imagetypeword.h"

namespace MacImageTypes {
namespace {

const rb::FileType kMacPICT{"PICT Images", ".pct", "PICT", "ttxt"};
const rb::FileType kPNG{"PNG Images", ".png", "PNG", "prvw"};

}  // namespace

void Initialize() {
  kMacPICT.Register();
  kPNG.Register();
}

const rb::FileType& MacPICT() { return kMacPICT; }

const rb::FileType& PNG() { return kPNG; }

const rb::FileType& ForImageType(int32_t word) { return ImageTypeWord::IsPNGBitmap(word) ? kPNG : kMacPICT; }

}  // namespace MacImageTypes
