// The classic text renderer and the pixel inversion and highlighting that
// the painters call with window coordinates: pixels from the top-left of the
// window's content (a canvas's own pixel plus its Left and Top; on a
// picture or a printed page its own pixel).
//
// Text reaches these functions as UTF-8: the renderer measures Unicode
// directly, so the Shift_JIS form the callers would hand over is the text
// itself. A null Graphics does nothing and measures 0.
#pragma once

#include <string_view>

namespace rb {
class Graphics;
}

// Width in pixels of `text` in g's current font, size and style.
int DynStr_ClassicStringWidth(rb::Graphics* g, std::string_view text);
// Draws `text` with its baseline at window row y, starting at window column x.
void DynStr_ClassicDrawString(rb::Graphics* g, std::string_view text, int x, int y);
// Inverts a rectangle in window coordinates; inverting twice restores it.
void DynInvertRect(rb::Graphics* g, int x, int y, int width, int height);
// Draws a rectangle in window coordinates in the highlight style; drawing
// it again restores it.
void DynHiliteRect(rb::Graphics* g, int x, int y, int width, int height);
