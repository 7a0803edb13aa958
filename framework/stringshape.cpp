/*
 * Hands the shape to the renderer, which does the drawing.
 */
#include "framework/stringshape.h"

#include "framework/shaperenderer.h"

namespace rb {

void StringShape::RenderTo(ShapeRenderer& renderer) const { renderer.DrawString(*this); }

}  // namespace rb
