/*
 * Keeps an inner text aligned on the pixel position of its group. The setters for text, font,
 * style and alignment return early when nothing changes; otherwise they store the value and call
 * SetTextPosition, the one place that measures and aligns. SetX and SetY only move the group. The
 * renderer flag is read while measuring, so it has to be set before the text is placed.
 */
#include "vector/cstringshape.h"

#include "framework/rbstring.h"
#include "vector/mfont.h"

CStringShape::CStringShape() : str_(std::make_shared<rb::StringShape>()) { Append(str_); }

void CStringShape::SetText(const std::string& text) {
  if (text == str_->Text()) return;
  str_->SetText(text);
  SetTextPosition();
}

// Compares with the stored name, which is what MFont::TextFont returned and not necessarily the
// name last asked for.
void CStringShape::SetTextFont(const std::string& name) {
  if (rb::EqualsText(name, str_->TextFont())) return;
  str_->SetTextFont(MFont::TextFont(name));
  SetTextPosition();
}

void CStringShape::SetTextSize(double size) {
  if (size == str_->TextSize()) return;
  str_->SetTextSize(size);
  SetTextPosition();
}

void CStringShape::SetBold(bool on) {
  if (on == str_->Bold()) return;
  str_->SetBold(on);
  SetTextPosition();
}

void CStringShape::SetItalic(bool on) {
  if (on == str_->Italic()) return;
  str_->SetItalic(on);
  SetTextPosition();
}

void CStringShape::SetUnderline(bool on) {
  if (on == str_->Underline()) return;
  str_->SetUnderline(on);
  SetTextPosition();
}

void CStringShape::SetXgrid(double value) {
  if (value != xgrid_) SetXYgrid(value, ygrid_);
}

void CStringShape::SetYgrid(double value) {
  if (value != ygrid_) SetXYgrid(xgrid_, value);
}

void CStringShape::SetXYgrid(double x, double y) {
  if ((x == xgrid_ && y == ygrid_) || !IsGrid(x, y)) return;
  rb::Group2D& px = SuperObject();
  const double rotation = px.Rotation();
  px.SetRotation(0);
  // Scaled before the new grid is stored, as the ratio needs the old one: pixel 30 at grid 10
  // becomes 60 at grid 20, still column 3.
  px.SetX(px.X() * x / xgrid_);
  px.SetY(px.Y() * y / ygrid_);
  xgrid_ = x;
  ygrid_ = y;
  SetTextPosition();
  px.SetRotation(rotation);
}

double CStringShape::X() const { return SuperObject().X() / xgrid_; }

void CStringShape::SetX(double v) { SuperObject().SetX(v * xgrid_); }

double CStringShape::Y() const { return SuperObject().Y() / ygrid_; }

void CStringShape::SetY(double v) { SuperObject().SetY(v * ygrid_); }

void CStringShape::SetAlignment(int code) {
  if (code == alignment_) return;
  alignment_ = code;
  SetTextPosition();
}

// Aligns with the group unturned, since the offsets are meant along the unrotated axes, and turns
// it back at the end. The inner text's x is its centre: with the anchor at 100 and a width of 40,
// left gives 120 and right 80.
void CStringShape::SetTextPosition() {
  rb::Group2D& px = SuperObject();
  const double rotation = px.Rotation();
  px.SetRotation(0);
  const double gx = px.X();
  const double gy = px.Y();
  switch (alignment_ & 3) {
    case ShapeAlignLeft:
      str_->SetX(gx + MFont::StringWidth(*str_, useOldRenderer_) / 2.0);
      break;
    case ShapeAlignCenter:
      str_->SetX(gx);
      break;
    case ShapeAlignRight:
      str_->SetX(gx - MFont::StringWidth(*str_, useOldRenderer_) / 2.0);
      break;
    default:
      break;
  }
  // The inner text's y is its baseline. With ascent 12 and height 15, top puts it 12 pixels below
  // the anchor, middle 6 below and bottom 3 above.
  switch (alignment_ & 12) {
    case ShapeAlignTop:
      str_->SetY(gy + MFont::TextAscent(*str_, useOldRenderer_));
      break;
    case ShapeAlignMiddle:
      str_->SetY(gy + MFont::TextAscent(*str_, useOldRenderer_) / 2.0);
      break;
    case ShapeAlignBottom:
      str_->SetY(gy + MFont::TextAscent(*str_, useOldRenderer_) - MFont::TextHeight(*str_, useOldRenderer_));
      break;
    default:
      str_->SetY(gy);
      break;
  }
  px.SetRotation(rotation);
}

// Stores all five values before a single placement; the separate setters would measure after each
// change.
void CStringShape::SetFont(const std::string& font, double size, bool bold, bool italic, bool underline) {
  if (rb::EqualsText(font, str_->TextFont()) && size == str_->TextSize() && bold == str_->Bold() &&
      italic == str_->Italic() && underline == str_->Underline())
    return;
  str_->SetTextFont(MFont::TextFont(font));
  str_->SetTextSize(size);
  str_->SetBold(bold);
  str_->SetItalic(italic);
  str_->SetUnderline(underline);
  SetTextPosition();
}

void CStringShape::SetText(const std::string& text, int alignment) {
  // Code 0 is a real one (left, baseline), so only a negative value can mean "keep".
  const bool newCode = alignment >= 0 && alignment != alignment_;
  if (text == str_->Text() && !newCode) return;
  str_->SetText(text);
  if (alignment >= 0) alignment_ = alignment;
  SetTextPosition();
}

int CStringShape::TextHeight(rb::Graphics* g) const { return MFont::TextHeight(*str_, useOldRenderer_, g); }

int CStringShape::TextAscent(rb::Graphics* g) const { return MFont::TextAscent(*str_, useOldRenderer_, g); }

int CStringShape::StringWidth(rb::Graphics* g) const { return MFont::StringWidth(*str_, useOldRenderer_, g); }
