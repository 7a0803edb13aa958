// CVectorGraphics: a stripe, one block of rows of a vector image.
//
// A stripe is a group of the shapes drawn into it, laid out in grid units
// (columns Xgrid pixels wide, rows Ygrid pixels high). It holds a pen (its
// own Border, BorderColor and BorderWidth for lines and frames, Fill and
// FillColor for texts and filled rectangles, read at each drawing call), a
// font state kept in the Graphics of a private 1 x 1 work picture, a
// default shape alignment code for texts, a renderer flag, a pixel shift for
// lines, and its Height and Width in rows and columns as its user sets them.
//
// Drawing appends shapes at the end: a CStringShape per text, a CRectShape
// per rectangle. Lines drawn one after another with the same pen go into one
// CLineRun at the end of the stripe rather than one CCurveShape each (a map
// row of a genome draws tens of thousands); the lines land on the same
// pixels as such curves would and follow a new grid the same way.
//
// A new grid (SetXYgrid) rescales everything drawn so far; texts drawn in
// the stripe's own font take the stripe's font state again, texts drawn
// with a font or size of their own keep them, their size in proportion to
// the row height.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/group2d.h"
#include "vector/igridshape.h"

namespace rb {
class Graphics;
class Picture;
}  // namespace rb

class CLineRun;
class CStringShape;

class CVectorGraphics : public rb::Group2D, public IGridShape {
 public:
  // Grid 1 x 1, alignment 4 (left, top), height and width 0, renderer flag
  // False, no shift.
  CVectorGraphics();
  ~CVectorGraphics() override;

  // A straight line from (x1, y1) to (x2, y2) with the present pen, shift
  // and grid.
  void DrawLine(double x1, double y1, double x2, double y2);
  // A text with its anchor at (x, y). A negative alignment, an empty font
  // and a negative size stand for the stripe's own; a font or size given
  // applies to this text only, which is then remembered as having its own.
  void DrawString(const std::string& text, double x, double y, double rotation = 0.0, int alignment = -1,
                  const std::string& font = "", double size = -1.0);
  // As DrawString, with the text cut to fit maxWidth pixels in the font and
  // size it is drawn in: the longest start of it followed by "...", or "."
  // when none fits.
  void DrawStringIn(const std::string& text, double x, double y, double maxWidth, double rotation = 0.0,
                    int alignment = -1, const std::string& font = "", double size = -1.0);
  // A filled rectangle without outline in FillColor, or an outline only
  // with the pen, its top-left corner at (x, y), w columns by h rows.
  void FillRect(double x, double y, double w, double h);
  void FrameRect(double x, double y, double w, double h);

  // The font state.
  std::string TextFont() const;
  void SetTextFont(const std::string& name);
  // Whole points: a size set loses its fraction.
  double TextSize() const;
  void SetTextSize(double size);
  bool Bold() const;
  void SetBold(bool on);
  bool Italic() const;
  void SetItalic(bool on);
  bool Underline() const;
  void SetUnderline(bool on);
  // The present font's line height and ascent in rows.
  double TextHeight() const;
  double TextAscent() const;
  // The width of a text in the present font, in whole pixels.
  int StringWidthPixels(std::string_view text) const;
  // Sets the font state and takes the grid from it: the column is the
  // average width of a sample of every digit and letter, the row the ascent
  // plus one pixel.
  void SetScaleWithFont(const std::string& font, double size, bool bold, bool italic, bool underline);

  void SetXgrid(double value) override;
  double Xgrid() const override { return scaleX_; }
  void SetYgrid(double value) override;
  double Ygrid() const override { return scaleY_; }
  // Stores the grid and brings every shape drawn so far in line with it,
  // even when it is the present grid (which re-fonts the texts).
  void SetXYgrid(double x, double y) override;

  int Height() const { return height_; }
  void SetHeight(int rows) { height_ = rows; }
  int Width() const { return width_; }
  void SetWidth(int columns) { width_ = columns; }
  int Alignment() const { return alignment_; }
  void SetAlignment(int code) { alignment_ = code; }
  bool UseOldRenderer() const { return useOldRenderer_; }
  void SetUseOldRenderer(bool on);
  // The pixel shift of lines drawn from now on; texts are not shifted.
  void Shift(int dx, int dy);

  // True for a text drawn with a font or size of its own.
  bool HasCustomFontSetting(const CStringShape* text) const;

 private:
  rb::Graphics* Work() const;
  // The text, or its longest start followed by "..." that fits maxWidth
  // pixels in the present font, or ".".
  std::string FittingText(const std::string& text, double maxWidth) const;
  CLineRun* OpenRun();

  std::unique_ptr<rb::Picture> workPicture_;
  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
  // The texts with a font or size of their own, each held by the stripe.
  std::unordered_map<const CStringShape*, std::shared_ptr<CStringShape>> customFontTexts_;
  int height_ = 0;
  int width_ = 0;
  int alignment_ = 4;
  bool useOldRenderer_ = false;
  int xShift_ = 0;
  int yShift_ = 0;
  // The run that lines are being added to, while it is the last member;
  // held so that its address cannot pass to another object.
  std::shared_ptr<CLineRun> run_;
};
