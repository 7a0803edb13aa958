// CListDrawTool: a drawing tool whose draw coordinates are pixels; the
// fraction of a coordinate is dropped (toward zero). The tool of list rows
// and of map panes, on screen and in print.
#pragma once

#include "framework/rbstring.h"
#include "views/cdrawtool.h"

class CListDrawTool : public CDrawTool {
 public:
  CListDrawTool() = default;
  explicit CListDrawTool(rb::Graphics* g) : CDrawTool(g) {}

 protected:
  int DrawToScreenX(double x) override { return Truncate(x); }
  int DrawToScreenY(double y) override { return Truncate(y); }
  double ScreenToDrawXLocal(int px) override { return px; }
  double ScreenToDrawYLocal(int py) override { return py; }

 private:
  // Inline for the common case: map rows place every cut through here.
  static int Truncate(double v) { return (v > -2147483648.0 && v < 2147483648.0) ? int(v) : rb::ToInteger(v); }
};
