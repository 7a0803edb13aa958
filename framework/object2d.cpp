/*
 * Stores each new value before calling the hook with the difference, so an override already reads
 * the new position: X going from 10 to 15 calls Moved(5, 0), and setting 15 again calls nothing.
 */
#include "framework/object2d.h"

#include "framework/shaperenderer.h"

namespace rb {

Object2D::Object2D() = default;

Object2D::~Object2D() = default;

void Object2D::SetX(double x) {
  const double dx = x - x_;
  x_ = x;
  if (dx != 0.0) Moved(dx, 0.0);
}

void Object2D::SetY(double y) {
  const double dy = y - y_;
  y_ = y;
  if (dy != 0.0) Moved(0.0, dy);
}

void Object2D::SetRotation(double radians) {
  const double delta = radians - rotation_;
  rotation_ = radians;
  if (delta != 0.0) Turned(delta);
}

void Object2D::RenderTo(ShapeRenderer& renderer) const { renderer.DrawObject(*this); }

void Object2D::Moved(double, double) {}

void Object2D::Turned(double) {}

}  // namespace rb
