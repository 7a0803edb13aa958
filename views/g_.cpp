/*
 * Both calls go straight to the classic renderer; drawing first adds the offset.
 */
#include "views/g_.h"

#include "framework/dyndraw.h"

int G_StringWidth(rb::Graphics* g, std::string_view s) { return DynStr_ClassicStringWidth(g, s); }

void G_DrawString(rb::Graphics* g, std::string_view s, int x, int y, int dx, int dy) {
  DynStr_ClassicDrawString(g, s, x + dx, y + dy);
}
