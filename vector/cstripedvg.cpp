/*
 * Stacks stripes and keeps one set of grid, font and width values for them. Append either hands
 * these values to a stripe or, while the stack has no grid, adopts the stripe's. Later grid and
 * width changes are passed to the stripes one by one, yielding to the scheduler in between, so no
 * stripe may be added or removed until such a loop ends. Row positions are not stored; Height and
 * GetSelection add up the stripes' heights when called.
 */
#include "vector/cstripedvg.h"

#include <cmath>

#include "framework/exceptions.h"
#include "framework/group2d.h"
#include "framework/scheduler.h"
#include "vector/cvectorgraphics.h"
#include "vector/mobject2d.h"

CStripedVG::CStripedVG() = default;

CStripedVG::~CStripedVG() = default;

int CStripedVG::Count() const { return StripeCount(); }

CVectorGraphics& CStripedVG::NthVG(int i) const {
  if (i < 0 || i >= StripeCount()) throw rb::OutOfBoundsException("CStripedVG stripe index out of range");
  return *stripes_[size_t(i)];
}

void CStripedVG::Append(std::shared_ptr<CVectorGraphics> stripe) {
  if (stripe == nullptr) throw rb::NilObjectException("CStripedVG: no stripe to append");
  if (HasGrid()) {
    stripe->SetUseOldRenderer(useOldRenderer_);
    stripe->SetXYgrid(xgrid_, ygrid_);
    stripe->SetTextFont(textFont_);
    stripe->SetTextSize(textSize_);
    stripe->SetBold(bold_);
    stripe->SetItalic(italic_);
    stripe->SetUnderline(underline_);
    stripe->SetAlignment(alignment_);
  } else {
    useOldRenderer_ = stripe->UseOldRenderer();
    textFont_ = stripe->TextFont();
    textSize_ = stripe->TextSize();
    bold_ = stripe->Bold();
    italic_ = stripe->Italic();
    underline_ = stripe->Underline();
    xgrid_ = stripe->Xgrid();
    ygrid_ = stripe->Ygrid();
    alignment_ = stripe->Alignment();
  }
  // The width goes from stack to stripe in both cases; it is never adopted.
  stripe->SetWidth(width_);
  stripes_.push_back(std::move(stripe));
}

void CStripedVG::SetXYgrid(double x, double y) {
  if ((x == xgrid_ && y == ygrid_) || !IsGrid(x, y)) return;
  for (const auto& stripe : stripes_) {
    stripe->SetXYgrid(x, y);
    rb::YieldToScheduler();
  }
  // Stored after the loop, so during a yield Xgrid and Ygrid still give the old grid.
  xgrid_ = x;
  ygrid_ = y;
}

void CStripedVG::SetXgrid(double value) {
  if (value != xgrid_) SetXYgrid(value, ygrid_);
}

void CStripedVG::SetYgrid(double value) {
  if (value != ygrid_) SetXYgrid(xgrid_, value);
}

void CStripedVG::SetWidth(int columns) {
  if (columns == width_) return;
  for (const auto& stripe : stripes_) {
    stripe->SetWidth(columns);
    rb::YieldToScheduler();
  }
  width_ = columns;
}

// Walks the whole stack at each call, because a stripe's height can be changed through NthVG at
// any time.
int CStripedVG::Height() const {
  int rows = 0;
  for (const auto& stripe : stripes_) {
    rows += stripe->Height();
    rb::YieldToScheduler();
  }
  return rows;
}

// Rounds up so that a partly covered pixel counts: 3 columns of 6.5 pixels need 20.
int CStripedVG::WidthPixels() const { return int(std::ceil(xgrid_ * width_)); }

int CStripedVG::HeightPixels() const { return int(std::ceil(ygrid_ * Height())); }

std::shared_ptr<rb::Group2D> CStripedVG::GetSelection(int col, int row, int, int nrows) const {
  auto result = std::make_shared<rb::Group2D>();
  int top = 0;
  size_t i = 0;
  // The first stripe: the one holding `row`.
  for (; i < stripes_.size(); ++i) {
    rb::YieldToScheduler();
    if (row < top + stripes_[i]->Height()) break;
    top += stripes_[i]->Height();
  }
  // With stripes of 10, 5 and 20 rows, row 12 and nrows 10, the search stops at the second stripe
  // with top 10. Its copy moves up 2 rows; the third, at top 15, lies 3 rows down, and top 35 ends
  // the loop.
  for (bool first = true; i < stripes_.size() && (first || top < row + nrows); ++i, first = false) {
    const CVectorGraphics& stripe = *stripes_[i];
    std::shared_ptr<rb::Group2D> copy = MObject2D::Clone(static_cast<const rb::Group2D*>(&stripe));
    copy->SetY(copy->Y() + (top - row) * ygrid_);
    copy->SetX(copy->X() - col * xgrid_);
    result->Append(std::move(copy));
    top += stripe.Height();
    rb::YieldToScheduler();
  }
  return result;
}

void CStripedVG::SetXYgridWithFont(const std::string& font, double size, bool bold, bool italic, bool underline) {
  for (const auto& stripe : stripes_) {
    stripe->SetScaleWithFont(font, size, bold, italic, underline);
    rb::YieldToScheduler();
  }
  if (!stripes_.empty()) {
    xgrid_ = stripes_[0]->Xgrid();
    ygrid_ = stripes_[0]->Ygrid();
  } else {
    // An empty stack measures with a temporary stripe, which needs the renderer flag first because
    // text widths depend on it.
    CVectorGraphics scratch;
    scratch.SetUseOldRenderer(useOldRenderer_);
    scratch.SetScaleWithFont(font, size, bold, italic, underline);
    xgrid_ = scratch.Xgrid();
    ygrid_ = scratch.Ygrid();
  }
  textFont_ = font;
  textSize_ = size;
  bold_ = bold;
  italic_ = italic;
  underline_ = underline;
}

// As the grid stays, the next stripe appended takes the stack's settings instead of supplying
// them.
void CStripedVG::Clear() { stripes_.clear(); }
