// CStripedVG: a vertical stack of stripes with one grid, one text font and
// style, one default alignment code, one renderer flag and one width.
//
// Stripe i lies directly under stripe i - 1: its first row is the sum of the
// heights of the stripes above it. The stack never moves a stripe; it cuts
// pages out of the drawing with GetSelection, a new group of copies of the
// stripes overlapping a range of rows, moved into place. Pages are cut only
// between stripes. The stack is no 2-D object and never a member of one.
//
// A new stack has no grid (both sizes -1.0). It gets one from SetXYgrid,
// from SetXYgridWithFont or from the first stripe appended without one.
// Stripes appended while it has a grid take the stack's settings of that
// moment; SetXYgrid, SetXYgridWithFont and Width also reach the stripes
// already there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vector/igridshape.h"

namespace rb {
class Group2D;
}

class CVectorGraphics;

class CStripedVG : public IGridShape {
 public:
  CStripedVG();
  ~CStripedVG() override;
  CStripedVG(const CStripedVG&) = delete;
  CStripedVG& operator=(const CStripedVG&) = delete;

  // The number of stripes (of layers, for a layered stack).
  virtual int Count() const;
  // Stripe i from the top; OutOfBoundsException outside 0..stripes-1.
  CVectorGraphics& NthVG(int i) const;
  // Adds a stripe under the last one, giving it the stack's settings (or,
  // without a grid yet, taking the stripe's); NilObjectException for null.
  void Append(std::shared_ptr<CVectorGraphics> stripe);

  // Gives every stripe the grid, unless it is the present one.
  void SetXYgrid(double x, double y) override;
  void SetXgrid(double value) override;
  double Xgrid() const override { return xgrid_; }
  void SetYgrid(double value) override;
  double Ygrid() const override { return ygrid_; }

  // The width in columns; setting a new one reaches every stripe.
  virtual void SetWidth(int columns);
  int Width() const { return width_; }
  // The sum of the stripes' heights, in rows.
  int Height() const;
  // Ceil(Xgrid x Width) and Ceil(Ygrid x Height) in pixels.
  int WidthPixels() const;
  int HeightPixels() const;

  // The stripes overlapping rows row to row + nrows - 1, copied whole into
  // a new group and moved so that row `row` lies at y 0 and column `col` at
  // x 0 (the stripe holding `row` is taken whole even when nrows is 0 or
  // less; ncols limits nothing). Empty when `row` lies at or below the
  // drawing's end.
  virtual std::shared_ptr<rb::Group2D> GetSelection(int col, int row, int ncols, int nrows) const;

  // Every stripe takes its font and measures its grid from it; the stack
  // takes the grid of its first stripe (or of a scratch stripe when it has
  // none) and keeps the font for stripes appended later.
  virtual void SetXYgridWithFont(const std::string& font, double size, bool bold, bool italic, bool underline);

  const std::string& TextFont() const { return textFont_; }
  double TextSize() const { return textSize_; }
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }
  bool Underline() const { return underline_; }

  // Removes every stripe; grid, width and settings stay.
  virtual void Clear();
  // For stripes appended later.
  void SetAlignment(int code) { alignment_ = code; }
  int Alignment() const { return alignment_; }
  virtual void SetUseOldRenderer(bool on) { useOldRenderer_ = on; }
  bool UseOldRenderer() const { return useOldRenderer_; }

  // The stripes' own count, for layered stacks whose Count counts layers.
  int StripeCount() const { return int(stripes_.size()); }

 private:
  bool HasGrid() const { return xgrid_ > 0.0 && ygrid_ > 0.0; }

  std::vector<std::shared_ptr<CVectorGraphics>> stripes_;
  int width_ = 0;
  double xgrid_ = -1.0;
  double ygrid_ = -1.0;
  std::string textFont_;
  double textSize_ = -1.0;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  int alignment_ = 0;
  bool useOldRenderer_ = false;
};
