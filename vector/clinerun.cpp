#include "vector/clinerun.h"

#include "framework/scheduler.h"
#include "vector/ccurveshape.h"

CLineRun::CLineRun(double xGrid, double yGrid, int xShift, int yShift)
    : xgrid_(xGrid), ygrid_(yGrid), xShift_(xShift), yShift_(yShift) {}

void CLineRun::SetXgrid(double value) {
  if (value != xgrid_) SetXYgrid(value, ygrid_);
}

void CLineRun::SetYgrid(double value) {
  if (value != ygrid_) SetXYgrid(xgrid_, value);
}

void CLineRun::SetXYgrid(double x, double y) {
  if ((x == xgrid_ && y == ygrid_) || !IsGrid(x, y)) return;
  const double rx = x / xgrid_;
  const double ry = y / ygrid_;
  xgrid_ = x;
  ygrid_ = y;
  // A curve rescales its pixel coordinates as they stand after any move, so
  // the anchor goes into the lines first and is then set back to (0, 0),
  // which moves nothing more.
  const double ax = rb::Object2D::X();
  const double ay = rb::Object2D::Y();
  for (Line& l : EditLines()) {
    double x1 = l.x1 + ax, y1 = l.y1 + ay, x2 = l.x2 + ax, y2 = l.y2 + ay;
    CCurveShape::RescaleLine(x1, y1, x2, y2, rx, ry);
    l = Line{x1, y1, x2, y2};
    rb::YieldToScheduler();
  }
  rb::Object2D::SetX(0.0);
  rb::Object2D::SetY(0.0);
}

void CLineRun::AppendLine(double x1, double y1, double x2, double y2) {
  Append(CCurveShape::PixelX(x1, xgrid_, xShift_), CCurveShape::PixelY(y1, ygrid_, yShift_),
         CCurveShape::PixelX(x2, xgrid_, xShift_), CCurveShape::PixelY(y2, ygrid_, yShift_));
}

rb::LineRun::Line CLineRun::GridLine(int i) const {
  const Line p = Item(i);
  return Line{(p.x1 - xShift_) / xgrid_, (p.y1 - yShift_) / ygrid_, (p.x2 - xShift_) / xgrid_,
              (p.y2 - yShift_) / ygrid_};
}
