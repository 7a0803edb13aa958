// The PNG writer: a picture's pixels (its objects drawn over them, as
// Picture::Flattened gives them) as a PNG file, with the picture's
// resolution written beside them (the pHYs chunk), saved safely: the old
// file stays as it was unless the new one was written whole.
#pragma once

#include <string>

namespace rb {
class FolderItem;
class Picture;

// The PNG bytes of `picture`; false when the image cannot be encoded.
bool PngFileBytes(const Picture& picture, std::string& bytes);
}  // namespace rb

namespace PNGu {

// True when the file was written. The gamma value is not written: every
// caller passes 0.0, which says nothing about gamma.
bool SavePicture(const rb::FolderItem& file, const rb::Picture& picture, float gamma = 0.0f);

}  // namespace PNGu
