// PictWriter: the bytes of a PICT version 2 file, opcode by opcode.
//
// The file starts with the 512-byte application header (zeros), the
// picture size and frame, the version and the extended version 2 header at
// 72 dpi, then DefHilite and one clip to the frame; it ends with OpEndPic. Every opcode starts at an even offset. The
// pen, colour, oval size and font opcodes are written only when the value changes.
//
// Coordinates are pixels at 72 dpi, 0 to 32,767; the caller keeps what it
// writes inside the frame (readers refuse negative rectangles).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>

#include "framework/shapeoutput.h"

namespace rb {

class PictWriter {
 public:
  // The largest side a PICT frame can have.
  static constexpr int kMaxSide = 32767;

  // A picture of `width` x `height` pixels, each 1 to kMaxSide.
  PictWriter(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  void SetForeColor(Color color);
  void SetPenSize(int width, int height);

  // A line with the current pen and colour (ShortLine when it fits).
  void Line(PixelPoint from, PixelPoint to);
  // The rectangle, oval, rounded-rectangle and pie opcodes: frame (with the
  // pen, inside the box) or paint (solid, in the fore colour).
  void FrameRect(const PixelRect& box);
  void PaintRect(const PixelRect& box);
  void FrameOval(const PixelRect& box);
  void PaintOval(const PixelRect& box);
  void FrameRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight);
  void PaintRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight);
  void FrameArc(const PixelRect& box, int startDegrees, int arcDegrees);
  void PaintArc(const PixelRect& box, int startDegrees, int arcDegrees);
  // A polygon of at most kMaxPolygonPoints points.
  static constexpr size_t kMaxPolygonPoints = 16000;
  void FramePolygon(const std::vector<PixelPoint>& points);
  void PaintPolygon(const std::vector<PixelPoint>& points);

  // Text state: the family as installed, the size in pixels (points at 72
  // dpi), bold, italic and underline. A change writes FontName, TxFont,
  // TxSize and TxFace (the first also the text mode). Classic family names keep their classic numbers;
  // other families are numbered from 1024 in order of first use.
  void SetFont(const std::string& family, int size, bool bold, bool italic, bool underline);
  // At most 255 bytes of Mac OS Roman text with its baseline's left end at `at`.
  void LongText(PixelPoint at, std::string_view macRoman);

  // The pixels of `image` (Format_RGB555 for 16 bits, else 32) placed with
  // their top-left corner at (left, top), as DirectBitsRect strips no wider
  // than the format allows, with the row forms every common reader takes.
  void DirectBits(const QImage& image, int depth, int left, int top);

  // Ends the picture and returns the whole file.
  std::string Finish();

 private:
  void Op(uint16_t opcode);
  void Byte(int value);
  void Word(int value);
  void Long(uint32_t value);
  void Point(PixelPoint p);
  void Rect(const PixelRect& box);
  void Align();
  void OvalSize(int width, int height);
  void Polygon(uint16_t opcode, const std::vector<PixelPoint>& points);
  void DirectBitsStrip(const QImage& image, int depth, int x0, int stripWidth, int left, int top);

  int width_;
  int height_;
  std::string bytes_;
  std::optional<Color> foreColor_;
  std::optional<std::pair<int, int>> penSize_;
  std::optional<std::pair<int, int>> ovalSize_;
  struct FontState {
    std::string family;
    int size;
    int face;
    friend bool operator==(const FontState&, const FontState&) = default;
  };
  std::optional<FontState> font_;
  std::map<std::string, int> fontIds_;
  int nextFontId_ = 1024;
};

}  // namespace rb
