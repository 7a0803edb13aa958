/*
 * Lets a caller holding only the base shape reach the renderer's DrawArc.
 */
#include "framework/arcshape.h"

#include "framework/shaperenderer.h"

namespace rb {

void ArcShape::RenderTo(ShapeRenderer& renderer) const { renderer.DrawArc(*this); }

}  // namespace rb
