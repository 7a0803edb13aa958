/*
 * Measures text by loading a shape's font, size and style into a Graphics and asking that Graphics
 * for the figures. The three measuring functions go through Prepare, which falls back on the
 * shared work graphics when the caller passes none.
 */
#include "vector/mfont.h"

#include <cmath>
#include <memory>

#include "framework/dyndraw.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/stringshape.h"

namespace MFont {

namespace {

rb::Graphics* Prepare(const rb::StringShape& shape, rb::Graphics* g) {
  if (g == nullptr) g = GetWkG();
  g->SetTextFont(TextFont(shape.TextFont()));
  // The fraction is dropped, not rounded: a TextSize of 9.8 is measured at 9.
  g->SetTextSize(int(std::trunc(shape.TextSize())));
  g->SetBold(shape.Bold());
  g->SetItalic(shape.Italic());
  g->SetUnderline(shape.Underline());
  return g;
}

}  // namespace

std::string TextFont(std::string_view name) { return std::string(name); }

rb::Graphics* GetWkG() {
  // The static picture owns the Graphics handed out, so the pointer stays valid between calls.
  static const std::unique_ptr<rb::Picture> workPicture = std::make_unique<rb::Picture>(1, 1, 1);
  return workPicture->Graphics();
}

int StringWidth(const rb::StringShape& shape, bool oldRenderer, rb::Graphics* g) {
  g = Prepare(shape, g);
  if (oldRenderer) return DynStr_ClassicStringWidth(g, shape.Text());
  return int(std::trunc(g->StringWidth(shape.Text())));
}

int TextAscent(const rb::StringShape& shape, bool oldRenderer, rb::Graphics* g) {
  g = Prepare(shape, g);
  g->SetUseOldRenderer(oldRenderer);
  return g->TextAscent();
}

int TextHeight(const rb::StringShape& shape, bool oldRenderer, rb::Graphics* g) {
  g = Prepare(shape, g);
  g->SetUseOldRenderer(oldRenderer);
  return g->TextHeight();
}

}  // namespace MFont
