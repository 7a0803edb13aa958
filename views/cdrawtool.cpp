/*
 * Turns draw coordinates into pixels and passes shapes and text on to a Graphics. Drawing calls
 * map their points through MapX and MapY, which add the offset and call the subclass's conversion,
 * and then use the surface last set. Calls on the surface itself take the mapped pixels as they
 * are, while inversion, highlighting and the G_ text calls are also given left_ and top_. Scale
 * and line width meet in SetScale, whose pen size ApplyPen writes to the surface.
 */
#include "views/cdrawtool.h"

#include <cmath>

#include "framework/canvas.h"
#include "framework/dyndraw.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/rbstring.h"
#include "views/g_.h"

CDrawTool::CDrawTool() { ResetFields(nullptr); }

CDrawTool::CDrawTool(rb::Graphics* g) { ResetFields(g); }

void CDrawTool::ResetFields(rb::Graphics* g) {
  graphics_ = g;
  xOffset_ = yOffset_ = 0;
  left_ = top_ = 0;
  width_ = height_ = 0;
  scale_ = 1.0;
  lineWidth_ = 0.5;
  penWidth_ = 1;
}

void CDrawTool::Initialize(rb::Graphics* g) {
  ResetFields(g);
  Event_Initialize();
}

void CDrawTool::SetGraphics(rb::Graphics* g) {
  graphics_ = g;
  left_ = top_ = 0;
  ApplyPen();
}

// A null picture detaches the tool.
void CDrawTool::SetPicture(rb::Picture* p) {
  graphics_ = p ? p->Graphics() : nullptr;
  left_ = top_ = 0;
}

void CDrawTool::SetCanvas(rb::Canvas* c, rb::Graphics* g) {
  // Without a canvas there is no position to read, so g is used with a window offset of 0.
  if (!c) {
    SetCanvasAt(0, 0, g);
    return;
  }
  SetCanvasAt(c->Left(), c->Top(), g ? g : c->Graphics());
}

void CDrawTool::SetCanvasAt(int left, int top, rb::Graphics* g) {
  graphics_ = g;
  left_ = left;
  top_ = top;
  ApplyPen();
}

// Fractions go toward zero, also for the negative offsets of a scrolled view: -2.5 becomes -2.
void CDrawTool::SetOffset(double x, double y) {
  xOffset_ = rb::ToInteger(x);
  yOffset_ = rb::ToInteger(y);
}

void CDrawTool::ApplyPen() {
  if (graphics_) {
    graphics_->SetPenHeight(penWidth_);
    graphics_->SetPenWidth(penWidth_);
  }
}

void CDrawTool::SetScale(double s) {
  scale_ = s;
  // Rounding up keeps a thin line visible: width 0.5 gives a pen of 1 at scale 1.0 and of 2 at
  // scale 3.0 (1.5 rounded up).
  penWidth_ = rb::ToInteger(std::ceil(lineWidth_ * s));
  ApplyPen();
}

void CDrawTool::SetLineWidth(double w) {
  if (w != lineWidth_) {
    lineWidth_ = w;
    // Setting the unchanged scale again recomputes the pen from the new width and applies it.
    SetScale(scale_);
  }
}

// The size is the difference of the mapped corners, so rectangles of equal draw width may differ
// by a pixel when cells are fractional.
CDrawTool::PixelRect CDrawTool::MapRect(double x, double y, double w, double h) {
  // Corners, not sizes: the far corner is summed in draw units first, so
  // neighbouring rectangles share their edges exactly.
  int a = MapX(x);
  int b = MapY(y);
  int c = MapX(x + w);
  int d = MapY(y + h);
  return {a, b, c - a, d - b};
}

void CDrawTool::DrawLine(double x1, double y1, double x2, double y2) {
  int px1 = MapX(x1);
  int py1 = MapY(y1);
  int px2 = MapX(x2);
  int py2 = MapY(y2);
  // One column to the left: a line at draw x k covers the pixel that ends
  // at k, where a cut after position k belongs.
  if (graphics_) {
    graphics_->DrawLine(px1 - 1, py1, px2 - 1, py2);
  }
}

void CDrawTool::DrawRect(double x, double y, double w, double h) {
  PixelRect r = MapRect(x, y, w, h);
  if (graphics_) {
    graphics_->DrawRect(r.x, r.y, r.w, r.h);
  }
}

void CDrawTool::FillRect(double x, double y, double w, double h) {
  PixelRect r = MapRect(x, y, w, h);
  if (graphics_) {
    graphics_->FillRect(r.x, r.y, r.w, r.h);
  }
}

void CDrawTool::ClearRect(double x, double y, double w, double h) {
  PixelRect r = MapRect(x, y, w, h);
  if (graphics_) {
    graphics_->ClearRect(r.x, r.y, r.w, r.h);
  }
}

void CDrawTool::InvertRect(double x, double y, double w, double h) {
  PixelRect r = MapRect(x, y, w, h);
  DynInvertRect(graphics_, left_ + r.x, top_ + r.y, r.w, r.h);
}

void CDrawTool::HiliteRect(double x, double y, double w, double h) {
  PixelRect r = MapRect(x, y, w, h);
  DynHiliteRect(graphics_, left_ + r.x, top_ + r.y, r.w, r.h);
}

// Inverts a bar one pixel wide in the column DrawLine uses for the same x, one left of the mapped
// pixel. The height comes from mapping both ends, so bars stacked in draw units meet without gap
// or overlap.
void CDrawTool::InvertVerticalLine(double x, double y, double h) {
  int px = MapX(x);
  int py = MapY(y);
  int pyEnd = MapY(y + h);
  DynInvertRect(graphics_, left_ + px - 1, top_ + py, 1, pyEnd - py);
}

void CDrawTool::HiliteVerticalLine(double x, double y, double h) {
  int px = MapX(x);
  int py = MapY(y);
  int pyEnd = MapY(y + h);
  DynHiliteRect(graphics_, left_ + px, top_ + py, 1, pyEnd - py);
}

void CDrawTool::DrawString(std::string_view s, double x, double y) {
  int px = MapX(x);
  int py = MapY(y);
  G_DrawString(graphics_, s, px, py, left_, top_);
}

void CDrawTool::DrawStringWithAlignment(std::string_view s, double x, double y, int align) {
  int px = MapX(x);
  int py = MapY(y);
  if (!graphics_) {
    return;
  }
  int baseline = py;
  // Finds the baseline for the wanted alignment. With py 100, ascent 10 and line height 13, top
  // gives 109, middle 105, bottom 97 and baseline 100.
  switch (align) {
    case TextAlignTop:
      baseline = py + graphics_->TextAscent() - 1;
      break;
    case TextAlignMiddle:
      // Real sum, fraction dropped toward zero.
      baseline = rb::ToInteger(py + graphics_->TextAscent() / 2.0);
      break;
    case TextAlignBottom:
      baseline = py + (graphics_->TextAscent() - graphics_->TextHeight());
      break;
    default:
      break;
  }
  G_DrawString(graphics_, s, px, baseline, left_, top_);
}

void CDrawTool::DrawStringOriginal(std::string_view s, double x, double y) {
  int px = MapX(x);
  int py = MapY(y);
  if (graphics_) {
    graphics_->DrawString(s, px, py);
  }
}

// A height is a length, so it is converted without the offset; with no surface, 0 pixels are
// converted.
double CDrawTool::GetTextHeight() { return ScreenToDrawYLocal(graphics_ ? graphics_->TextHeight() : 0); }

double CDrawTool::GetTextAscent() { return ScreenToDrawYLocal(graphics_ ? graphics_->TextAscent() : 0); }

double CDrawTool::GetStringWidth(std::string_view s) { return ScreenToDrawXLocal(G_StringWidth(graphics_, s)); }
