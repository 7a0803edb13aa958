/*
 * Keeps a curve's end point and its control points, shifts them along with the start, and leaves
 * the drawing to the renderer.
 */
#include "framework/curveshape.h"

#include <algorithm>

#include "framework/exceptions.h"
#include "framework/shaperenderer.h"

namespace rb {

// An order of 5 becomes 2. Growing keeps the points already there; shrinking drops the last ones.
void CurveShape::SetOrder(int order) { controls_.resize(size_t(std::clamp(order, 0, 2)), Point{X(), Y()}); }

CurveShape::Point& CurveShape::Control(int i) {
  if (i < 0 || i >= Order()) throw OutOfBoundsException("CurveShape control point out of range");
  return controls_[size_t(i)];
}

// Borrows the range check of the other overload; the cast is harmless because nothing is written
// through it.
const CurveShape::Point& CurveShape::Control(int i) const { return const_cast<CurveShape*>(this)->Control(i); }

double CurveShape::ControlX(int i) const { return Control(i).x; }

void CurveShape::SetControlX(int i, double x) { Control(i).x = x; }

double CurveShape::ControlY(int i) const { return Control(i).y; }

void CurveShape::SetControlY(int i, double y) { Control(i).y = y; }

void CurveShape::RenderTo(ShapeRenderer& renderer) const { renderer.DrawCurve(*this); }

void CurveShape::Moved(double dx, double dy) {
  x2_ += dx;
  y2_ += dy;
  for (Point& p : controls_) {
    p.x += dx;
    p.y += dy;
  }
}

}  // namespace rb
