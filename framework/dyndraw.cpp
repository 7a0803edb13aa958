/*
 * Passes the painters' text and rectangle calls on to a Graphics, with a null check before each.
 */
#include "framework/dyndraw.h"

#include "framework/graphics.h"

int DynStr_ClassicStringWidth(rb::Graphics* g, std::string_view text) {
  // The classic renderer's widths are whole pixels.
  return g == nullptr ? 0 : int(g->StringWidth(text));
}

void DynStr_ClassicDrawString(rb::Graphics* g, std::string_view text, int x, int y) {
  if (g == nullptr) return;
  // With g's origin at (10, 20), window point (15, 50) becomes (5, 30) in g's own coordinates.
  g->DrawString(text, x - g->OriginLeft(), y - g->OriginTop());
}

void DynInvertRect(rb::Graphics* g, int x, int y, int width, int height) {
  if (g != nullptr) g->InvertRect(x, y, width, height);
}

void DynHiliteRect(rb::Graphics* g, int x, int y, int width, int height) {
  if (g != nullptr) g->HiliteRect(x, y, width, height);
}
