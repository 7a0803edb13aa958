/*
 * Keeps a rectangle's geometry in the framework's pixels and converts on access, multiplying or
 * dividing by the grid sizes. A new grid must therefore rewrite the stored pixels. Fill and Frame
 * set the look, then leave the geometry to Place.
 */
#include "vector/crectshape.h"

CRectShape::CRectShape() = default;

void CRectShape::SetXgrid(double value) {
  if (value != xgrid_) SetXYgrid(value, ygrid_);
}

void CRectShape::SetYgrid(double value) {
  if (value != ygrid_) SetXYgrid(xgrid_, value);
}

void CRectShape::SetXYgrid(double x, double y) {
  if ((x == xgrid_ && y == ygrid_) || !IsGrid(x, y)) return;
  const double rotation = Rotation();
  const double rx = x / xgrid_;
  const double ry = y / ygrid_;
  xgrid_ = x;
  ygrid_ = y;
  rb::RectShape& px = SuperObject();
  // X holds the scaled left edge until the new width is in, then becomes the centre again: centre
  // 5 and width 4, with the grid going from 1 to 10, give left 3, then 30, width 40 and centre 50.
  px.SetX((px.X() - px.Width() / 2) * rx);
  px.SetY((px.Y() - px.Height() / 2) * ry);
  px.SetWidth(px.Width() * rx);
  px.SetHeight(px.Height() * ry);
  px.SetX(px.X() + px.Width() / 2);
  px.SetY(px.Y() + px.Height() / 2);
  SetRotation(rotation);
}

double CRectShape::X() const { return SuperObject().X() / xgrid_; }

void CRectShape::SetX(double v) { SuperObject().SetX(v * xgrid_); }

double CRectShape::Y() const { return SuperObject().Y() / ygrid_; }

void CRectShape::SetY(double v) { SuperObject().SetY(v * ygrid_); }

double CRectShape::Width() const { return SuperObject().Width() / xgrid_; }

void CRectShape::SetWidth(double v) { SuperObject().SetWidth(v * xgrid_); }

double CRectShape::Height() const { return SuperObject().Height() / ygrid_; }

void CRectShape::SetHeight(double v) { SuperObject().SetHeight(v * ygrid_); }

// Turns the top-left corner into the centre the setters expect: x 2 and w 4 give centre column 4.
void CRectShape::Place(double x, double y, double w, double h) {
  SetX(x + w / 2);
  SetY(y + h / 2);
  SetWidth(w);
  SetHeight(h);
}

void CRectShape::Fill(double x, double y, double w, double h, rb::Color color) {
  SetBorder(0);
  SetFill(100);
  SetFillColor(color);
  Place(x, y, w, h);
}

void CRectShape::Frame(double x, double y, double w, double h, double lineWidth, rb::Color color) {
  SetFill(0);
  SetBorder(100);
  SetBorderWidth(lineWidth);
  SetBorderColor(color);
  Place(x, y, w, h);
}
