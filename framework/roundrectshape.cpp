/*
 * Passes the shape to DrawRoundRect, so the renderer does the drawing.
 */
#include "framework/roundrectshape.h"

#include "framework/shaperenderer.h"

namespace rb {

void RoundRectShape::RenderTo(ShapeRenderer& renderer) const { renderer.DrawRoundRect(*this); }

}  // namespace rb
