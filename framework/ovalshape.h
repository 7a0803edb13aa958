// OvalShape: the ellipse inscribed in a rectangle given like a RectShape's
// (centre X, Y, Width, Height). Segments is how finely it is drawn when it
// has to be drawn as a polygon (0: the renderer's choice).
#pragma once

#include "framework/rectshape.h"

namespace rb {

class OvalShape : public RectShape {
 public:
  int Segments() const { return segments_; }
  void SetSegments(int segments) { segments_ = segments; }

  void RenderTo(ShapeRenderer& renderer) const override;

 private:
  int segments_ = 0;
};

}  // namespace rb
