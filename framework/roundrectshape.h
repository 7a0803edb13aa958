// RoundRectShape: a rectangle whose corners are arcs of CornerWidth by
// CornerHeight pixels. Segments is how finely a curved outline is drawn when
// it has to be drawn as a polygon (0: the renderer's choice).
#pragma once

#include "framework/rectshape.h"

namespace rb {

class RoundRectShape : public RectShape {
 public:
  double CornerWidth() const { return cornerWidth_; }
  void SetCornerWidth(double width) { cornerWidth_ = width; }
  double CornerHeight() const { return cornerHeight_; }
  void SetCornerHeight(double height) { cornerHeight_ = height; }
  int Segments() const { return segments_; }
  void SetSegments(int segments) { segments_ = segments; }

  void RenderTo(ShapeRenderer& renderer) const override;

 private:
  double cornerWidth_ = 0.0;
  double cornerHeight_ = 0.0;
  int segments_ = 0;
};

}  // namespace rb
