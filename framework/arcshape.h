// ArcShape: a pie slice of an oval. It starts at StartAngle and spans
// ArcAngle, in radians, measured from the 3 o'clock direction and growing
// clockwise on the screen, as Rotation does.
#pragma once

#include "framework/ovalshape.h"

namespace rb {

class ArcShape : public OvalShape {
 public:
  double StartAngle() const { return startAngle_; }
  void SetStartAngle(double radians) { startAngle_ = radians; }
  double ArcAngle() const { return arcAngle_; }
  void SetArcAngle(double radians) { arcAngle_ = radians; }

  void RenderTo(ShapeRenderer& renderer) const override;

 private:
  double startAngle_ = 0.0;
  double arcAngle_ = 0.0;
};

}  // namespace rb
