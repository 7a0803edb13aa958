// Text measuring and drawing with the classic text renderer, shared by the
// drawing tool and by the print routines that draw text on a page directly.
//
// Text with multi-byte characters would reach the renderer in Shift_JIS;
// the renderer here measures Unicode directly, so the conversion is the
// identity and the UTF-8 text passes unchanged.
#pragma once

#include <string_view>

namespace rb {
class Graphics;
}

// Width in pixels of `s` in g's current font, size and style; 0 without a
// surface.
int G_StringWidth(rb::Graphics* g, std::string_view s);

// Draws `s` with its baseline starting at (x + dx, y + dy) in g's current
// font and colour. dx, dy are the window offset of the drawing area (a
// canvas's position in its window; 0, 0 on pictures and printed pages).
void G_DrawString(rb::Graphics* g, std::string_view s, int x, int y, int dx, int dy);
