// PictShapeOutput: writes placed shapes as PICT drawing opcodes, clipped to
// the picture's frame.
//
// Readers refuse a file with a rectangle outside the frame's coordinates, so
// nothing reaches the file beyond it: a shape wholly outside is left out; a
// straight line or rectangle partly outside becomes the painted rectangle
// of its visible pixels (the same pixels); other shapes partly outside
// become polygons cut at the frame; a text loses the characters left of the
// frame and is left out when its baseline lies above it.
//
// Texts are written in Mac OS Roman ('?' for characters it lacks), in runs
// of at most 255 characters on one baseline, each placed where our own font
// metrics put it. A turned text is written unturned: the format has no
// turned text that readers agree on.
#pragma once

#include "framework/shapeoutput.h"

namespace rb {

class PictWriter;

class PictShapeOutput : public ShapeOutput {
 public:
  explicit PictShapeOutput(PictWriter& writer);
  ~PictShapeOutput() override;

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
  enum class Place { Inside, Partly, Outside };
  Place Where(const PixelRect& box) const;
  // The painted pixels of a rectangle, cut to the frame.
  void PaintClipped(const PixelRect& box, Color color);
  // A closed outline (device points) filled, or drawn with the pen, cut at the frame.
  void FillOutline(const std::vector<PixelPoint>& outline, Color color);
  void StrokeOutline(const std::vector<PixelPoint>& outline, const Pen& pen);

  PictWriter& writer_;
  PixelRect frame_;
};

}  // namespace rb
