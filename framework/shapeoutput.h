// ShapeOutput: what a vector picture becomes once it is placed on whole
// pixels, the one form that both the bitmap painter and the PICT writer
// draw from, so that a bitmap and a PICT of the same objects agree.
//
// The placement rules (ShapeRenderer applies them):
// - A pen is a block of whole pixels, at least 1 by 1 (a thinner pen is
//   drawn 1 pixel wide). Its top-left corner follows the path, so a line
//   covers both its end points and a 1-pixel line at x lies in pixel column
//   floor(x); a wider pen is centred on the path, rounded down-right.
// - Rectangles, ovals and their kin cover [left, right) x [top, bottom),
//   each edge rounded to the nearest pixel boundary; frames are drawn inside
//   that box with the pen.
// - A text starts at the nearest whole pixel to its own left end and sits
//   on the nearest whole row to its baseline.
// - Nothing is anti-aliased except the glyphs of texts.
// - Colours are opaque.
#pragma once

#include <string>
#include <vector>

#include <QFont>

#include "framework/color.h"

namespace rb {

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Right and bottom exclusive: a w x h box at (x, y) is {x, y, x + w, y + h}.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct Pen {
  int width = 1;
  int height = 1;
  Color color;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// A straight line: the pen's top-left corner runs from `from` to `to`.
struct PenLine {
  PixelPoint from;
  PixelPoint to;
  Pen pen;
  friend bool operator==(const PenLine&, const PenLine&) = default;
};

// One text on one baseline, starting at `left`. `width` is its advance in
// `font` (real pixels); `rotation` (radians, clockwise) turns it about
// (anchorX, anchorY), the point it was placed by.
struct TextRun {
  std::string utf8;
  QFont font;
  int left = 0;
  int baseline = 0;
  double width = 0.0;
  Color color;
  double rotation = 0.0;
  double anchorX = 0.0;
  double anchorY = 0.0;
};

class ShapeOutput {
 public:
  virtual ~ShapeOutput();

  virtual void Line(const PenLine& line) = 0;
  virtual void FillRect(const PixelRect& box, Color color) = 0;
  virtual void FrameRect(const PixelRect& box, const Pen& pen) = 0;
  virtual void FillOval(const PixelRect& box, Color color) = 0;
  virtual void FrameOval(const PixelRect& box, const Pen& pen) = 0;
  // Corners are arcs of an oval `ovalWidth` x `ovalHeight` pixels.
  virtual void FillRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight, Color color) = 0;
  virtual void FrameRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight, const Pen& pen) = 0;
  // A pie slice of the oval in `box`: angles in whole degrees from 12
  // o'clock, growing clockwise.
  virtual void FillArc(const PixelRect& box, int startDegrees, int arcDegrees, Color color) = 0;
  virtual void FrameArc(const PixelRect& box, int startDegrees, int arcDegrees, const Pen& pen) = 0;
  // A polygon's corners; a framed polygon is closed only when its last
  // point repeats its first (an open one is a polyline).
  virtual void FillPolygon(const std::vector<PixelPoint>& points, Color color) = 0;
  virtual void FramePolygon(const std::vector<PixelPoint>& points, const Pen& pen) = 0;
  virtual void Text(const TextRun& text) = 0;
};

}  // namespace rb
