/*
 * Turns each shape call into PictWriter opcodes, cut to the frame. Where sorts a shape's box: a
 * shape inside keeps its own opcode, one outside is dropped, and one partly visible is rebuilt
 * from rectangles, cut lines or cut polygons. Curves take that last way as a Qt path turned into
 * pixel points, which FillOutline or StrokeOutline then cuts. Colour, pen size and font are set on
 * the writer before the opcode that uses them.
 */
#include "framework/pictshapeoutput.h"

#include <algorithm>
#include <cmath>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include "framework/macroman.h"
#include "framework/pictwriter.h"

namespace rb {

namespace {

constexpr size_t kTextRunLimit = 255;

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  return PixelRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
}

// Halves go up on both sides of zero (2.5 gives 3, -2.5 gives -2), so a shape rounds the same way
// wherever it lies.
int Round(double v) { return int(std::floor(v + 0.5)); }

// Cuts a closed polygon at the four sides of [0, w] x [0, h].
std::vector<QPointF> ClipPolygon(std::vector<QPointF> points, double w, double h) {
  struct Side {
    int axis;  // 0 x, 1 y
    double limit;
    bool keepBelow;
  };
  // Each pass cuts at one side and feeds its result to the next.
  for (const Side side : {Side{0, 0.0, false}, Side{0, w, true}, Side{1, 0.0, false}, Side{1, h, true}}) {
    if (points.empty()) break;
    auto coord = [&](const QPointF& p) { return side.axis == 0 ? p.x() : p.y(); };
    auto inside = [&](const QPointF& p) { return side.keepBelow ? coord(p) <= side.limit : coord(p) >= side.limit; };
    std::vector<QPointF> kept;
    for (size_t i = 0; i < points.size(); ++i) {
      const QPointF& a = points[i];
      const QPointF& b = points[(i + 1) % points.size()];
      if (inside(a)) kept.push_back(a);
      if (inside(a) != inside(b)) {
        // The ends lie on different sides of the limit, so the divisor is not zero. From x = -10
        // to x = 30 with the limit 0, t is 10 / 40 = 0.25 and the new point has x = 0.
        const double t = (side.limit - coord(a)) / (coord(b) - coord(a));
        kept.push_back(a + (b - a) * t);
      }
    }
    points = std::move(kept);
  }
  return points;
}

// The part of the segment a-b inside [0, w] x [0, h], or false.
bool ClipSegment(QPointF& a, QPointF& b, double w, double h) {
  // The kept part runs from t0 to t1 along a-b. With a = (-10, 0), b = (30, 20) and a frame of 100
  // x 100, the left side gives t = -10 / -40 = 0.25, the other sides change nothing, and a becomes
  // (0, 5).
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x(), w - a.x(), a.y(), h - a.y()};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side, so it is either wholly beyond it or not cut by it. A
    // single point takes this branch for all four sides.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const QPointF start = a;
  a = start + QPointF(dx, dy) * t0;
  b = start + QPointF(dx, dy) * t1;
  return true;
}

std::vector<PixelPoint> ToPixels(const QPolygonF& polygon) {
  std::vector<PixelPoint> points;
  points.reserve(size_t(polygon.size()));
  for (const QPointF& p : polygon) points.push_back(PixelPoint{Round(p.x()), Round(p.y())});
  // Qt's fill polygons repeat the first point at the end; ClipPolygon and StrokeOutline close the
  // outline themselves.
  if (points.size() > 1 && points.front() == points.back()) points.pop_back();
  return points;
}

QRectF Box(const PixelRect& box) { return QRectF(box.left, box.top, box.Width(), box.Height()); }

std::vector<PixelPoint> OvalOutline(const PixelRect& box) {
  QPainterPath path;
  path.addEllipse(Box(box));
  return ToPixels(path.toFillPolygon());
}

std::vector<PixelPoint> RoundRectOutline(const PixelRect& box, int ovalWidth, int ovalHeight) {
  QPainterPath path;
  path.addRoundedRect(Box(box), ovalWidth / 2.0, ovalHeight / 2.0);
  return ToPixels(path.toFillPolygon());
}

std::vector<PixelPoint> ArcOutline(const PixelRect& box, int startDegrees, int arcDegrees) {
  QPainterPath path;
  path.moveTo(Box(box).center());
  // The shape's angles run clockwise from the top, Qt's counter-clockwise from three o'clock.
  // Start 0 with arc 90 becomes 90 and -90: the upper right quarter.
  path.arcTo(Box(box), 90.0 - startDegrees, -arcDegrees);
  path.closeSubpath();
  return ToPixels(path.toFillPolygon());
}

// Needs at least one point. Right and bottom are the greatest coordinates themselves, not one past
// them, so callers add 1 or the pen's size.
PixelRect Bounds(const std::vector<PixelPoint>& points) {
  PixelRect r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const PixelPoint& p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

}  // namespace

PictShapeOutput::PictShapeOutput(PictWriter& writer) : writer_(writer), frame_{0, 0, writer.Width(), writer.Height()} {}

PictShapeOutput::~PictShapeOutput() = default;

PictShapeOutput::Place PictShapeOutput::Where(const PixelRect& box) const {
  const PixelRect visible = Intersect(box, frame_);
  if (visible.IsEmpty()) return Place::Outside;
  return visible == box ? Place::Inside : Place::Partly;
}

void PictShapeOutput::PaintClipped(const PixelRect& box, Color color) {
  const PixelRect visible = Intersect(box, frame_);
  if (visible.IsEmpty()) return;
  writer_.SetForeColor(color);
  writer_.PaintRect(visible);
}

void PictShapeOutput::Line(const PenLine& line) {
  const Pen& pen = line.pen;
  if (line.from.x == line.to.x || line.from.y == line.to.y) {
    // The pen hangs right and below its path, and the ends may come in either order: from (50, 20)
    // to (10, 20) with a 2 x 3 pen covers x 10 to 52 and y 20 to 23.
    const PixelRect covered{std::min(line.from.x, line.to.x), std::min(line.from.y, line.to.y),
                            std::max(line.from.x, line.to.x) + pen.width,
                            std::max(line.from.y, line.to.y) + pen.height};
    const Place place = Where(covered);
    if (place == Place::Outside) return;
    if (place == Place::Partly) {
      PaintClipped(covered, pen.color);
      return;
    }
    writer_.SetForeColor(pen.color);
    writer_.SetPenSize(pen.width, pen.height);
    writer_.Line(line.from, line.to);
    return;
  }
  // A slanted line: its pen positions are kept where the whole pen fits.
  const double w = frame_.right - pen.width;
  const double h = frame_.bottom - pen.height;
  QPointF a(line.from.x, line.from.y);
  QPointF b(line.to.x, line.to.y);
  // In a frame 100 wide, a pen 4 wide may stand at x 0 to 96. A pen larger than the frame makes a
  // limit negative, and the line is left out.
  if (w < 0 || h < 0 || !ClipSegment(a, b, w, h)) return;
  writer_.SetForeColor(pen.color);
  writer_.SetPenSize(pen.width, pen.height);
  // The limits are whole numbers, so rounding cannot carry a cut end past them.
  writer_.Line(PixelPoint{Round(a.x()), Round(a.y())}, PixelPoint{Round(b.x()), Round(b.y())});
}

void PictShapeOutput::FillRect(const PixelRect& box, Color color) { PaintClipped(box, color); }

void PictShapeOutput::FrameRect(const PixelRect& box, const Pen& pen) {
  const Place place = Where(box);
  if (place == Place::Outside) return;
  if (place == Place::Inside) {
    writer_.SetForeColor(pen.color);
    writer_.SetPenSize(pen.width, pen.height);
    writer_.FrameRect(box);
    return;
  }
  // The four sides, each cut to the frame.
  const int pw = std::min(pen.width, (box.Width() + 1) / 2);
  // Half the box, rounded up, is the most a side takes: in a box 5 high, a pen 4 high is held to 3
  // rows from each edge, which already fill it. Without the cap, a pen higher than the box would
  // paint past the far edge.
  const int ph = std::min(pen.height, (box.Height() + 1) / 2);
  PaintClipped(PixelRect{box.left, box.top, box.right, box.top + ph}, pen.color);
  PaintClipped(PixelRect{box.left, box.bottom - ph, box.right, box.bottom}, pen.color);
  PaintClipped(PixelRect{box.left, box.top, box.left + pw, box.bottom}, pen.color);
  PaintClipped(PixelRect{box.right - pw, box.top, box.right, box.bottom}, pen.color);
}

void PictShapeOutput::FillOval(const PixelRect& box, Color color) {
  const Place place = Where(box);
  if (place == Place::Outside) return;
  // Cutting the oval's box would squash the oval, so its outline is cut instead.
  if (place == Place::Partly) return FillOutline(OvalOutline(box), color);
  writer_.SetForeColor(color);
  writer_.PaintOval(box);
}

void PictShapeOutput::FrameOval(const PixelRect& box, const Pen& pen) {
  const Place place = Where(box);
  if (place == Place::Outside) return;
  if (place == Place::Partly) return StrokeOutline(OvalOutline(box), pen);
  writer_.SetForeColor(pen.color);
  writer_.SetPenSize(pen.width, pen.height);
  writer_.FrameOval(box);
}

void PictShapeOutput::FillRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight, Color color) {
  const Place place = Where(box);
  if (place == Place::Outside) return;
  if (place == Place::Partly) return FillOutline(RoundRectOutline(box, ovalWidth, ovalHeight), color);
  writer_.SetForeColor(color);
  writer_.PaintRoundRect(box, ovalWidth, ovalHeight);
}

void PictShapeOutput::FrameRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight, const Pen& pen) {
  const Place place = Where(box);
  if (place == Place::Outside) return;
  if (place == Place::Partly) return StrokeOutline(RoundRectOutline(box, ovalWidth, ovalHeight), pen);
  writer_.SetForeColor(pen.color);
  writer_.SetPenSize(pen.width, pen.height);
  writer_.FrameRoundRect(box, ovalWidth, ovalHeight);
}

void PictShapeOutput::FillArc(const PixelRect& box, int startDegrees, int arcDegrees, Color color) {
  const Place place = Where(box);
  if (place == Place::Outside) return;
  if (place == Place::Partly) return FillOutline(ArcOutline(box, startDegrees, arcDegrees), color);
  writer_.SetForeColor(color);
  writer_.PaintArc(box, startDegrees, arcDegrees);
}

void PictShapeOutput::FrameArc(const PixelRect& box, int startDegrees, int arcDegrees, const Pen& pen) {
  const Place place = Where(box);
  if (place == Place::Outside) return;
  if (place == Place::Partly) return StrokeOutline(ArcOutline(box, startDegrees, arcDegrees), pen);
  writer_.SetForeColor(pen.color);
  writer_.SetPenSize(pen.width, pen.height);
  writer_.FrameArc(box, startDegrees, arcDegrees);
}

void PictShapeOutput::FillPolygon(const std::vector<PixelPoint>& points, Color color) {
  if (points.size() < 3) return;
  PixelRect bounds = Bounds(points);
  // Puts right and bottom one past the last point, so that points all in one row still have a box
  // that is not empty.
  bounds.right += 1;
  bounds.bottom += 1;
  const Place place = Where(bounds);
  if (place == Place::Outside) return;
  if (place == Place::Partly) return FillOutline(points, color);
  writer_.SetForeColor(color);
  writer_.PaintPolygon(points);
}

void PictShapeOutput::FramePolygon(const std::vector<PixelPoint>& points, const Pen& pen) {
  if (points.empty()) return;
  PixelRect covered = Bounds(points);
  covered.right += pen.width;
  covered.bottom += pen.height;
  const Place place = Where(covered);
  if (place == Place::Outside) return;
  if (place == Place::Inside && points.size() > 1) {
    writer_.SetForeColor(pen.color);
    writer_.SetPenSize(pen.width, pen.height);
    writer_.FramePolygon(points);
    return;
  }
  // One point is a line to itself, which Line draws as a dot of the pen's size.
  if (points.size() == 1) return Line(PenLine{points[0], points[0], pen});
  for (size_t i = 1; i < points.size(); ++i) Line(PenLine{points[i - 1], points[i], pen});
}

void PictShapeOutput::FillOutline(const std::vector<PixelPoint>& outline, Color color) {
  std::vector<QPointF> points;
  points.reserve(outline.size());
  for (const PixelPoint& p : outline) points.emplace_back(p.x, p.y);
  points = ClipPolygon(std::move(points), frame_.right, frame_.bottom);
  // An outline can miss the frame although its box meets it; the cut then leaves too little to
  // fill.
  if (points.size() < 3) return;
  writer_.SetForeColor(color);
  writer_.PaintPolygon(ToPixels(QPolygonF(QList<QPointF>(points.begin(), points.end()))));
}

void PictShapeOutput::StrokeOutline(const std::vector<PixelPoint>& outline, const Pen& pen) {
  if (outline.empty()) return;
  std::vector<PixelPoint> path = outline;
  // ToPixels took the repeated first point off; without it here the closing side would be missing.
  path.push_back(outline.front());
  for (PixelPoint& p : path) {
    // Centres the hanging pen on the outline: a pen 4 wide starts 2 to the left and covers 2 on
    // each side. Whole division leaves a pen of 1 where it is.
    p.x -= pen.width / 2;
    p.y -= pen.height / 2;
  }
  for (size_t i = 1; i < path.size(); ++i) Line(PenLine{path[i - 1], path[i], pen});
}

void PictShapeOutput::Text(const TextRun& text) {
  const QFontMetricsF metrics(text.font);
  const double top = text.baseline - metrics.ascent();
  const double bottom = text.baseline + metrics.descent();
  if (text.baseline < 0 || top >= frame_.bottom || bottom <= 0) return;
  if (text.left + text.width <= 0 || text.left >= frame_.right) return;
  const std::u32string chars = QString::fromStdString(text.utf8).toStdU32String();
  // Where character i starts, by our metrics.
  auto startOf = [&](size_t i) {
    if (i == 0) return text.left;
    // Measured from the text's start and rounded once, so rounding errors do not add up from run
    // to run.
    return Round(text.left + metrics.horizontalAdvance(QString::fromStdU32String(chars.substr(0, i))));
  };
  // A character that starts left of the frame is dropped whole, even if part of it would show:
  // starts at -12, -4 and 5 make first 2.
  size_t first = 0;
  while (first < chars.size() && startOf(first) < 0) ++first;
  if (first == chars.size()) return;
  // QFontInfo names the family Qt really found, not the one asked for. Qt gives a pixelSize of -1
  // for a font sized in points, so the text's font must be sized in pixels.
  writer_.SetFont(QFontInfo(text.font).family().toStdString(), text.font.pixelSize(), text.font.bold(),
                  text.font.italic(), text.font.underline());
  writer_.SetForeColor(text.color);
  // With first at 0, 600 characters give runs at 0, 255 and 510, the last of 90. A new position
  // for each run keeps a reader's differing glyph widths from drifting further.
  for (size_t start = first; start < chars.size(); start += kTextRunLimit) {
    const std::u32string_view piece = std::u32string_view(chars).substr(start, kTextRunLimit);
    writer_.LongText(PixelPoint{startOf(start), text.baseline}, ToMacRoman(piece));
  }
}

}  // namespace rb
