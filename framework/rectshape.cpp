/*
 * Passes the shape to DrawRect, leaving the drawing to the renderer.
 */
#include "framework/rectshape.h"

#include "framework/shaperenderer.h"

namespace rb {

void RectShape::RenderTo(ShapeRenderer& renderer) const { renderer.DrawRect(*this); }

}  // namespace rb
