// CLineRun: the straight lines a stripe draws one after another with one
// pen, kept together in one compact array (rb::LineRun) instead of one
// CCurveShape each.
//
// Each line is placed exactly as a CCurveShape drawn with the same grid and
// shift would be (CCurveShape::PixelX, PixelY) and follows a new grid
// exactly as such a curve does (CCurveShape::RescaleLine), so a run draws
// the same pixels and the same PICT bytes as the curves it stands for.
#pragma once

#include "framework/linerun.h"
#include "vector/igridshape.h"

class CLineRun : public rb::LineRun, public IGridShape {
 public:
  // A run of lines drawn on the grid (xGrid, yGrid) with the pixel shift
  // (xShift, yShift).
  CLineRun(double xGrid, double yGrid, int xShift, int yShift);

  void SetXgrid(double value) override;
  double Xgrid() const override { return xgrid_; }
  void SetYgrid(double value) override;
  double Ygrid() const override { return ygrid_; }
  void SetXYgrid(double x, double y) override;

  int XShift() const { return xShift_; }
  int YShift() const { return yShift_; }

  // Appends the line (x1, y1)-(x2, y2) given in grid units.
  void AppendLine(double x1, double y1, double x2, double y2);
  // Line i in grid units, read back as CCurveShape reads its points.
  rb::LineRun::Line GridLine(int i) const;

 private:
  double xgrid_;
  double ygrid_;
  int xShift_;
  int yShift_;
};
