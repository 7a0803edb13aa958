/*
 * Stores a curve in pixels through its base class while callers work in grid units. Setters
 * multiply by the grid and add the shift, and getters undo both. A change to one grid axis goes
 * through SetXYgrid, which rescales the stored pixels by new grid over old.
 */
#include "vector/ccurveshape.h"

#include <cmath>

#include "framework/scheduler.h"

CCurveShape::CCurveShape() = default;

// Rounding is kept in the stored pixel, so a y may read back changed: 0.25 on a grid of 10 becomes
// pixel 3 and reads 0.3.
double CCurveShape::PixelY(double v, double grid, int shift) { return std::round(v * grid) + shift; }

void CCurveShape::RescaleLine(double& x1, double& y1, double& x2, double& y2, double rx, double ry) {
  // The same steps, in the same order, as SetXYgrid takes on a curve, so a
  // line kept in a compact array lands on the same pixels as a curve.
  x2 = x1 + (x2 - x1) * rx;
  y2 = y1 + (y2 - y1) * ry;
  // The offset needs the old start. With x1 = 10, x2 = 30 and rx = 2, x2 is first 50, then dx = 10
  // takes it to 60 as x1 becomes 20.
  const double dx = x1 * rx - x1;
  const double dy = y1 * ry - y1;
  x1 = x1 * rx;
  y1 = y1 * ry;
  x2 += dx;
  y2 += dy;
}

void CCurveShape::SetXgrid(double value) {
  if (value != xgrid_) SetXYgrid(value, ygrid_);
}

void CCurveShape::SetYgrid(double value) {
  if (value != ygrid_) SetXYgrid(xgrid_, value);
}

void CCurveShape::SetXYgrid(double x, double y) {
  if ((x == xgrid_ && y == ygrid_) || !IsGrid(x, y)) return;
  const double rx = x / xgrid_;
  const double ry = y / ygrid_;
  xgrid_ = x;
  ygrid_ = y;
  rb::CurveShape& px = SuperObject();
  // The old start is the fixed point for the end and control points, so it is read first and moved
  // last.
  const double startX = px.X();
  const double startY = px.Y();
  px.SetX2(startX + (px.X2() - startX) * rx);
  px.SetY2(startY + (px.Y2() - startY) * ry);
  for (int i = px.Order() - 1; i >= 0; --i) {
    px.SetControlX(i, startX + (px.ControlX(i) - startX) * rx);
    px.SetControlY(i, startY + (px.ControlY(i) - startY) * ry);
    rb::YieldToScheduler();
  }
  // Moving the start moves the end and the control points along.
  px.SetX(startX * rx);
  px.SetY(startY * ry);
}

double CCurveShape::X() const { return (SuperObject().X() - xShift_) / xgrid_; }

void CCurveShape::SetX(double v) { SuperObject().SetX(PixelX(v, xgrid_, xShift_)); }

double CCurveShape::Y() const { return (SuperObject().Y() - yShift_) / ygrid_; }

void CCurveShape::SetY(double v) { SuperObject().SetY(PixelY(v, ygrid_, yShift_)); }

double CCurveShape::X2() const { return (SuperObject().X2() - xShift_) / xgrid_; }

void CCurveShape::SetX2(double v) { SuperObject().SetX2(PixelX(v, xgrid_, xShift_)); }

double CCurveShape::Y2() const { return (SuperObject().Y2() - yShift_) / ygrid_; }

void CCurveShape::SetY2(double v) { SuperObject().SetY2(PixelY(v, ygrid_, yShift_)); }

double CCurveShape::ControlX(int i) const { return (SuperObject().ControlX(i) - xShift_) / xgrid_; }

void CCurveShape::SetControlX(int i, double v) { SuperObject().SetControlX(i, PixelX(v, xgrid_, xShift_)); }

double CCurveShape::ControlY(int i) const { return (SuperObject().ControlY(i) - yShift_) / ygrid_; }

void CCurveShape::SetControlY(int i, double v) { SuperObject().SetControlY(i, v * ygrid_ + yShift_); }

// Stored pixels stay, so grid readings change: an X of 2 written on a grid of 10 reads 1.5 after a
// shift of 5.
void CCurveShape::Shift(int dx, int dy) {
  xShift_ = dx;
  yShift_ = dy;
}
