// CurveShape: a line from its start (X, Y) to its end (X2, Y2), straight
// with Order 0, or a Bezier curve through Order control points (1:
// quadratic, 2: cubic). Every point is in pixels; moving the start (setting
// X or Y) moves the end and the control points with it. Segments is how many
// straight pieces a curve is drawn with (0: the renderer's choice).
//
// The curve is drawn with the outline pen (Border, BorderColor,
// BorderWidth); a closed FigureShape made of curves is also filled.
#pragma once

#include <vector>

#include "framework/object2d.h"

namespace rb {

class CurveShape : public Object2D {
 public:
  double X2() const { return x2_; }
  void SetX2(double x) { x2_ = x; }
  double Y2() const { return y2_; }
  void SetY2(double y) { y2_ = y; }

  // 0 to 2; values outside are taken as the nearest. New control points
  // start at the curve's start point.
  int Order() const { return int(controls_.size()); }
  void SetOrder(int order);
  int Segments() const { return segments_; }
  void SetSegments(int segments) { segments_ = segments; }

  // Control point i, 0 <= i < Order; OutOfBoundsException outside.
  double ControlX(int i) const;
  void SetControlX(int i, double x);
  double ControlY(int i) const;
  void SetControlY(int i, double y);

  void RenderTo(ShapeRenderer& renderer) const override;

 protected:
  void Moved(double dx, double dy) override;

 private:
  struct Point {
    double x;
    double y;
  };
  Point& Control(int i);
  const Point& Control(int i) const;

  double x2_ = 0.0;
  double y2_ = 0.0;
  int segments_ = 0;
  std::vector<Point> controls_;
};

}  // namespace rb
