/*
 * Maps between grid cells and pixels for the drawing calls of the base class, which reach the cell
 * size through the overridden hooks. A size measured from a font is stored through SetElemSize, so
 * both setters report a change alike.
 */
#include "views/cgriddrawtool.h"

#include <memory>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "views/g_.h"
#include "views/gridgeometry.h"

int CGridDrawTool::DrawToScreenX(double x) { return GridGeometry::CellToPixel(x, elemSizeX_); }

int CGridDrawTool::DrawToScreenY(double y) { return GridGeometry::CellToPixel(y, elemSizeY_); }

bool CGridDrawTool::SetElemSize(double x, double y) {
  if (x == elemSizeX_ && y == elemSizeY_) {
    return false;
  }
  elemSizeX_ = x;
  elemSizeY_ = y;
  return true;
}

bool CGridDrawTool::SetElemSizeWithFont(const std::string& font, int size) {
  // Declared outside the block because surface points into this picture until the measuring is
  // done.
  std::unique_ptr<rb::Picture> scratch;
  rb::Graphics* surface = GetGraphics();
  if (!surface) {
    scratch = std::make_unique<rb::Picture>(10, 10, 1);
    surface = scratch->Graphics();
  }
  const std::string oldFont = surface->TextFont();
  const int oldSize = surface->TextSize();
  surface->SetTextFont(font);
  surface->SetTextSize(size);
  static const std::string kHundredDigits = [] {
    std::string s;
    for (int i = 0; i < 10; ++i) {
      s += "0123456789";
    }
    return s;
  }();
  const int width = G_StringWidth(surface, kHundredDigits);
  const int height = surface->TextAscent() + 1;
  surface->SetTextFont(oldFont);
  surface->SetTextSize(oldSize);
  // A hundred digits 723 pixels wide give a column of 7.23 pixels.
  return SetElemSize(width / 100.0, height);
}
