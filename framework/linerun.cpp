/*
 * Keeps line coordinates relative to the run's anchor in an array that copies share until one
 * changes it. Append subtracts the anchor and Item adds it back.
 */
#include "framework/linerun.h"

#include "framework/exceptions.h"
#include "framework/shaperenderer.h"

namespace rb {

LineRun::LineRun() : lines_(std::make_shared<std::vector<Line>>()) {}

LineRun::~LineRun() = default;

LineRun::Line LineRun::Item(int i) const {
  if (i < 0 || i >= Count()) throw OutOfBoundsException("LineRun index out of range");
  const Line& l = (*lines_)[size_t(i)];
  return Line{l.x1 + X(), l.y1 + Y(), l.x2 + X(), l.y2 + Y()};
}

void LineRun::Append(double x1, double y1, double x2, double y2) {
  EditLines().push_back(Line{x1 - X(), y1 - Y(), x2 - X(), y2 - Y()});
}

void LineRun::Reserve(int count) { EditLines().reserve(size_t(count > 0 ? count : 0)); }

void LineRun::ShareLines(const LineRun& other) { lines_ = other.lines_; }

std::vector<LineRun::Line>& LineRun::EditLines() {
  // Appending or reserving through a shared array would reach the other runs too, so this run
  // takes its own copy first.
  if (lines_.use_count() > 1) lines_ = std::make_shared<std::vector<Line>>(*lines_);
  return *lines_;
}

void LineRun::RenderTo(ShapeRenderer& renderer) const { renderer.DrawLineRun(*this); }

}  // namespace rb
