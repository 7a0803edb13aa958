// The PICT file of a picture, as FolderItem::SaveAsPicture writes it.
//
// Format 3 (vector): the picture's objects as drawing opcodes, placed on
// whole pixels by the same rules as the bitmap a picture is drawn into; a
// picture without objects gives its pixels instead. Format 4 (bitmap): the
// picture's pixels with its objects drawn over them, 16 bits deep for a
// 16-bit picture and 32 bits for any other.
//
// The header always says 72 dpi: the PICT frame counts pixels, so a picture
// drawn at a higher resolution is simply a larger picture.
#pragma once

#include <string>

namespace rb {

class Group2D;
class Picture;

inline constexpr int kPictVector = 3;
inline constexpr int kPictBitmap = 4;

// The whole file in `bytes`; false with the reason in `whyNot` (when given)
// for an unknown format or a side over 32,767 pixels.
bool PictFileBytes(const Picture& picture, int format, std::string& bytes, std::string* whyNot = nullptr);

// The vector PICT of `objects` on a page of width x height pixels, as
// PictFileBytes writes a picture holding them: no pixels are made, so the
// memory it takes follows the objects, not the page's area. False with the
// reason for a side over 32,767 pixels.
bool PictVectorBytes(int width, int height, const Group2D& objects, std::string& bytes, std::string* whyNot = nullptr);

}  // namespace rb
