/*
 * Turns shapes given in whole pixels into fills on a borrowed QPainter, which must outlive this
 * object. Frames and lines are filled areas rather than strokes of Qt's pen, so a pen's width and
 * height may differ. A frame's ink stays inside its box, while a line's pen hangs right of and
 * below its points. Painter settings persist between calls, so each method sets the pen, brush or
 * font it uses.
 */
#include "framework/paintershapeoutput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace rb {

namespace {

QRectF Box(const PixelRect& box) { return QRectF(box.left, box.top, box.Width(), box.Height()); }

// The box shrunk by the pen on every side, or an empty one.
QRectF Inner(const PixelRect& box, const Pen& pen) {
  // A 10 by 10 box with a 3 by 3 pen leaves 4 by 4; a pen 5 wide leaves no width, hence the empty
  // result.
  const QRectF outer = Box(box);
  const QRectF inner = outer.adjusted(pen.width, pen.height, -pen.width, -pen.height);
  return inner.width() > 0 && inner.height() > 0 ? inner : QRectF();
}

// Where the pen stands at step i of `steps` from a to b along one axis: the
// nearest whole pixel, halves rounded up, as a QuickDraw line steps.
int Along(int a, int b, int i, int steps) {
  // Adding `steps` before dividing by twice `steps` rounds to nearest; the negative branch makes
  // the division a floor. With 2 steps, step 1 towards +1 gives 4 / 4 = 1, and towards -1 gives 0
  // / 4 = 0. `steps` must not be 0.
  const int64_t twice = 2 * int64_t(b - a) * i + steps;
  const int64_t den = 2 * int64_t(steps);
  return a + int(twice >= 0 ? twice / den : -((-twice + den - 1) / den));
}

}  // namespace

PainterShapeOutput::PainterShapeOutput(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

PainterShapeOutput::~PainterShapeOutput() = default;

void PainterShapeOutput::Line(const PenLine& line) {
  const QColor color = line.pen.color.ToQColor();
  // Both ends get a full pen: (2, 5) to (6, 5) with a 1 by 1 pen fills 5 by 1 pixels. A line of no
  // length is one stamp and ends here, which keeps `steps` above 0 below.
  if (line.from.x == line.to.x || line.from.y == line.to.y) {
    painter_.fillRect(std::min(line.from.x, line.to.x), std::min(line.from.y, line.to.y),
                      std::abs(line.to.x - line.from.x) + line.pen.width,
                      std::abs(line.to.y - line.from.y) + line.pen.height, color);
    return;
  }
  // A slanted line: the pen is stamped at each pixel step of the longer axis.
  const int steps = std::max(std::abs(line.to.x - line.from.x), std::abs(line.to.y - line.from.y));
  for (int i = 0; i <= steps; ++i)
    painter_.fillRect(Along(line.from.x, line.to.x, i, steps), Along(line.from.y, line.to.y, i, steps), line.pen.width,
                      line.pen.height, color);
}

void PainterShapeOutput::FillRect(const PixelRect& box, Color color) {
  painter_.fillRect(box.left, box.top, box.Width(), box.Height(), color.ToQColor());
}

void PainterShapeOutput::FrameRect(const PixelRect& box, const Pen& pen) {
  const QColor color = pen.color.ToQColor();
  // Limits the pen to half the box, rounded up, so that opposite strips can meet but not spill
  // out: a box 5 wide takes at most 3.
  const int pw = std::min(pen.width, (box.Width() + 1) / 2);
  const int ph = std::min(pen.height, (box.Height() + 1) / 2);
  painter_.fillRect(box.left, box.top, box.Width(), ph, color);
  painter_.fillRect(box.left, box.bottom - ph, box.Width(), ph, color);
  painter_.fillRect(box.left, box.top, pw, box.Height(), color);
  painter_.fillRect(box.right - pw, box.top, pw, box.Height(), color);
}

void PainterShapeOutput::FillOval(const PixelRect& box, Color color) {
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(color.ToQColor());
  painter_.drawEllipse(Box(box));
}

void PainterShapeOutput::FrameOval(const PixelRect& box, const Pen& pen) {
  QPainterPath ring;
  ring.setFillRule(Qt::OddEvenFill);
  ring.addEllipse(Box(box));
  const QRectF inner = Inner(box, pen);
  // Without an inner oval the odd-even fill has no hole, so a pen too thick for the box fills it
  // whole.
  if (!inner.isEmpty()) ring.addEllipse(inner);
  painter_.fillPath(ring, pen.color.ToQColor());
}

void PainterShapeOutput::FillRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight, Color color) {
  QPainterPath path;
  // The oval sizes are whole corner diameters and Qt takes radii: 16 becomes 8.
  path.addRoundedRect(Box(box), ovalWidth / 2.0, ovalHeight / 2.0);
  painter_.fillPath(path, color.ToQColor());
}

void PainterShapeOutput::FrameRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight, const Pen& pen) {
  QPainterPath ring;
  ring.setFillRule(Qt::OddEvenFill);
  ring.addRoundedRect(Box(box), ovalWidth / 2.0, ovalHeight / 2.0);
  const QRectF inner = Inner(box, pen);
  // The inner corners lose the pen's size to keep the ring even: radius 8 with a pen of 3 gives 5,
  // and 0 means square corners.
  if (!inner.isEmpty())
    ring.addRoundedRect(inner, std::max(0.0, ovalWidth / 2.0 - pen.width),
                        std::max(0.0, ovalHeight / 2.0 - pen.height));
  painter_.fillPath(ring, pen.color.ToQColor());
}

void PainterShapeOutput::FillArc(const PixelRect& box, int startDegrees, int arcDegrees, Color color) {
  // Qt counts angles from 3 o'clock, anticlockwise.
  QPainterPath pie;
  const QRectF r = Box(box);
  pie.moveTo(r.center());
  // Here 0 degrees is 12 o'clock and positive arcs run clockwise, so start 90 becomes Qt's 0 and
  // the sweep changes sign.
  pie.arcTo(r, 90.0 - startDegrees, -arcDegrees);
  pie.closeSubpath();
  painter_.fillPath(pie, color.ToQColor());
}

void PainterShapeOutput::FrameArc(const PixelRect& box, int startDegrees, int arcDegrees, const Pen& pen) {
  const QRectF outer = Box(box);
  const QRectF inner = Inner(box, pen);
  QPainterPath band;
  band.arcMoveTo(outer, 90.0 - startDegrees);
  band.arcTo(outer, 90.0 - startDegrees, -arcDegrees);
  // The band runs out along the outer arc and back along the inner one: start 0, arc 90 goes from
  // Qt's 90 to 0, then from 0 back to 90. With no inner oval it becomes a wedge to the centre.
  if (inner.isEmpty())
    band.lineTo(outer.center());
  else
    band.arcTo(inner, 90.0 - startDegrees - arcDegrees, arcDegrees);
  band.closeSubpath();
  painter_.fillPath(band, pen.color.ToQColor());
}

void PainterShapeOutput::FillPolygon(const std::vector<PixelPoint>& points, Color color) {
  QPolygon polygon;
  polygon.reserve(qsizetype(points.size()));
  for (const PixelPoint& p : points) polygon.append(QPoint(p.x, p.y));
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(color.ToQColor());
  painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

void PainterShapeOutput::FramePolygon(const std::vector<PixelPoint>& points, const Pen& pen) {
  // A single point gets one pen stamp. The last point is not joined to the first, so a closed
  // outline needs its first point repeated at the end.
  if (points.size() == 1) Line(PenLine{points[0], points[0], pen});
  for (size_t i = 1; i < points.size(); ++i) Line(PenLine{points[i - 1], points[i], pen});
}

void PainterShapeOutput::Text(const TextRun& text) {
  painter_.setFont(text.font);
  painter_.setPen(text.color.ToQColor());
  const QString utf16 = QString::fromStdString(text.utf8);
  if (text.rotation == 0.0) {
    painter_.drawText(QPoint(text.left, text.baseline), utf16);
    return;
  }
  painter_.save();
  // Moving the origin to the anchor first makes the turn happen about it, so the text position
  // becomes an offset from the anchor.
  painter_.translate(text.anchorX, text.anchorY);
  painter_.rotate(text.rotation * 180.0 / std::numbers::pi);
  painter_.drawText(QPointF(text.left - text.anchorX, text.baseline - text.anchorY), utf16);
  painter_.restore();
}

}  // namespace rb
