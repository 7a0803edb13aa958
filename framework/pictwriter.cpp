/*
 * Builds a PICT file in memory by appending bytes, high byte first, to one string. The constructor
 * writes the fixed opening, drawing calls append an opcode with its operands, and Finish ends the
 * picture, fills in its size and hands the string over. Colour, pen size, oval size and font are
 * remembered, so setting the same value again writes nothing. Images are cut into strips and
 * written row by row.
 */
#include "framework/pictwriter.h"

#include <algorithm>

#include "framework/packbits.h"
#include "framework/rbstring.h"

namespace rb {

namespace {

constexpr int kHeaderBytes = 512;
// 72.0 in 16.16 fixed point: 0x0048 is 72 and the fraction is zero.
constexpr uint32_t kFixed72 = 0x00480000;

// Opcodes used here.
enum : uint16_t {
  kClip = 0x0001,
  kTxFont = 0x0003,
  kTxFace = 0x0004,
  kTxMode = 0x0005,
  kPnSize = 0x0007,
  kOvSize = 0x000B,
  kTxSize = 0x000D,
  kVersionOp = 0x0011,
  kRGBFgCol = 0x001A,
  kDefHilite = 0x001E,
  kLine = 0x0020,
  kShortLine = 0x0022,
  kLongText = 0x0028,
  kFontName = 0x002C,
  kFrameRect = 0x0030,
  kPaintRect = 0x0031,
  kFrameRRect = 0x0040,
  kPaintRRect = 0x0041,
  kFrameOval = 0x0050,
  kPaintOval = 0x0051,
  kFrameArc = 0x0060,
  kPaintArc = 0x0061,
  kFramePoly = 0x0070,
  kPaintPoly = 0x0071,
  kDirectBitsRect = 0x009A,
  kHeaderOp = 0x0C00,
  kOpEndPic = 0x00FF,
};

constexpr int kSrcOr = 1;
constexpr int kSrcCopy = 0;

// Classic families keep the numbers the old system gave them.
int ClassicFontId(const std::string& family) {
  // A family not listed gives -1, which makes SetFont number it from nextFontId_.
  static const std::pair<const char*, int> kClassic[] = {{"Chicago", 0},    {"System", 0},   {"New York", 2},
                                                         {"Geneva", 3},     {"Monaco", 4},   {"Times", 20},
                                                         {"Helvetica", 21}, {"Courier", 22}, {"Symbol", 23}};
  for (const auto& [name, id] : kClassic)
    if (EqualsText(family, name)) return id;
  return -1;
}

// Operands are signed 16-bit words. Clamping pins 40000 to 32767, where dropping the high bits
// would turn it into -25536.
int Clamp16(int v) { return std::clamp(v, -32768, 32767); }

}  // namespace

PictWriter::PictWriter(int width, int height)
    : width_(std::clamp(width, 1, kMaxSide)), height_(std::clamp(height, 1, kMaxSide)) {
  const PixelRect frame{0, 0, width_, height_};
  bytes_.assign(kHeaderBytes, '\0');
  Word(0);  // picture size, filled in by Finish
  Rect(frame);
  Word(kVersionOp);
  Word(0x02FF);
  Word(kHeaderOp);
  Word(0xFFFE);  // extended version 2 header
  Word(0);
  Long(kFixed72);
  Long(kFixed72);
  Rect(frame);
  Long(0);
  Op(kDefHilite);
  Op(kClip);
  // A rectangular region is 10 bytes long, counting this size word: 2 + 4 * 2.
  Word(10);
  Rect(frame);
}

// Text, a font face or packed rows can leave an odd length; the pad byte restores the even offset
// that the next opcode needs.
void PictWriter::Align() {
  if (bytes_.size() % 2 != 0) bytes_.push_back('\0');
}

void PictWriter::Op(uint16_t opcode) {
  Align();
  Word(opcode);
}

void PictWriter::Byte(int value) { bytes_.push_back(char(value & 0xFF)); }

// Byte masks each half, so negative values come out in two's complement: -2 gives FF FE.
void PictWriter::Word(int value) {
  Byte(value >> 8);
  Byte(value);
}

void PictWriter::Long(uint32_t value) {
  Word(int(value >> 16));
  Word(int(value & 0xFFFF));
}

// PICT stores the vertical coordinate before the horizontal one.
void PictWriter::Point(PixelPoint p) {
  Word(Clamp16(p.y));
  Word(Clamp16(p.x));
}

void PictWriter::Rect(const PixelRect& box) {
  Word(Clamp16(box.top));
  Word(Clamp16(box.left));
  Word(Clamp16(box.bottom));
  Word(Clamp16(box.right));
}

void PictWriter::SetForeColor(Color color) {
  // An empty optional equals no colour, so the first call writes the opcode whatever the colour
  // is.
  if (foreColor_ == color) return;
  foreColor_ = color;
  Op(kRGBFgCol);
  // Multiplying by 257 repeats the byte in both halves of the word: 255 becomes 65535 and 128
  // becomes 0x8080.
  Word(color.red * 257);
  Word(color.green * 257);
  Word(color.blue * 257);
}

void PictWriter::SetPenSize(int width, int height) {
  const auto size = std::make_pair(width, height);
  if (penSize_ == size) return;
  penSize_ = size;
  Op(kPnSize);
  Point(PixelPoint{width, height});
}

void PictWriter::Line(PixelPoint from, PixelPoint to) {
  const int dh = to.x - from.x;
  const int dv = to.y - from.y;
  // ShortLine keeps each offset in one signed byte: from x 10 to 137 is 127 and fits, to 138 is
  // 128 and needs the long form.
  if (dh >= -128 && dh <= 127 && dv >= -128 && dv <= 127) {
    Op(kShortLine);
    Point(from);
    Byte(dh);
    Byte(dv);
    return;
  }
  Op(kLine);
  Point(from);
  Point(to);
}

void PictWriter::FrameRect(const PixelRect& box) {
  Op(kFrameRect);
  Rect(box);
}

void PictWriter::PaintRect(const PixelRect& box) {
  Op(kPaintRect);
  Rect(box);
}

void PictWriter::FrameOval(const PixelRect& box) {
  Op(kFrameOval);
  Rect(box);
}

void PictWriter::PaintOval(const PixelRect& box) {
  Op(kPaintOval);
  Rect(box);
}

// The rounded-rectangle opcodes carry no corner size of their own, so this must come before them;
// framing and painting share the remembered value.
void PictWriter::OvalSize(int width, int height) {
  const auto size = std::make_pair(width, height);
  if (ovalSize_ == size) return;
  ovalSize_ = size;
  Op(kOvSize);
  Point(PixelPoint{width, height});
}

void PictWriter::FrameRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight) {
  OvalSize(ovalWidth, ovalHeight);
  Op(kFrameRRect);
  Rect(box);
}

void PictWriter::PaintRoundRect(const PixelRect& box, int ovalWidth, int ovalHeight) {
  OvalSize(ovalWidth, ovalHeight);
  Op(kPaintRRect);
  Rect(box);
}

void PictWriter::FrameArc(const PixelRect& box, int startDegrees, int arcDegrees) {
  Op(kFrameArc);
  Rect(box);
  Word(Clamp16(startDegrees));
  Word(Clamp16(arcDegrees));
}

void PictWriter::PaintArc(const PixelRect& box, int startDegrees, int arcDegrees) {
  Op(kPaintArc);
  Rect(box);
  Word(Clamp16(startDegrees));
  Word(Clamp16(arcDegrees));
}

void PictWriter::Polygon(uint16_t opcode, const std::vector<PixelPoint>& points) {
  if (points.empty()) return;
  // Points past the limit are dropped, and the bounds below cover only those kept.
  const size_t n = std::min(points.size(), kMaxPolygonPoints);
  PixelRect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
  for (size_t i = 0; i < n; ++i) {
    bounds.left = std::min(bounds.left, points[i].x);
    bounds.top = std::min(bounds.top, points[i].y);
    bounds.right = std::max(bounds.right, points[i].x);
    bounds.bottom = std::max(bounds.bottom, points[i].y);
  }
  Op(opcode);
  // The size counts itself, the 8 bytes of bounds and 4 bytes a point: a triangle gives 22. The
  // limit of 16000 points gives 64010, which still fits an unsigned word.
  Word(int(10 + 4 * n));
  Rect(bounds);
  for (size_t i = 0; i < n; ++i) Point(points[i]);
}

void PictWriter::FramePolygon(const std::vector<PixelPoint>& points) { Polygon(kFramePoly, points); }

void PictWriter::PaintPolygon(const std::vector<PixelPoint>& points) { Polygon(kPaintPoly, points); }

void PictWriter::SetFont(const std::string& family, int size, bool bold, bool italic, bool underline) {
  const FontState state{family, size, (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0)};
  if (font_ == state) return;
  // The text mode never changes, so it is written once, before the first font.
  if (!font_) {
    Op(kTxMode);
    Word(kSrcOr);
  }
  font_ = state;
  auto found = fontIds_.find(family);
  if (found == fontIds_.end()) {
    // The number is kept under the exact family name and reused later; nextFontId_ advances only
    // for a family that is not classic.
    const int classic = ClassicFontId(family);
    found = fontIds_.emplace(family, classic >= 0 ? classic : nextFontId_++).first;
  }
  const std::string name = family.substr(0, 255);
  // Readers keep no number-to-name table of their own: the name comes with
  // every change.
  Op(kFontName);
  // Counts the bytes that follow: two of number, one of length and the name, so "Geneva" gives 9.
  Word(int(3 + name.size()));
  Word(found->second);
  Byte(int(name.size()));
  bytes_ += name;
  Op(kTxFont);
  Word(found->second);
  Op(kTxSize);
  Word(std::clamp(size, 1, 32767));
  Op(kTxFace);
  Byte(state.face);
}

void PictWriter::LongText(PixelPoint at, std::string_view macRoman) {
  // The length is a single byte, so text beyond 255 bytes is cut off.
  const std::string_view text = macRoman.substr(0, 255);
  Op(kLongText);
  Point(at);
  Byte(int(text.size()));
  bytes_ += text;
}

void PictWriter::DirectBits(const QImage& image, int depth, int left, int top) {
  if (image.isNull()) return;
  // rowBytes must stay below 0x4000.
  const int widest = depth == 16 ? 8191 : 4095;
  const int strips = (image.width() + widest - 1) / widest;
  int x0 = 0;
  for (int i = 0; i < strips; ++i) {
    // Dividing what is left by the strips left spreads the remainder: 10000 pixels at 32 bits
    // become strips of 3333, 3333 and 3334.
    const int stripWidth = (image.width() - x0) / (strips - i);
    DirectBitsStrip(image, depth, x0, stripWidth, left, top);
    x0 += stripWidth;
  }
}

// Rows are read straight as uint16_t or QRgb, so the image's format must already match `depth`;
// nothing converts it here.
void PictWriter::DirectBitsStrip(const QImage& image, int depth, int x0, int w, int left, int top) {
  const int h = image.height();
  // Readers disagree on the row forms of a few widths; these choices are the
  // ones that every common reader decodes exactly.
  int rowBytes = 0;
  int cmpCount = 3;
  int paddedWidth = w;
  if (depth == 16) {
    rowBytes = 2 * w;
    // Widths 101 to 125 are padded to 126 pixels, which takes rowBytes past 250 and so gives these
    // rows word-sized counts.
    if (rowBytes > 200 && rowBytes <= 250) {
      rowBytes = 252;
      paddedWidth = 126;
    }
  } else {
    if (w == 1 || w == 2 || (w >= 63 && w <= 66)) cmpCount = 4;
    rowBytes = 4 * w;
  }
  // Rows under 8 bytes are stored unpacked and without a count: up to 3 pixels at 16 bits, or 1 at
  // 32.
  const bool raw = rowBytes < 8;
  const int packType = raw ? 1 : (depth == 16 ? 3 : 4);

  Op(kDirectBitsRect);
  Long(0x000000FF);
  // The top bit marks a pixel map rather than a plain bitmap.
  Word(rowBytes | 0x8000);
  const PixelRect bounds{0, 0, w, h};
  Rect(bounds);
  Word(0);  // pmVersion
  Word(packType);
  Long(0);  // packSize
  Long(kFixed72);
  Long(kFixed72);
  Word(16);  // RGBDirect
  Word(depth == 16 ? 16 : 32);
  Word(cmpCount);
  Word(depth == 16 ? 5 : 8);
  Long(0);
  Long(0);
  Long(0);
  Rect(bounds);
  // The same size as the source rectangle, so the strip is drawn unscaled and any padding columns
  // stay out of the picture.
  Rect(PixelRect{left + x0, top, left + x0 + w, top + h});
  Word(kSrcCopy);

  std::string row;
  std::string packed;
  for (int y = 0; y < h; ++y) {
    row.clear();
    if (depth == 16) {
      const auto* line = reinterpret_cast<const uint16_t*>(image.constScanLine(y)) + x0;
      for (int x = 0; x < paddedWidth; ++x) {
        // Past the strip's end the last pixel is repeated as padding; the mask clears the bit that
        // 5-5-5 colour leaves unused.
        const uint16_t pixel = line[std::min(x, w - 1)] & 0x7FFF;
        row.push_back(char(pixel >> 8));
        row.push_back(char(pixel & 0xFF));
      }
    } else {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + x0;
      if (raw) {
        // At 32 bits only a width of 1 is raw, so this one pixel is the whole row.
        row = {char(0xFF), char(qRed(line[0])), char(qGreen(line[0])), char(qBlue(line[0]))};
      } else {
        // Component planes, alpha first when there is one.
        row.resize(size_t(cmpCount * w));
        size_t p = 0;
        if (cmpCount == 4)
          for (int x = 0; x < w; ++x) row[p++] = char(0xFF);
        for (int x = 0; x < w; ++x) row[p++] = char(qRed(line[x]));
        for (int x = 0; x < w; ++x) row[p++] = char(qGreen(line[x]));
        for (int x = 0; x < w; ++x) row[p++] = char(qBlue(line[x]));
      }
    }
    if (raw) {
      bytes_ += row;
      continue;
    }
    packed.clear();
    // 16-bit rows are packed in units of 2 bytes, so that a run repeats whole pixels; component
    // planes are packed byte by byte.
    PackBits(reinterpret_cast<const uint8_t*>(row.data()), row.size() / (depth == 16 ? 2 : 1), depth == 16 ? 2 : 1,
             packed);
    // The width of the count follows rowBytes, not the packed length: at 252 even a row packed to
    // 10 bytes gets a word. Readers decide by the same rule.
    if (rowBytes > 250)
      Word(int(packed.size()));
    else
      Byte(int(packed.size()));
    bytes_ += packed;
  }
}

std::string PictWriter::Finish() {
  Op(kOpEndPic);
  // Measured from the size word itself, without the file header. Only the low 16 bits are stored,
  // so 70000 is written as 4464.
  const size_t size = bytes_.size() - kHeaderBytes;
  bytes_[kHeaderBytes] = char((size >> 8) & 0xFF);
  bytes_[kHeaderBytes + 1] = char(size & 0xFF);
  // The buffer is moved out, so nothing may be written through this object afterwards.
  return std::move(bytes_);
}

}  // namespace rb
