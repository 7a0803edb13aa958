// FigureShape: a closed outline made of curves, joined in order; the last
// point joins the first. Filled with Fill and FillColor and outlined with
// the pen, like a rectangle. Moving the figure moves its curves.
#pragma once

#include <memory>
#include <vector>

#include "framework/curveshape.h"

namespace rb {

class FigureShape : public Object2D {
 public:
  int Count() const { return int(curves_.size()); }
  // Curve `index` from 0; OutOfBoundsException outside 0..Count-1.
  const std::shared_ptr<CurveShape>& Item(int index) const;
  // A null curve raises NilObjectException.
  void Append(std::shared_ptr<CurveShape> curve);

  void RenderTo(ShapeRenderer& renderer) const override;

 protected:
  void Moved(double dx, double dy) override;

 private:
  std::vector<std::shared_ptr<CurveShape>> curves_;
};

}  // namespace rb
