/*
 * Keeps a figure's curves by shared pointer, checked on the way in so that later loops need no
 * null test.
 */
#include "framework/figureshape.h"

#include "framework/exceptions.h"
#include "framework/shaperenderer.h"

namespace rb {

const std::shared_ptr<CurveShape>& FigureShape::Item(int index) const {
  // Checked before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= Count()) throw OutOfBoundsException("FigureShape index out of range");
  return curves_[size_t(index)];
}

void FigureShape::Append(std::shared_ptr<CurveShape> curve) {
  if (curve == nullptr) throw NilObjectException("FigureShape curve is nil");
  curves_.push_back(std::move(curve));
}

void FigureShape::RenderTo(ShapeRenderer& renderer) const { renderer.DrawFigure(*this); }

// The curves are shared, so their other holders see them move too.
void FigureShape::Moved(double dx, double dy) {
  for (const auto& curve : curves_) {
    curve->SetX(curve->X() + dx);
    curve->SetY(curve->Y() + dy);
  }
}

}  // namespace rb
