// LineRun: many straight lines drawn with one pen (Border, BorderColor,
// BorderWidth), kept as a compact array instead of one CurveShape each.
// A restriction-map row of a genome holds tens of thousands of cut lines;
// as separate objects they would cost hundreds of bytes apiece.
//
// The lines are stored relative to the run's anchor (X, Y), which is (0, 0)
// when the run is made: moving the run moves every line without touching
// the array, and Line() gives pixel coordinates with the anchor added.
// Rotation and Scale turn and size the lines about the anchor when drawn.
//
// Copies share the array until one of them changes it, so a page made of
// copies of drawn rows costs no second array.
#pragma once

#include <memory>
#include <vector>

#include "framework/object2d.h"

namespace rb {

class LineRun : public Object2D {
 public:
  struct Line {
    double x1;
    double y1;
    double x2;
    double y2;
    friend bool operator==(const Line&, const Line&) = default;
  };

  LineRun();
  ~LineRun() override;

  int Count() const { return int(lines_->size()); }
  // Line i (0 <= i < Count) in pixels, the anchor added.
  Line Item(int i) const;
  // Appends a line given in pixels.
  void Append(double x1, double y1, double x2, double y2);
  void Reserve(int count);
  // The lines relative to the anchor.
  const std::vector<Line>& Lines() const { return *lines_; }
  // Makes this run hold the same lines as `other`, sharing its array.
  void ShareLines(const LineRun& other);

  void RenderTo(ShapeRenderer& renderer) const override;

 protected:
  // The lines relative to the anchor, for a change in place; an array
  // shared with copies is copied first.
  std::vector<Line>& EditLines();

 private:
  std::shared_ptr<std::vector<Line>> lines_;
};

}  // namespace rb
