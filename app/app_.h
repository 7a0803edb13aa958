// App_: the text helpers shared by the painters, printers and text
// builders: setting a drawing surface's font by name, hard-wrapping a text
// at a number of columns for fixed-pitch layout, and the font and date a
// page header is drawn with.
#pragma once

#include <string>

namespace rb {
class Graphics;
}

namespace App_ {

// Sets g's font by name; size and style stay. The name is handed over in
// its Shift_JIS form, which for the fonts here is the name itself; a font
// that is not installed takes the platform's fallback. A null g raises
// rb::NilObjectException.
void SetTextFont(rb::Graphics* g, const std::string& name);

// Wraps text at `width` columns with CR breaks, a character counting as its
// Shift_JIS length (1 for ASCII and half-width katakana, 2 otherwise). CR
// is the only break kept; words are cut where the width falls. A width
// below 2 raises rb::RuntimeException. It wraps an enzyme's comment, a short
// text, and yields nothing: a resize lays the comment out again.
std::string SetTextWrap(const std::string& text, int width);

// The application's system font, in which printed pages and image pages
// draw their headers; "System" while no application object exists.
std::string SystemFont();
// The date a printed page or an image page carries in its header, as the
// preferences write it; "" while no application object exists.
std::string DateText();

}  // namespace App_
