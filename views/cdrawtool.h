// CDrawTool: the drawing object handed to every painter and printer.
//
// It draws on one Graphics (a canvas, an off-screen picture or a printed
// page) in draw coordinates: each coordinate a painter passes gets the
// tool's integer offset added and is then turned into a pixel by the
// subclass (grid cells in CGridDrawTool, pixels in CListDrawTool). A plain
// CDrawTool maps every point to pixel 0.
//
// Besides the mapping the tool carries what painters share during one pass:
// the scale painters read to size fonts, margins and spacings; the line
// width, from which the pen size in pixels follows (Ceil(line width x
// scale)); the pixel size of the area a row drawer paints; and the window
// offset (left, top) of a canvas, which the calls taking window coordinates
// (inversion, highlighting, classic text) add to the mapped pixel.
//
// The tool never owns its surface; whoever hands it a Graphics keeps that
// alive until the tool is pointed elsewhere or detached with
// SetGraphics(nullptr). Every drawing call without a surface does nothing.
#pragma once

#include <string>
#include <string_view>

namespace rb {
class Graphics;
class Picture;
class Canvas;
}  // namespace rb

class CDrawTool {
 public:
  // Vertical text alignment codes of DrawStringWithAlignment: the point's
  // row is the text's top, its middle (top + half the ascent), its baseline
  // or its bottom. Any other code means the baseline.
  static constexpr int TextAlignTop = 0;
  static constexpr int TextAlignMiddle = 1;
  static constexpr int TextAlignBaseline = 2;
  static constexpr int TextAlignBottom = 3;

  CDrawTool();
  explicit CDrawTool(rb::Graphics* g);
  virtual ~CDrawTool() = default;

  // Resets everything: surface g, offsets, window offset and size 0, scale
  // 1.0, line width 0.5, pen 1; then the subclass resets its own fields. The
  // pen is not applied to g.
  void Initialize(rb::Graphics* g);

  // Target. SetGraphics and SetCanvas apply the current pen to the surface;
  // SetPicture leaves the picture's pen as it is. Only SetCanvas sets a
  // window offset (the canvas's position in its window).
  void SetGraphics(rb::Graphics* g);
  void SetPicture(rb::Picture* p);
  // Draws on g, or on the canvas's own surface when g is null, with the
  // canvas's position in its window as the window offset.
  void SetCanvas(rb::Canvas* c, rb::Graphics* g);
  // SetCanvas for a surface placed at (left, top) of its window.
  void SetCanvasAt(int left, int top, rb::Graphics* g);
  rb::Graphics* GetGraphics() const { return graphics_; }

  // Offset added to every draw coordinate; the fractions are dropped.
  void SetOffset(double x, double y);
  double GetXOffset() const { return xOffset_; }
  double GetYOffset() const { return yOffset_; }

  // Pixel size of the area a drawer paints; the tool's drawing ignores it.
  void SetSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetLeft() const { return left_; }
  int GetTop() const { return top_; }

  // Drawing in draw coordinates. Rectangles are mapped by their corners.
  void DrawLine(double x1, double y1, double x2, double y2);
  void DrawRect(double x, double y, double w, double h);
  void FillRect(double x, double y, double w, double h);
  void ClearRect(double x, double y, double w, double h);
  void InvertRect(double x, double y, double w, double h);
  void HiliteRect(double x, double y, double w, double h);
  void InvertVerticalLine(double x, double y, double h);
  void HiliteVerticalLine(double x, double y, double h);
  // Classic text with its baseline at the point, window offset added.
  void DrawString(std::string_view s, double x, double y);
  void DrawStringWithAlignment(std::string_view s, double x, double y, int align);
  // The surface's own text drawing: baseline at the point, no window offset.
  void DrawStringOriginal(std::string_view s, double x, double y);

  // Measuring, in draw units.
  double GetTextHeight();
  double GetTextAscent();
  double GetStringWidth(std::string_view s);
  double ScreenToDrawX(int px) { return ScreenToDrawXLocal(px); }
  double ScreenToDrawY(int py) { return ScreenToDrawYLocal(py); }

  // Scale and pen.
  double GetScale() const { return scale_; }
  void SetScale(double s);
  void SetLineWidth(double w);
  double GetLineWidth() const { return lineWidth_; }
  int GetPenWidth() const { return penWidth_; }
  double GetRealSize(int n) const { return n * scale_; }

  // The pixel of a draw coordinate: offset added, then mapped.
  int MapX(double x) { return DrawToScreenX(x + xOffset_); }
  int MapY(double y) { return DrawToScreenY(y + yOffset_); }

 protected:
  // The mapping hooks a subclass answers; unanswered they give 0.
  virtual void Event_Initialize() {}
  virtual int DrawToScreenX(double) { return 0; }
  virtual int DrawToScreenY(double) { return 0; }
  virtual double ScreenToDrawXLocal(int) { return 0.0; }
  virtual double ScreenToDrawYLocal(int) { return 0.0; }

 private:
  struct PixelRect {
    int x, y, w, h;
  };
  PixelRect MapRect(double x, double y, double w, double h);
  void ApplyPen();
  // Base-class construction cannot reach a subclass's reset; the subclass
  // constructors set their fields themselves.
  void ResetFields(rb::Graphics* g);

  rb::Graphics* graphics_ = nullptr;
  int xOffset_ = 0;
  int yOffset_ = 0;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  double scale_ = 1.0;
  int penWidth_ = 1;
  double lineWidth_ = 0.5;
};
