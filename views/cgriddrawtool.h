// CGridDrawTool: a drawing tool whose draw coordinates are grid cells (text
// columns and rows of one font). A cell is set directly or measured from a
// font; it is 1 x 1 pixel until then, so a new tool maps like a pixel tool.
#pragma once

#include <string>

#include "views/cdrawtool.h"

class CGridDrawTool : public CDrawTool {
 public:
  CGridDrawTool() = default;
  explicit CGridDrawTool(rb::Graphics* g) : CDrawTool(g) {}

  // Stores the cell size; true when it differs from the stored one.
  bool SetElemSize(double x, double y);
  // Measures the cell of a font at a size: the mean width of the ten digits
  // (a hundred of them measured at once, so the fraction is kept) by the
  // ascent plus one pixel. Measures on the tool's surface, or on a scratch
  // picture when it has none; the surface's font and size are put back.
  bool SetElemSizeWithFont(const std::string& font, int size);
  double GetElemSizeX() const { return elemSizeX_; }
  double GetElemSizeY() const { return elemSizeY_; }

 protected:
  void Event_Initialize() override { elemSizeX_ = elemSizeY_ = 1.0; }
  int DrawToScreenX(double x) override;
  int DrawToScreenY(double y) override;
  double ScreenToDrawXLocal(int px) override { return px / elemSizeX_; }
  double ScreenToDrawYLocal(int py) override { return py / elemSizeY_; }

 private:
  double elemSizeX_ = 1.0;
  double elemSizeY_ = 1.0;
};
