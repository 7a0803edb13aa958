// Graphics: the drawing surface of a canvas, an off-screen picture or a
// printer page, in that surface's own pixels.
//
// The base class holds the drawing state (colour, pen, font) and measures
// text; it draws through the QPainter a subclass hands out (ImageGraphics
// for canvases and pictures, PrinterGraphics for printed pages). Without a
// surface the drawing calls do nothing, so a test can derive a recorder from
// Graphics, override the drawing calls it logs and keep real text metrics.
//
// Conventions kept from the framework: fonts are sized in pixels (one point
// of the 72-dpi layouts is one pixel), text is drawn with its baseline at y,
// and a pen is a pen-width x pen-height rectangle dragged below and right of
// the path, so a one-pixel line from (x, y1) to (x, y2) covers both ends.
#pragma once

#include <string>
#include <string_view>

#include <optional>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>

#include "framework/color.h"

class QPainter;
class QImage;
class QRect;

namespace rb {

class Picture;

class Graphics {
 public:
  Graphics();
  virtual ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Size of the surface in its own pixels (0 without a surface).
  virtual int Width() const { return 0; }
  virtual int Height() const { return 0; }

  // Position of this surface's pixel (0, 0) in its window's content: a
  // canvas's Left and Top, 0 for pictures and printer pages. InvertRect and
  // HiliteRect take window coordinates and subtract it.
  int OriginLeft() const { return originLeft_; }
  int OriginTop() const { return originTop_; }
  void SetOrigin(int left, int top) {
    originLeft_ = left;
    originTop_ = top;
  }

  // Drawing state. The setters are virtual so that a recorder can log them.
  virtual void SetForeColor(Color c) { foreColor_ = c; }
  Color ForeColor() const { return foreColor_; }
  virtual void SetPenWidth(int pixels) { penWidth_ = pixels < 1 ? 1 : pixels; }
  int PenWidth() const { return penWidth_; }
  virtual void SetPenHeight(int pixels) { penHeight_ = pixels < 1 ? 1 : pixels; }
  int PenHeight() const { return penHeight_; }

  // Font by name ("Monaco", "System", "Osaka", ... mapped to installed
  // fonts), size in pixels (0 means the default size, 12), style flags.
  virtual void SetTextFont(const std::string& name);
  const std::string& TextFont() const { return textFont_; }
  virtual void SetTextSize(int pixels);
  int TextSize() const { return textSize_; }
  virtual void SetBold(bool on);
  bool Bold() const { return bold_; }
  virtual void SetItalic(bool on);
  bool Italic() const { return italic_; }
  virtual void SetUnderline(bool on);
  bool Underline() const { return underline_; }
  // The renderer the callers ask for: True the classic one, False the
  // current one. Both measure and draw alike here (whole-pixel advances, the
  // way texts are finally drawn); the flag is kept and read back, since the
  // text metrics of vector drawings carry it from one measure to the next.
  virtual void SetUseOldRenderer(bool on) { useOldRenderer_ = on; }
  bool UseOldRenderer() const { return useOldRenderer_; }

  // The Qt font of the current text state.
  const QFont& Font() const;

  // Text metrics of the current font, in pixels.
  virtual int TextAscent() const;
  virtual int TextDescent() const;
  virtual int TextHeight() const;  // ascent + descent + leading: the line step
  // The advance of a text, a real number of pixels (whole with the hinted
  // fonts used here).
  virtual double StringWidth(std::string_view utf8) const;

  // Drawing in the surface's own pixels.
  virtual void DrawString(std::string_view utf8, int x, int baselineY);
  virtual void DrawLine(int x1, int y1, int x2, int y2);
  virtual void DrawRect(int x, int y, int width, int height);  // frame inside the rectangle
  virtual void FillRect(int x, int y, int width, int height);
  virtual void ClearRect(int x, int y, int width, int height);  // to white
  virtual void DrawOval(int x, int y, int width, int height);
  virtual void FillOval(int x, int y, int width, int height);
  virtual void DrawPicture(const Picture& picture, int x, int y);
  // The source rectangle (sx, sy, sw, sh) of the picture scaled into
  // (x, y, width, height). A negative size stands for the picture's own
  // (0, 0, -10000, -10000, 0, 0, -10000, -10000: all of it, unscaled).
  virtual void DrawPicture(const Picture& picture, int x, int y, int width, int height, int sx, int sy, int sw, int sh);

  // Inverts the pixels of a rectangle given in window coordinates, clipped
  // to this surface; a second identical call restores them exactly. A
  // printed page has no pixels to invert and is left alone.
  virtual void InvertRect(int x, int y, int width, int height);
  // Swaps white and the highlight colour in a rectangle in window
  // coordinates; like inversion, a second identical call restores it.
  virtual void HiliteRect(int x, int y, int width, int height);

  // Limits drawing to a rectangle of the surface's own pixels until
  // ClearClip. InvertRect and HiliteRect stay within it too.
  virtual void SetClip(int x, int y, int width, int height);
  virtual void ClearClip();

  // The part of the surface being repainted (a canvas repaints only what a
  // scroll uncovered): every drawing call, clip, inversion and highlight
  // stays inside it until ClearPaintArea.
  void SetPaintArea(int x, int y, int width, int height);
  void ClearPaintArea();
  // Whether drawing into the rectangle (surface pixels) can change a pixel
  // of the area being repainted; always true while the whole surface is.
  // Drawing code skips what cannot show.
  bool Touches(int x, int y, int width, int height) const;

  // Printed pages: NextPage ends the current page and starts the next one.
  virtual void NextPage() {}

  static Color HighlightColor();

 protected:
  // A painter over the surface, or null when there is none; every
  // BeginPaint is matched by one EndPaint.
  virtual QPainter* BeginPaint() { return nullptr; }
  virtual void EndPaint(QPainter*) {}
  // The pixels behind the surface for inversion, or null (printer).
  virtual QImage* PixelImage() { return nullptr; }
  // Called after pixels changed inside `area` (surface pixels).
  virtual void PixelsChanged(const QRect& area);

  // Sets up a painter with the current colour, font and clip.
  void ApplyState(QPainter& painter) const;

 private:
  QPainter* StartPainting();  // BeginPaint with the state applied
  // The font and its metrics are rebuilt on first use after a change, so a
  // run of font, size and style setters costs one font.
  void FontChanged() { fontValid_ = false; }
  void EnsureFont() const;
  template <typename PixelOp>
  void ChangePixels(int x, int y, int width, int height, PixelOp op);

  int originLeft_ = 0;
  int originTop_ = 0;
  Color foreColor_ = kBlack;
  int penWidth_ = 1;
  int penHeight_ = 1;
  std::string textFont_ = "System";
  int textSize_ = 12;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool useOldRenderer_ = false;
  bool clipped_ = false;
  int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
  bool areaLimited_ = false;
  int areaX_ = 0, areaY_ = 0, areaW_ = 0, areaH_ = 0;
  mutable bool fontValid_ = false;
  mutable QFont font_;
  mutable std::optional<QFontMetrics> metrics_;
  mutable std::optional<QFontMetricsF> metricsF_;
};

}  // namespace rb
