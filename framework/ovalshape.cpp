/*
 * Selects the renderer's oval call, even through a base class reference.
 */
#include "framework/ovalshape.h"

#include "framework/shaperenderer.h"

namespace rb {

void OvalShape::RenderTo(ShapeRenderer& renderer) const { renderer.DrawOval(*this); }

}  // namespace rb
