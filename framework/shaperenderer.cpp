/*
 * Turns 2-D objects into whole-pixel drawing calls. Render asks the object to call back the Draw
 * method of its kind, which combines the object's own turn and scale with the transform on top of
 * transforms_, rounds the result and passes it to output_. Groups push a transform for their
 * children and pop it afterwards. Shapes that are no longer axis-aligned go through OutlineOf and
 * PolygonOf instead of the box calls. Fill is sent before border, so the border lies on top.
 */
#include "framework/shaperenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontInfo>

#include "framework/arcshape.h"
#include "framework/curveshape.h"
#include "framework/figureshape.h"
#include "framework/fonts.h"
#include "framework/group2d.h"
#include "framework/linerun.h"
#include "framework/ovalshape.h"
#include "framework/rectshape.h"
#include "framework/roundrectshape.h"
#include "framework/stringshape.h"

namespace rb {

namespace {

constexpr int kCurveSegments = 16;
constexpr int kOvalSegments = 48;

// The nearest whole pixel boundary; far-off values are held to a range that
// every output can still reject as outside its frame.
int Snap(double v) {
  // Halves round up: 2.5 gives 3 and -2.5 gives -2.
  const double snapped = std::floor(v + 0.5);
  // The negated test also catches NaN, which fails every comparison; converting NaN or a value too
  // large for int would be undefined.
  if (!(snapped > -1e9)) return -1000000000;
  if (snapped > 1e9) return 1000000000;
  return int(snapped);
}

// The pen's top-left pixel when the pen is centred on p. With a width of 1, x = 10.7 gives
// Snap(10.2) = 10; with a width of 3, x = 10 gives Snap(8.5) = 9, so columns 9 to 11 are covered.
PixelPoint PenPoint(const QPointF& p, const Pen& pen) {
  return PixelPoint{Snap(p.x() - pen.width / 2.0), Snap(p.y() - pen.height / 2.0)};
}

PixelPoint Corner(const QPointF& p) { return PixelPoint{Snap(p.x()), Snap(p.y())}; }

// The square root of the area factor: turning or mirroring leaves it unchanged, and a stretch of 2
// by 8 counts as 4.
double UniformScale(const QTransform& t) { return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21())); }

bool Painted(double amount) { return amount > 0.0; }

// Whole degrees from 12 o'clock, clockwise, of an angle in radians from
// 3 o'clock, clockwise.
int ClockDegrees(double radians) { return Snap(90.0 + radians * 180.0 / std::numbers::pi); }

// Points along a quadratic or cubic Bezier curve, its start excluded.
void AppendCurvePoints(const CurveShape& c, std::vector<QPointF>& points) {
  const QPointF p0(c.X(), c.Y());
  const QPointF p3(c.X2(), c.Y2());
  if (c.Order() == 0) {
    points.push_back(p3);
    return;
  }
  // Without a positive segment count of its own, the curve is cut into 16 pieces.
  const int segments = c.Segments() > 0 ? c.Segments() : kCurveSegments;
  const QPointF a(c.ControlX(0), c.ControlY(0));
  const QPointF b = c.Order() > 1 ? QPointF(c.ControlX(1), c.ControlY(1)) : a;
  for (int i = 1; i <= segments; ++i) {
    const double t = double(i) / segments;
    const double u = 1.0 - t;
    if (c.Order() == 1)
      points.push_back(u * u * p0 + 2 * u * t * a + t * t * p3);
    else
      points.push_back(u * u * u * p0 + 3 * u * u * t * a + 3 * u * t * t * b + t * t * t * p3);
  }
}

}  // namespace

ShapeOutput::~ShapeOutput() = default;

// The base transform stays at the bottom of the stack, so transforms_.back() is valid even outside
// groups. The output is held by reference and must outlive the renderer.
ShapeRenderer::ShapeRenderer(ShapeOutput& output, const QTransform& transform) : output_(output) {
  transforms_.push_back(transform);
}

ShapeRenderer::~ShapeRenderer() = default;

void ShapeRenderer::Render(const Object2D& object) { object.RenderTo(*this); }

QTransform ShapeRenderer::ShapeTransform(const Object2D& shape) const {
  const QTransform& outer = transforms_.back();
  // Returning the outer transform untouched keeps its zero terms exactly zero, which IsAxisAligned
  // relies on.
  if (shape.Rotation() == 0.0 && shape.Scale() == 1.0) return outer;
  QTransform local;
  // QTransform applies the last call to a point first: the anchor moves to the origin, the shape
  // is scaled, then turned, then moved back. The product below applies local before outer.
  local.translate(shape.X(), shape.Y());
  local.rotateRadians(shape.Rotation());
  local.scale(shape.Scale(), shape.Scale());
  local.translate(-shape.X(), -shape.Y());
  return local * outer;
}

// The comparison is exact, so even a quarter turn counts as turned, since its m12 is not 0.
bool ShapeRenderer::IsAxisAligned(const QTransform& t) { return t.m12() == 0.0 && t.m21() == 0.0; }

Pen ShapeRenderer::PenOf(const Object2D& shape, const QTransform& t) const {
  // A border of 1.5 at scale 2 gives a 3-pixel pen; one of 0.3 at scale 1 rounds to 0 and is
  // raised to 1.
  const int size = std::max(1, Snap(shape.BorderWidth() * UniformScale(t)));
  return Pen{size, size, shape.BorderColor()};
}

void ShapeRenderer::EmitLine(const PenLine& line) {
  if (lastLine_ && *lastLine_ == line) return;
  lastLine_ = line;
  output_.Line(line);
}

// A plain Object2D paints nothing.
void ShapeRenderer::DrawObject(const Object2D&) {}

// Scaling is about the group's own X and Y: with X = 10 and a scale of 2, a child point at 15
// lands on 20. Nested groups multiply, because each starts from the transform on top of the stack.
void ShapeRenderer::DrawGroup(const Group2D& group) {
  QTransform t = transforms_.back();
  if (group.Scale() != 1.0) {
    QTransform local;
    local.translate(group.X(), group.Y());
    local.scale(group.Scale(), group.Scale());
    local.translate(-group.X(), -group.Y());
    t = local * t;
  }
  // Children read their outer transform from the top of the stack; the pop below restores it for
  // the group's siblings. Items are drawn in index order, later ones over earlier ones.
  transforms_.push_back(t);
  for (int i = 0; i < group.Count(); ++i) group.Item(i)->RenderTo(*this);
  transforms_.pop_back();
}

std::optional<PixelRect> ShapeRenderer::BoxOf(const RectShape& shape, const QTransform& t) const {
  if (!IsAxisAligned(t)) return std::nullopt;
  // X and Y are the centre of the shape, so each edge lies half a size away.
  const QPointF a = t.map(QPointF(shape.X() - shape.Width() / 2, shape.Y() - shape.Height() / 2));
  const QPointF b = t.map(QPointF(shape.X() + shape.Width() / 2, shape.Y() + shape.Height() / 2));
  const PixelPoint p = Corner(a);
  const PixelPoint q = Corner(b);
  // Ordering the corners keeps left <= right and top <= bottom when the transform mirrors the
  // shape.
  return PixelRect{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// For a plain rectangle, start and span are ignored and the four corners are returned. Otherwise
// the points follow the rim by increasing angle, which is clockwise because y grows downwards.
std::vector<QPointF> ShapeRenderer::OutlineOf(const RectShape& shape, const QTransform& t, bool oval, double start,
                                              double span) const {
  const double cx = shape.X();
  const double cy = shape.Y();
  const double w = shape.Width() / 2;
  const double h = shape.Height() / 2;
  std::vector<QPointF> points;
  if (!oval) {
    for (const QPointF& p :
         {QPointF(cx - w, cy - h), QPointF(cx + w, cy - h), QPointF(cx + w, cy + h), QPointF(cx - w, cy + h)})
      points.push_back(t.map(p));
    return points;
  }
  const int segments = kOvalSegments;
  const bool pie = span < 2 * std::numbers::pi;
  // Less than a full turn is a pie slice, so the outline begins at the centre.
  if (pie) points.push_back(t.map(QPointF(cx, cy)));
  // A full turn has 48 steps and a slice its share, at least one: a span of 1 radian gives 48 /
  // 6.28 = 7.6, rounded up to 8 steps.
  const int steps = pie ? std::max(1, int(std::ceil(segments * span / (2 * std::numbers::pi)))) : segments;
  // A slice needs both ends of its rim, so 8 steps give 9 points. A full turn leaves out the last
  // point, which would repeat the first.
  for (int i = 0; i <= steps - (pie ? 0 : 1); ++i) {
    const double a = start + span * i / steps;
    points.push_back(t.map(QPointF(cx + w * std::cos(a), cy + h * std::sin(a))));
  }
  return points;
}

// Expects points already transformed; t serves only to size the pen. An empty outline draws
// nothing.
void ShapeRenderer::PolygonOf(const Object2D& shape, const std::vector<QPointF>& outline, const QTransform& t) {
  if (outline.empty()) return;
  if (Painted(shape.Fill())) {
    std::vector<PixelPoint> corners;
    corners.reserve(outline.size());
    // Fill corners are rounded without the pen offset that the border path below gets.
    for (const QPointF& p : outline) corners.push_back(Corner(p));
    output_.FillPolygon(corners, shape.FillColor());
  }
  if (Painted(shape.Border())) {
    const Pen pen = PenOf(shape, t);
    std::vector<PixelPoint> path;
    path.reserve(outline.size() + 1);
    for (const QPointF& p : outline) path.push_back(PenPoint(p, pen));
    // FramePolygon closes a path only if its last point repeats its first.
    path.push_back(path.front());
    output_.FramePolygon(path, pen);
  }
}

void ShapeRenderer::DrawRect(const RectShape& rect) {
  const QTransform t = ShapeTransform(rect);
  const auto box = BoxOf(rect, t);
  if (!box) {
    PolygonOf(rect, OutlineOf(rect, t, false, 0, 0), t);
    return;
  }
  // A shape thinner than a pixel can vanish: 0.4 wide at x = 10 has edges 9.8 and 10.2, which both
  // round to 10.
  if (box->IsEmpty()) return;
  if (Painted(rect.Fill())) output_.FillRect(*box, rect.FillColor());
  if (Painted(rect.Border())) output_.FrameRect(*box, PenOf(rect, t));
}

void ShapeRenderer::DrawRoundRect(const RoundRectShape& rect) {
  const QTransform t = ShapeTransform(rect);
  const auto box = BoxOf(rect, t);
  if (!box) {
    // A turned rounded rectangle is sent as a four-cornered polygon, with square corners.
    PolygonOf(rect, OutlineOf(rect, t, false, 0, 0), t);
    return;
  }
  if (box->IsEmpty()) return;
  const double s = UniformScale(t);
  // The corners grow with the shape: 8 at scale 1.5 becomes 12.
  const int ovalWidth = std::max(0, Snap(rect.CornerWidth() * s));
  const int ovalHeight = std::max(0, Snap(rect.CornerHeight() * s));
  if (Painted(rect.Fill())) output_.FillRoundRect(*box, ovalWidth, ovalHeight, rect.FillColor());
  if (Painted(rect.Border())) output_.FrameRoundRect(*box, ovalWidth, ovalHeight, PenOf(rect, t));
}

void ShapeRenderer::DrawOval(const OvalShape& oval) {
  const QTransform t = ShapeTransform(oval);
  const auto box = BoxOf(oval, t);
  if (!box) {
    // A span of exactly 2 pi makes OutlineOf leave out the centre point.
    PolygonOf(oval, OutlineOf(oval, t, true, 0, 2 * std::numbers::pi), t);
    return;
  }
  if (box->IsEmpty()) return;
  if (Painted(oval.Fill())) output_.FillOval(*box, oval.FillColor());
  if (Painted(oval.Border())) output_.FrameOval(*box, PenOf(oval, t));
}

void ShapeRenderer::DrawArc(const ArcShape& arc) {
  const QTransform t = ShapeTransform(arc);
  const auto box = BoxOf(arc, t);
  double start = arc.StartAngle();
  double span = arc.ArcAngle();
  // A backward arc becomes the same slice run forwards: start pi with span -pi/2 becomes start
  // pi/2 with span pi/2.
  if (span < 0) {
    start += span;
    span = -span;
  }
  if (!box) {
    // More than a full turn would trace the rim twice, so the outline stops at 2 pi.
    PolygonOf(arc, OutlineOf(arc, t, true, start, std::min(span, 2 * std::numbers::pi)), t);
    return;
  }
  if (box->IsEmpty()) return;
  // Only the start is shifted to the 12 o'clock origin; the span is a difference and just changes
  // unit. Start 0 and span pi/2 become 90 and 90.
  const int startDegrees = ClockDegrees(start);
  const int arcDegrees = Snap(span * 180.0 / std::numbers::pi);
  if (Painted(arc.Fill())) output_.FillArc(*box, startDegrees, arcDegrees, arc.FillColor());
  if (Painted(arc.Border())) output_.FrameArc(*box, startDegrees, arcDegrees, PenOf(arc, t));
}

void ShapeRenderer::DrawCurve(const CurveShape& curve) {
  // A curve has no inside here: only its border is drawn.
  if (!Painted(curve.Border())) return;
  const QTransform t = ShapeTransform(curve);
  const Pen pen = PenOf(curve, t);
  if (curve.Order() == 0) {
    EmitLine(PenLine{PenPoint(t.map(QPointF(curve.X(), curve.Y())), pen),
                     PenPoint(t.map(QPointF(curve.X2(), curve.Y2())), pen), pen});
    return;
  }
  // The curve is cut up in its own coordinates and each point is then mapped. The path stays open
  // unless the curve ends on the pixel where it began.
  std::vector<QPointF> points{QPointF(curve.X(), curve.Y())};
  AppendCurvePoints(curve, points);
  std::vector<PixelPoint> path;
  path.reserve(points.size());
  for (const QPointF& p : points) path.push_back(PenPoint(t.map(p), pen));
  output_.FramePolygon(path, pen);
}

void ShapeRenderer::DrawFigure(const FigureShape& figure) {
  const QTransform t = ShapeTransform(figure);
  std::vector<QPointF> outline;
  for (int i = 0; i < figure.Count(); ++i) {
    const CurveShape& curve = *figure.Item(i);
    // Each curve adds its start as well as its later points, so a gap between two curves is
    // bridged by a straight edge. Three joined straight curves give six points, with shared
    // corners doubled.
    outline.emplace_back(curve.X(), curve.Y());
    AppendCurvePoints(curve, outline);
  }
  for (QPointF& p : outline) p = t.map(p);
  PolygonOf(figure, outline, t);
}

const ShapeRenderer::FontEntry& ShapeRenderer::FontFor(const std::string& name, int pixelSize, bool bold, bool italic,
                                                       bool underline) {
  // The three styles share one int as bits: bold with underline is 1 + 4 = 5.
  const auto key = std::make_tuple(name, pixelSize, (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0));
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    QFont font = MakeFont(name, pixelSize, bold, italic, underline);
    found = fonts_.emplace(key, FontEntry{font, QFontMetricsF(font)}).first;
  }
  // std::map keeps its entries in place when others are added, so the reference stays valid as
  // long as the renderer.
  return found->second;
}

void ShapeRenderer::DrawString(const StringShape& text) {
  // Text is painted with the fill colour, so without a fill it is not drawn.
  if (text.Text().empty() || !Painted(text.Fill())) return;
  const QTransform t = ShapeTransform(text);
  const double s = UniformScale(t);
  // Measured and drawn at the whole part of the size, as Graphics measures it.
  const double points = std::trunc(text.TextSize());
  // The fraction is dropped before scaling: 12.9 at scale 1.5 becomes 12 * 1.5 = 18, not 19.
  const int pixelSize = s == 1.0 ? int(points) : Snap(points * s);
  const FontEntry& entry = FontFor(text.TextFont(), pixelSize, text.Bold(), text.Italic(), text.Underline());
  const QString utf16 = QString::fromStdString(text.Text());
  TextRun run;
  run.utf8 = text.Text();
  run.font = entry.font;
  // The font already has the scaled size, so the width needs no further factor.
  run.width = entry.metrics.horizontalAdvance(utf16);
  run.color = text.FillColor();
  const QPointF anchor = t.map(QPointF(text.X(), text.Y()));
  run.anchorX = anchor.x();
  run.anchorY = anchor.y();
  // The total angle, including any turn from the outer transform.
  run.rotation = std::atan2(t.m12(), t.m11());
  // The text is centred on its anchor: at x = 50 with a width of 21 it starts at Snap(39.5) = 40.
  // Position and baseline are those of unturned text; the output applies the rotation.
  run.left = Snap(anchor.x() - run.width / 2);
  run.baseline = Snap(anchor.y());
  output_.Text(run);
}

void ShapeRenderer::DrawLineRun(const LineRun& run) {
  if (!Painted(run.Border()) || run.Count() == 0) return;
  const QTransform t = ShapeTransform(run);
  const Pen pen = PenOf(run, t);
  // Each point is computed as a CurveShape's would be (the anchor added,
  // then the transform applied), so a run draws exactly what the same lines
  // drawn as separate curves would.
  const double ax = run.X();
  const double ay = run.Y();
  if (t.type() <= QTransform::TxTranslate) {
    // The common case, a run moved but not turned or sized: no matrix per point.
    const double dx = t.dx();
    const double dy = t.dy();
    const double hw = pen.width / 2.0;
    const double hh = pen.height / 2.0;
    // The sums keep the order of t.map followed by PenPoint; grouping them otherwise could tip a
    // value near a half to another pixel.
    for (const LineRun::Line& l : run.Lines())
      EmitLine(PenLine{{Snap((l.x1 + ax) + dx - hw), Snap((l.y1 + ay) + dy - hh)},
                       {Snap((l.x2 + ax) + dx - hw), Snap((l.y2 + ay) + dy - hh)},
                       pen});
    return;
  }
  for (const LineRun::Line& l : run.Lines())
    EmitLine(PenLine{PenPoint(t.map(QPointF(l.x1 + ax, l.y1 + ay)), pen),
                     PenPoint(t.map(QPointF(l.x2 + ax, l.y2 + ay)), pen), pen});
}

}  // namespace rb
