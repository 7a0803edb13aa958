// MObject2D: deep copies of 2-D objects, by which pages are cut out of a
// drawing. A copy is always made of the framework's own classes (a stripe or
// a text group becomes a plain Group2D, a grid curve a plain CurveShape, a
// grid rectangle a plain RectShape) with the source's pixel geometry and
// attributes and nothing of its grid. A copy shares nothing with its source
// but a line run's lines, which neither ever changes in place while shared.
//
// Each Clone takes the class of the expression it is called on, as its
// declared argument type; a null source raises NilObjectException.
#pragma once

#include <memory>

namespace rb {
class Object2D;
class Group2D;
class RectShape;
class OvalShape;
class ArcShape;
class RoundRectShape;
class CurveShape;
class FigureShape;
class StringShape;
class LineRun;
}  // namespace rb

namespace MObject2D {

// Copies every property of source that the copy knows into target, a new
// object; for groups and figures also copies of the members. The common
// properties first (Border, BorderColor, BorderWidth, Fill, FillColor,
// Rotation, Scale, X, Y), then those of the first kind both are instances
// of: curve, figure, rectangle (with oval, arc or rounded rectangle), text,
// group, line run. NilObjectException for a null source or target, or a
// null group member.
void CopyObject2DData(const rb::Object2D* source, rb::Object2D* target);

// By the source's kind: curve, figure, rectangle, text, group, line run; any
// other kind becomes a plain Object2D.
std::shared_ptr<rb::Object2D> Clone(const rb::Object2D* source);
std::shared_ptr<rb::Group2D> Clone(const rb::Group2D* source);
// An oval's or a rounded rectangle's copy when source is one.
std::shared_ptr<rb::RectShape> Clone(const rb::RectShape* source);
// An arc's copy when source is one.
std::shared_ptr<rb::OvalShape> Clone(const rb::OvalShape* source);
std::shared_ptr<rb::ArcShape> Clone(const rb::ArcShape* source);
std::shared_ptr<rb::RoundRectShape> Clone(const rb::RoundRectShape* source);
std::shared_ptr<rb::CurveShape> Clone(const rb::CurveShape* source);
std::shared_ptr<rb::FigureShape> Clone(const rb::FigureShape* source);
std::shared_ptr<rb::StringShape> Clone(const rb::StringShape* source);
std::shared_ptr<rb::LineRun> Clone(const rb::LineRun* source);

}  // namespace MObject2D
