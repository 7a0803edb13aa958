#include "views/g_.h"

#include "framework/graphics.h"

int G_StringWidth(rb::Graphics* g, std::string_view s) { return g ? g->StringWidth(s) : 0; }

void G_DrawString(rb::Graphics* g, std::string_view s, int x, int y, int dx, int dy) {
  if (g) {
    // The surface draws in its own pixels; window coordinates lose the
    // surface's own origin again (0 on pictures and pages).
    g->DrawString(s, x + dx - g->OriginLeft(), y + dy - g->OriginTop());
  }
}
