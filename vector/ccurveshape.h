// CCurveShape: a curve placed in grid units, the line shape of the vector
// drawings.
//
// X, Y, X2, Y2 and the control points are read and written in grid units:
// a pixel x is v x Xgrid + the x shift; a pixel y of the start or end point
// is v x Ygrid rounded to the nearest whole pixel, + the y shift (control
// points are not rounded). These accessors hide the framework's pixel ones;
// seen as an rb::CurveShape or rb::Object2D (a copy, a group moving its
// members, a renderer) the same object gives pixels.
//
// A new grid rescales every pixel coordinate of the curve by the ratio of
// the new grid to the old (the shift inside the coordinates with them);
// the pen is not touched.
#pragma once

#include "framework/curveshape.h"
#include "vector/igridshape.h"

class CCurveShape : public rb::CurveShape, public IGridShape {
 public:
  CCurveShape();

  void SetXgrid(double value) override;
  double Xgrid() const override { return xgrid_; }
  void SetYgrid(double value) override;
  double Ygrid() const override { return ygrid_; }
  void SetXYgrid(double x, double y) override;

  // The start, end and control points in grid units.
  double X() const;
  void SetX(double v);
  double Y() const;
  void SetY(double v);
  double X2() const;
  void SetX2(double v);
  double Y2() const;
  void SetY2(double v);
  double ControlX(int i) const;
  void SetControlX(int i, double v);
  double ControlY(int i) const;
  void SetControlY(int i, double v);

  // The pixel shift of coordinates written and read from now on; nothing
  // moves.
  void Shift(int dx, int dy);

  // The pixel of a grid x, and of a grid y of a start or end point.
  static double PixelX(double v, double grid, int shift) { return v * grid + shift; }
  static double PixelY(double v, double grid, int shift);
  // A straight line (x1, y1)-(x2, y2) in pixels rescaled by (rx, ry)
  // exactly as SetXYgrid rescales a curve: the end about the start, then
  // the start (and the end with it) about the origin.
  static void RescaleLine(double& x1, double& y1, double& x2, double& y2, double rx, double ry);

 private:
  rb::CurveShape& SuperObject() { return *this; }
  const rb::CurveShape& SuperObject() const { return *this; }

  double xgrid_ = 1.0;
  double ygrid_ = 1.0;
  int xShift_ = 0;
  int yShift_ = 0;
};
