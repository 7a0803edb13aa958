// MFont: font names for the vector drawings and the text metrics of a
// framework StringShape, with either text renderer.
//
// Measuring needs a Graphics; a caller without one borrows the shared work
// graphics, the Graphics of one 1 x 1 picture made on first use and kept
// for the life of the program. A measure sets the font, size (its whole
// part) and style it needs on the Graphics and leaves them there.
#pragma once

#include <string>
#include <string_view>

namespace rb {
class Graphics;
class StringShape;
}  // namespace rb

namespace MFont {

// The name as the Graphics and text shapes take it. Qt measures and draws
// Unicode directly, so the Shift_JIS form the layouts pass elsewhere is the
// name itself.
std::string TextFont(std::string_view name);

// The shared work graphics; every call returns the same one.
rb::Graphics* GetWkG();

// Width in whole pixels of the shape's text. With oldRenderer False the
// Graphics' own width, under whatever renderer flag it carries (this call
// leaves the flag alone); with True the classic renderer's width.
int StringWidth(const rb::StringShape& shape, bool oldRenderer, rb::Graphics* g = nullptr);
// Ascent and line height of the shape's font; these set g's renderer flag
// to oldRenderer.
int TextAscent(const rb::StringShape& shape, bool oldRenderer, rb::Graphics* g = nullptr);
int TextHeight(const rb::StringShape& shape, bool oldRenderer, rb::Graphics* g = nullptr);

}  // namespace MFont
