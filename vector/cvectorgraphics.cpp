/*
 * Turns drawing calls into shapes appended to a group, each built with the grid, colours and font
 * in force at the call. The font state lives in the Graphics of the work picture, which also does
 * the measuring, so a call with its own font or size changes that state for a moment and puts it
 * back. Texts drawn that way are recorded in customFontTexts_. SetXYgrid later walks the members
 * and consults this record to decide whether a text is scaled or takes the stripe's font again.
 */
#include "vector/cvectorgraphics.h"

#include <cmath>

#include "framework/dyndraw.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "vector/clinerun.h"
#include "vector/crectshape.h"
#include "vector/cstringshape.h"
#include "vector/mfont.h"

namespace {

// Every digit and letter and a space, twice: 126 characters whose average
// width is the column width of a grid taken from a font.
constexpr const char* kGridSample =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ "
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ";
// Must match the length of kGridSample: 10 digits, 52 letters and a space make 63, twice.
constexpr double kGridSampleLength = 126.0;

}  // namespace

CVectorGraphics::CVectorGraphics() : workPicture_(std::make_unique<rb::Picture>(1, 1, 1)) {
  Work()->SetUseOldRenderer(useOldRenderer_);
}

// Defined here because destroying the work picture needs the complete rb::Picture type, which the
// header only declares.
CVectorGraphics::~CVectorGraphics() = default;

rb::Graphics* CVectorGraphics::Work() const { return workPicture_->Graphics(); }

// Reuses the run only while it is the last member and pen, shift and grid are unchanged. A
// rectangle or text appended in between ends it, so lines drawn afterwards come after that shape
// in the group. The Count test keeps Item from being asked for index -1.
CLineRun* CVectorGraphics::OpenRun() {
  const bool stillLast = run_ != nullptr && Count() > 0 && Item(Count() - 1) == run_;
  if (stillLast && run_->Border() == Border() && run_->BorderColor() == BorderColor() &&
      run_->BorderWidth() == BorderWidth() && run_->XShift() == xShift_ && run_->YShift() == yShift_ &&
      run_->Xgrid() == scaleX_ && run_->Ygrid() == scaleY_)
    return run_.get();
  run_ = std::make_shared<CLineRun>(scaleX_, scaleY_, xShift_, yShift_);
  run_->SetBorder(Border());
  run_->SetBorderColor(BorderColor());
  run_->SetBorderWidth(BorderWidth());
  Append(run_);
  return run_.get();
}

void CVectorGraphics::DrawLine(double x1, double y1, double x2, double y2) { OpenRun()->AppendLine(x1, y1, x2, y2); }

void CVectorGraphics::DrawString(const std::string& text, double x, double y, double rotation, int alignment,
                                 const std::string& font, double size) {
  rb::Graphics* g = Work();
  const bool ownFont = !font.empty();
  const bool ownSize = size >= 0.0;
  // Kept because g is the stripe's own font state, which later texts and measurements read.
  const std::string keptFont = g->TextFont();
  const int keptSize = g->TextSize();
  if (ownFont) g->SetTextFont(MFont::TextFont(font));
  if (ownSize) g->SetTextSize(int(std::trunc(size)));
  if (alignment < 0) alignment = alignment_;

  auto shape = std::make_shared<CStringShape>();
  // Flag and grid come before the anchor and the text: SetX and SetY multiply by the shape's grid,
  // and placing the text measures with the flag.
  shape->SetUseOldRenderer(useOldRenderer_);
  shape->SetXYgrid(scaleX_, scaleY_);
  shape->SetX(x);
  shape->SetY(y);
  shape->SetFont(g->TextFont(), g->TextSize(), g->Bold(), g->Italic(), g->Underline());
  shape->SetText(text, alignment);
  shape->SetFillColor(FillColor());
  shape->SetFill(Fill());
  shape->SetRotation(rotation);
  Append(shape);
  // Holding the shape as well as its address keeps that address from being reused by another text,
  // which would then pass as custom.
  if (ownFont || ownSize) customFontTexts_.emplace(shape.get(), shape);

  if (ownFont && !keptFont.empty()) g->SetTextFont(MFont::TextFont(keptFont));
  if (ownSize) g->SetTextSize(keptSize);
}

void CVectorGraphics::DrawStringIn(const std::string& text, double x, double y, double maxWidth, double rotation,
                                   int alignment, const std::string& font, double size) {
  // Measured in the font and size the text is drawn in; the stripe's own
  // font state is put back afterwards.
  rb::Graphics* g = Work();
  const std::string keptFont = g->TextFont();
  const int keptSize = g->TextSize();
  if (!font.empty()) g->SetTextFont(MFont::TextFont(font));
  if (size >= 0.0) g->SetTextSize(int(std::trunc(size)));
  const std::string chosen = FittingText(text, maxWidth);
  // Put back before DrawString, which saves and restores the state itself and would otherwise take
  // the temporary font for the stripe's own.
  g->SetTextFont(keptFont);
  g->SetTextSize(keptSize);
  DrawString(chosen, x, y, rotation, alignment, font, size);
}

// Tries ever shorter starts, measuring each with its dots, so the first that fits is the longest.
// A ten-character text is tried with 9 characters first; a one-character text that is too wide
// goes straight to ".", which is returned without being measured.
std::string CVectorGraphics::FittingText(const std::string& text, double maxWidth) const {
  if (StringWidthPixels(text) <= maxWidth) return text;
  for (int n = rb::Len(text) - 1; n >= 1; --n) {
    std::string candidate = rb::Left(text, n) + "...";
    if (StringWidthPixels(candidate) <= maxWidth) return candidate;
    rb::YieldToScheduler();
  }
  return std::string(1, '.');
}

// The grid is set before Fill, which converts with it. CRectShape::Fill sets its own fill of 100,
// so the stripe's Fill amount does not reach rectangles.
void CVectorGraphics::FillRect(double x, double y, double w, double h) {
  auto rect = std::make_shared<CRectShape>();
  rect->SetXYgrid(scaleX_, scaleY_);
  rect->Fill(x, y, w, h, FillColor());
  Append(std::move(rect));
}

void CVectorGraphics::FrameRect(double x, double y, double w, double h) {
  auto rect = std::make_shared<CRectShape>();
  rect->SetXYgrid(scaleX_, scaleY_);
  rect->Frame(x, y, w, h, BorderWidth(), BorderColor());
  Append(std::move(rect));
}

std::string CVectorGraphics::TextFont() const { return Work()->TextFont(); }

void CVectorGraphics::SetTextFont(const std::string& name) { Work()->SetTextFont(MFont::TextFont(name)); }

double CVectorGraphics::TextSize() const { return Work()->TextSize(); }

void CVectorGraphics::SetTextSize(double size) { Work()->SetTextSize(int(std::trunc(size))); }

bool CVectorGraphics::Bold() const { return Work()->Bold(); }

void CVectorGraphics::SetBold(bool on) { Work()->SetBold(on); }

bool CVectorGraphics::Italic() const { return Work()->Italic(); }

void CVectorGraphics::SetItalic(bool on) { Work()->SetItalic(on); }

bool CVectorGraphics::Underline() const { return Work()->Underline(); }

void CVectorGraphics::SetUnderline(bool on) { Work()->SetUnderline(on); }

double CVectorGraphics::TextHeight() const { return Work()->TextHeight() / scaleY_; }

double CVectorGraphics::TextAscent() const { return Work()->TextAscent() / scaleY_; }

// Drops the fraction of the framework's width: 41.8 gives 41.
int CVectorGraphics::StringWidthPixels(std::string_view text) const {
  if (useOldRenderer_) return DynStr_ClassicStringWidth(Work(), text);
  return int(std::trunc(Work()->StringWidth(text)));
}

void CVectorGraphics::SetScaleWithFont(const std::string& font, double size, bool bold, bool italic, bool underline) {
  SetTextFont(font);
  SetTextSize(size);
  SetBold(bold);
  SetItalic(italic);
  SetUnderline(underline);
  const int sampleWidth = StringWidthPixels(kGridSample);
  // A sample 819 pixels wide gives columns of 6.5 pixels, and an ascent of 11 gives rows of 12.
  // The call also re-fonts the texts already drawn.
  SetXYgrid(sampleWidth / kGridSampleLength, Work()->TextAscent() + 1);
}

void CVectorGraphics::SetXgrid(double value) {
  if (value != scaleX_) SetXYgrid(value, scaleY_);
}

void CVectorGraphics::SetYgrid(double value) {
  if (value != scaleY_) SetXYgrid(scaleX_, value);
}

// Has no early return for an unchanged grid, because SetScaleWithFont may bring a new font that
// yields the same grid.
void CVectorGraphics::SetXYgrid(double x, double y) {
  if (!IsGrid(x, y)) return;
  const double oldRowHeight = scaleY_;
  scaleX_ = x;
  scaleY_ = y;
  for (int i = 0; i < Count(); ++i) {
    rb::Object2D* member = Item(i).get();
    if (auto* grid = dynamic_cast<IGridShape*>(member)) grid->SetXYgrid(x, y);
    if (auto* text = dynamic_cast<CStringShape*>(member)) {
      // A custom size follows the row height: 12 becomes 18 when rows grow from 10 to 15 pixels.
      // With an unchanged grid the ratio is 1 and the size stays.
      if (HasCustomFontSetting(text))
        text->SetTextSize(text->TextSize() * y / oldRowHeight);
      else
        text->SetFont(TextFont(), TextSize(), Bold(), Italic(), Underline());
    }
    rb::YieldToScheduler();
  }
}

// Shapes already drawn keep the flag they were created with.
void CVectorGraphics::SetUseOldRenderer(bool on) {
  useOldRenderer_ = on;
  Work()->SetUseOldRenderer(on);
}

// Lines already drawn keep their shift; a different one makes the next line open a new run.
void CVectorGraphics::Shift(int dx, int dy) {
  xShift_ = dx;
  yShift_ = dy;
}

bool CVectorGraphics::HasCustomFontSetting(const CStringShape* text) const { return customFontTexts_.count(text) != 0; }
