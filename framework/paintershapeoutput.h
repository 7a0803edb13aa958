// PainterShapeOutput: draws placed shapes into pixels with a QPainter, the
// way the PICT writer describes them to a QuickDraw-style reader: solid,
// aliased, pens hanging below and right of their path; only text glyphs are
// anti-aliased.
#pragma once

#include "framework/shapeoutput.h"

class QPainter;

namespace rb {

class PainterShapeOutput : public ShapeOutput {
 public:
  // Draws through `painter`, whose own transform should be the identity.
  explicit PainterShapeOutput(QPainter& painter);
  ~PainterShapeOutput() override;

  void Line(const PenLine& line) override;
  void FillRect(const PixelRect& box, Color color) override;
  void FrameRect(const PixelRect& box, const Pen& pen) override;
  void FillOval(const PixelRect& box, Color color) override;
  void FrameOval(const PixelRect& box, const Pen& pen) override;
  void FillRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight, Color color) override;
  void FrameRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight, const Pen& pen) override;
  void FillArc(const PixelRect& box, int startDegrees, int arcDegrees, Color color) override;
  void FrameArc(const PixelRect& box, int startDegrees, int arcDegrees, const Pen& pen) override;
  void FillPolygon(const std::vector<PixelPoint>& points, Color color) override;
  void FramePolygon(const std::vector<PixelPoint>& points, const Pen& pen) override;
  void Text(const TextRun& text) override;

 private:
  QPainter& painter_;
};

}  // namespace rb
