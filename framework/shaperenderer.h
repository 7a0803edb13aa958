// ShapeRenderer: walks a tree of 2-D objects and hands each shape, placed
// on whole pixels by the rules of shapeoutput.h, to a ShapeOutput (the
// bitmap painter or the PICT writer).
//
// Each shape is drawn with its Rotation and Scale about its own anchor,
// inside the transform of the groups above it and of the renderer. Shapes
// that stay axis-aligned are drawn as rectangles, ovals and the like; a
// turned rectangle, oval or arc becomes a polygon.
//
// A line that lands on exactly the pixels, pen and colour of the line drawn
// just before it is skipped: it would paint nothing new. Neighbouring cuts of
// a genome-sized map mostly fall on the same pixel column, so this keeps
// pictures and PICT files small without changing a pixel.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QTransform>

#include "framework/shapeoutput.h"

namespace rb {

class Object2D;
class Group2D;
class RectShape;
class RoundRectShape;
class OvalShape;
class ArcShape;
class CurveShape;
class FigureShape;
class StringShape;
class LineRun;

class ShapeRenderer {
 public:
  // `transform` maps the objects' pixels to the output's pixels.
  explicit ShapeRenderer(ShapeOutput& output, const QTransform& transform = QTransform());
  ~ShapeRenderer();
  ShapeRenderer(const ShapeRenderer&) = delete;
  ShapeRenderer& operator=(const ShapeRenderer&) = delete;

  void Render(const Object2D& object);

  // Called by each kind's RenderTo.
  void DrawObject(const Object2D& object);
  void DrawGroup(const Group2D& group);
  void DrawRect(const RectShape& rect);
  void DrawRoundRect(const RoundRectShape& rect);
  void DrawOval(const OvalShape& oval);
  void DrawArc(const ArcShape& arc);
  void DrawCurve(const CurveShape& curve);
  void DrawFigure(const FigureShape& figure);
  void DrawString(const StringShape& text);
  void DrawLineRun(const LineRun& run);

 private:
  struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
  };

  QTransform ShapeTransform(const Object2D& shape) const;
  static bool IsAxisAligned(const QTransform& t);
  Pen PenOf(const Object2D& shape, const QTransform& t) const;
  // The box of a rectangle-like shape, or nothing when it is turned.
  std::optional<PixelRect> BoxOf(const RectShape& shape, const QTransform& t) const;
  // The outline of a rectangle-like shape as device points, for turned shapes.
  std::vector<QPointF> OutlineOf(const RectShape& shape, const QTransform& t, bool oval, double start,
                                 double span) const;
  void PolygonOf(const Object2D& shape, const std::vector<QPointF>& outline, const QTransform& t);
  void EmitLine(const PenLine& line);
  const FontEntry& FontFor(const std::string& name, int pixelSize, bool bold, bool italic, bool underline);

  ShapeOutput& output_;
  std::vector<QTransform> transforms_;
  std::optional<PenLine> lastLine_;
  std::map<std::tuple<std::string, int, int>, FontEntry> fonts_;
};

}  // namespace rb
