// GListDrawInterface: the protocol of a row drawer, the object that paints
// the rows of a graphic list (and of a one-row map pane).
//
// One painting or printing pass is PaintBegin once, PaintRow for each row
// shown in ascending order with the same tool (its offset moved to the
// row's top-left corner, its size that of one row), then PaintEnd once.
// GetRowCount is asked outside passes.
#pragma once

class CDrawTool;

class GListDrawInterface {
 public:
  virtual ~GListDrawInterface() = default;
  // Paints row `row` over the tool's area: x from 0 to GetWidth, y from 0
  // to GetHeight, in the tool's draw coordinates.
  virtual void PaintRow(CDrawTool& tool, int row) = 0;
  virtual int GetRowCount() = 0;
  // `printing` is true only for a pass that prints.
  virtual void PaintBegin(CDrawTool& tool, bool printing) = 0;
  virtual void PaintEnd(CDrawTool& tool) = 0;
};
