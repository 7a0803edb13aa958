// CStringShape: one line of text placed in grid units around an anchor by a
// shape alignment code, the text object of the vector drawings.
//
// It is a group holding one framework StringShape, the inner text. The
// group's own pixel position is the anchor; X and Y here are the anchor in
// grid units (pixels divided by Xgrid and Ygrid) and hide the group's pixel
// accessors, which a copy or a renderer sees. Whenever the text, font,
// size, style, alignment or grid really changes, the text is measured again
// and placed so that the point the code names lies on the anchor. Moving
// the anchor or turning the group moves and turns the placed text without
// measuring it. Fill and FillColor are the text's colour (the inner text's,
// not the group's).
#pragma once

#include <memory>
#include <string>

#include "framework/color.h"
#include "framework/group2d.h"
#include "framework/stringshape.h"
#include "vector/igridshape.h"

namespace rb {
class Graphics;
}

// Shape alignment codes: bits 0-1 horizontal, bits 2-3 vertical; a code is
// one of each, added. Horizontal 3 leaves the text's x where it is.
inline constexpr int ShapeAlignLeft = 0;      // the anchor is the text's left end
inline constexpr int ShapeAlignCenter = 1;    // its horizontal centre
inline constexpr int ShapeAlignRight = 2;     // its right end
inline constexpr int ShapeAlignBaseline = 0;  // the anchor is on the baseline
inline constexpr int ShapeAlignTop = 4;       // at the top of the ascent
inline constexpr int ShapeAlignMiddle = 8;    // at the middle of the ascent
inline constexpr int ShapeAlignBottom = 12;   // at the bottom of the line height

class CStringShape : public rb::Group2D, public IGridShape {
 public:
  // A shape with an empty inner text at (0, 0), code 0, grid 1 x 1.
  CStringShape();

  const std::string& Text() const { return str_->Text(); }
  // Places the text when it changes (letter case counts).
  void SetText(const std::string& text);
  const std::string& TextFont() const { return str_->TextFont(); }
  // Places the text when the name changes, letter case ignored.
  void SetTextFont(const std::string& name);
  double TextSize() const { return str_->TextSize(); }
  void SetTextSize(double size);
  bool Bold() const { return str_->Bold(); }
  void SetBold(bool on);
  bool Italic() const { return str_->Italic(); }
  void SetItalic(bool on);
  bool Underline() const { return str_->Underline(); }
  void SetUnderline(bool on);

  void SetXgrid(double value) override;
  double Xgrid() const override { return xgrid_; }
  void SetYgrid(double value) override;
  double Ygrid() const override { return ygrid_; }
  // Moves the anchor so that it keeps its place in grid units and places
  // the text again; font and size stay as they are.
  void SetXYgrid(double x, double y) override;

  // The anchor in grid units.
  double X() const;
  void SetX(double v);
  double Y() const;
  void SetY(double v);

  int Alignment() const { return alignment_; }
  // Any integer is kept; placing reads bits 0-3.
  void SetAlignment(int code);
  // Places the inner text about the anchor by the code.
  void SetTextPosition();
  // Sets all five and places once when any of them differs (the name
  // compared ignoring letter case).
  void SetFont(const std::string& font, double size, bool bold, bool italic, bool underline);
  // A negative alignment keeps the present code. Places once when the text
  // or a code of 0 or more changes.
  void SetText(const std::string& text, int alignment);

  double Fill() const { return str_->Fill(); }
  void SetFill(double fill) { str_->SetFill(fill); }
  rb::Color FillColor() const { return str_->FillColor(); }
  void SetFillColor(rb::Color c) { str_->SetFillColor(c); }

  // The renderer flag: True measures as the classic renderer draws. It
  // counts from the next placement or measure.
  bool UseOldRenderer() const { return useOldRenderer_; }
  void SetUseOldRenderer(bool on) { useOldRenderer_ = on; }

  // Metrics of the text in pixels, measured on g (the shared work graphics
  // when null) with the renderer flag.
  int TextHeight(rb::Graphics* g = nullptr) const;
  int TextAscent(rb::Graphics* g = nullptr) const;
  int StringWidth(rb::Graphics* g = nullptr) const;

  // The inner text, as the framework draws it.
  const rb::StringShape& InnerText() const { return *str_; }

 private:
  rb::Group2D& SuperObject() { return *this; }
  const rb::Group2D& SuperObject() const { return *this; }

  int alignment_ = 0;
  std::shared_ptr<rb::StringShape> str_;
  double xgrid_ = 1.0;
  double ygrid_ = 1.0;
  bool useOldRenderer_ = false;
};
