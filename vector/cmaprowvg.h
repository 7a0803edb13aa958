// CMapRowVG: one row of a restriction map drawn as vector shapes: a ruler
// (a base line with scale ticks), marker lines, and the cut marks of one
// data row with, when the source asks for them, fragment-size labels
// between the cuts and info labels above them.
//
// Base positions DrawStart to DrawEnd spread over the stripe's Width
// columns in real arithmetic: position p lies at column
// (p - DrawStart) x Width / (DrawEnd - DrawStart). Positions outside that
// range are skipped. Vertical sizes are given in pixels and turned into rows
// by the row height: the row is one row high and one column is one pixel
// (Xgrid 1.0), as the image builders lay it out. ZoomRatio scales line
// widths, tick and mark lengths and the label font.
//
// Each drawing call appends shapes and removes none; the pen and font
// state stay as the last call left them.
#pragma once

#include <vector>

#include "vector/cvectorgraphics.h"

class IMapRowDraw;

class CMapRowVG : public CVectorGraphics {
 public:
  double ZoomRatio() const { return zoomRatio_; }
  void SetZoomRatio(double ratio) { zoomRatio_ = ratio; }
  // The print style; every image draws the screen style (False).
  bool Printing() const { return printing_; }
  void SetPrinting(bool on) { printing_ = on; }
  int DrawStart() const { return start_; }
  void SetDrawStart(int position) { start_ = position; }
  int DrawEnd() const { return end_; }
  void SetDrawEnd(int position) { end_ = position; }

  // The base line across the row and a tick every `step` bases from
  // DrawStart, each tick's length and width by the multiple of the step it
  // stands on. A step below 1 is taken as 1.
  void DrawRuler(double step);
  // A full-height line at each marker position inside the range.
  void DrawMarker(const std::vector<int>& positions);
  // The cut marks of `row` of `data` (methylation-blocked ones in the
  // methylation colour) and, when the source asks for them, size labels
  // centred under each fragment that has room for its label, and the first
  // character of each info label above its cut.
  void DrawResult(IMapRowDraw& data, int row);

 private:
  // False when the range cannot be spread over the row (DrawEnd not beyond
  // DrawStart): nothing is drawn then.
  bool IsDrawable() const { return end_ > start_; }
  double Column(double position) const;
  bool InRange(int position) const { return start_ <= position && position <= end_; }

  double zoomRatio_ = 1.0;
  bool printing_ = false;
  int start_ = 1;
  int end_ = 1;
};
