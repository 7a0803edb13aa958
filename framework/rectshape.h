// RectShape: a rectangle given by its centre (X, Y) and its Width and
// Height in pixels; the base of the oval and rounded-rectangle shapes.
#pragma once

#include "framework/object2d.h"

namespace rb {

class RectShape : public Object2D {
 public:
  double Width() const { return width_; }
  void SetWidth(double width) { width_ = width; }
  double Height() const { return height_; }
  void SetHeight(double height) { height_ = height; }

  void RenderTo(ShapeRenderer& renderer) const override;

 private:
  double width_ = 0.0;
  double height_ = 0.0;
};

}  // namespace rb
