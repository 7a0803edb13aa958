// CRectShape: a rectangle placed and sized in grid units. X and Y are its
// centre's column and row, Width and Height its size in columns and rows;
// each is the framework's pixel value divided by the grid, with no offset
// and no rounding. These accessors hide the framework's pixel ones, which a
// copy or a renderer sees. The line width stays in pixels.
#pragma once

#include "framework/color.h"
#include "framework/rectshape.h"
#include "vector/igridshape.h"

class CRectShape : public rb::RectShape, public IGridShape {
 public:
  CRectShape();

  // Like a grid curve's: the setters rescale with the other size kept.
  void SetXgrid(double value) override;
  double Xgrid() const override { return xgrid_; }
  void SetYgrid(double value) override;
  double Ygrid() const override { return ygrid_; }
  // Scales the pixel left and top edges and the pixel size by the ratio of
  // the new grid to the old and places the centre again from them; the
  // rotation is kept.
  void SetXYgrid(double x, double y) override;

  double X() const;
  void SetX(double v);
  double Y() const;
  void SetY(double v);
  double Width() const;
  void SetWidth(double v);
  double Height() const;
  void SetHeight(double v);

  // A filled rectangle without outline, its top-left corner at column x,
  // row y, w columns by h rows.
  void Fill(double x, double y, double w, double h, rb::Color color);
  // An outline without fill, placed as Fill, lineWidth pixels wide.
  void Frame(double x, double y, double w, double h, double lineWidth, rb::Color color);

 private:
  rb::RectShape& SuperObject() { return *this; }
  const rb::RectShape& SuperObject() const { return *this; }
  void Place(double x, double y, double w, double h);

  double xgrid_ = 1.0;
  double ygrid_ = 1.0;
};
