/*
 * Decodes a version 2 PICT held in a string and plays its drawing into a QImage, while recording
 * the opcodes, texts and pixmaps it meets. ReadPict checks the headers and makes the white image,
 * then ReadOps takes one opcode after another from the Reader and hands lines, rectangles and text
 * to the Player, which keeps the pen, colour and font between opcodes. Some opcodes are only
 * recorded and their data passed over. A Failure thrown at any depth ends the reading and becomes
 * the result's error text.
 */
#include "pictreader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace {

constexpr size_t kHeaderBytes = 512;

// Thrown for input that breaks the format, and caught in ReadPict alone, so callers see it as
// PictFile's error.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  // Keeps a reference, so the string must outlive the reader.
  explicit Reader(const std::string& bytes) : b_(bytes) {}

  size_t pos = 0;
  size_t Size() const { return b_.size(); }
  int U8() {
    Need(1);
    return static_cast<unsigned char>(b_[pos++]);
  }
  int S8() { return static_cast<signed char>(U8()); }
  int U16() {
    // Read in a statement of its own because the operands of | have no fixed order; in one
    // expression the two bytes could be swapped.
    const int hi = U8();
    return (hi << 8) | U8();
  }
  int S16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    const uint32_t hi = static_cast<uint32_t>(U16());
    return (hi << 16) | static_cast<uint32_t>(U16());
  }
  std::string Bytes(size_t n) {
    Need(n);
    std::string s = b_.substr(pos, n);
    pos += n;
    return s;
  }
  // Called before pos moves, so a read that fails consumes nothing of its own.
  void Need(size_t n) const {
    if (pos + n > b_.size()) throw Failure("data runs past the end of the file at " + std::to_string(pos));
  }

 private:
  const std::string& b_;
};

struct Rect {
  int top, left, bottom, right;
};

// Readers refuse a picture with a coordinate below 0; so does this one.
int Coordinate(Reader& r) {
  const int v = r.S16();
  // The word has been read already, so its offset is two bytes back.
  if (v < 0) throw Failure("negative coordinate at " + std::to_string(r.pos - 2));
  return v;
}

Rect ReadRect(Reader& r) {
  Rect x;
  x.top = Coordinate(r);
  x.left = Coordinate(r);
  x.bottom = Coordinate(r);
  x.right = Coordinate(r);
  return x;
}

// Vertical comes first, in the file as here; a Point{...} written the other way round would swap
// the axes.
struct Point {
  int v, h;
};

Point ReadPoint(Reader& r) {
  Point p;
  p.v = Coordinate(r);
  p.h = Coordinate(r);
  return p;
}

class Player {
 public:
  explicit Player(PictFile& file) : f_(file) {}

  QRgb fg = qRgb(0, 0, 0);
  int penW = 1, penH = 1;
  Point penAt{0, 0};
  Point textAt{0, 0};
  int fontId = 0, size = 0, face = 0;
  std::map<int, std::string> fontNames;

  // Right and bottom are exclusive, and the area is cut to the image, so callers may pass one that
  // sticks out or is empty.
  void Fill(int left, int top, int right, int bottom) {
    QImage& img = f_.image;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, img.width());
    bottom = std::min(bottom, img.height());
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) img.setPixel(x, y, fg);
  }
  void Line(Point a, Point b) {
    // Only the short line forms can bring a negative end here, since ReadPoint refuses one itself.
    if (b.h < 0 || b.v < 0) throw Failure("a line ends at a negative coordinate");
    // The pen hangs right of and below its point, so its size is added to the far end: from h 2 to
    // h 6 at v 5 with a 1 by 1 pen fills x 2 to 6 on row 5.
    if (a.h == b.h || a.v == b.v) {
      Fill(std::min(a.h, b.h), std::min(a.v, b.v), std::max(a.h, b.h) + penW, std::max(a.v, b.v) + penH);
    } else {
      // The pen stamped at each step of the longer axis, the other axis at
      // the nearest pixel (halves up).
      const int steps = std::max(std::abs(b.h - a.h), std::abs(b.v - a.v));
      // Both axes differ here, so steps is at least 1 and the division holds. From (0, 0) to h 4,
      // v 2, step 1 has v at 0.5, which rounds up to 1.
      for (int i = 0; i <= steps; ++i) {
        const int h = a.h + int(std::floor((b.h - a.h) * double(i) / steps + 0.5));
        const int v = a.v + int(std::floor((b.v - a.v) * double(i) / steps + 0.5));
        Fill(h, v, h + penW, v + penH);
      }
    }
    // The next line that gives no start of its own begins here.
    penAt = b;
  }
  void FrameRect(const Rect& r) {
    // At most half the side, rounded up, so that a thick pen stays inside the rectangle: a width
    // of 5 with a pen of 4 gives 3, and the two sides overlap and fill it.
    const int pw = std::min(penW, (r.right - r.left + 1) / 2);
    const int ph = std::min(penH, (r.bottom - r.top + 1) / 2);
    Fill(r.left, r.top, r.right, r.top + ph);
    Fill(r.left, r.bottom - ph, r.right, r.bottom);
    Fill(r.left, r.top, r.left + pw, r.bottom);
    Fill(r.right - pw, r.top, r.right, r.bottom);
  }
  void Text(Point at, const std::string& chars) {
    // Keeps the start of the text, not its end: the next relative text counts its distance from
    // here.
    textAt = at;
    PictText t;
    t.x = at.h;
    t.y = at.v;
    t.macRoman = chars;
    t.fontId = fontId;
    // The name is looked up when the text is drawn, so a FontName opcode that comes later does not
    // reach this text.
    t.fontName = fontNames.count(fontId) ? fontNames[fontId] : "";
    t.size = size;
    t.face = face;
    t.color = QColor(fg);
    f_.texts.push_back(t);
  }

 private:
  PictFile& f_;
};

void ReadDirectBits(Reader& r, PictFile& f) {
  PictPixmap pm;
  if (r.U32() != 0x000000FF) throw Failure("DirectBitsRect without its base address");
  const int rowWord = r.U16();
  // The top bit must be set and the next one clear; the low 14 bits are the row's length in bytes.
  if ((rowWord & 0x8000) == 0 || (rowWord & 0x4000) != 0) throw Failure("DirectBitsRect rowBytes flags");
  pm.rowBytes = rowWord & 0x3FFF;
  const Rect bounds = ReadRect(r);
  pm.width = bounds.right - bounds.left;
  pm.height = bounds.bottom - bounds.top;
  r.U16();  // pmVersion
  pm.packType = r.U16();
  r.U32();  // packSize
  r.U32();
  r.U32();  // resolutions
  if (r.U16() != 16) throw Failure("DirectBitsRect pixel type is not RGBDirect");
  pm.pixelSize = r.U16();
  pm.cmpCount = r.U16();
  const int cmpSize = r.U16();
  r.Bytes(12);
  const Rect src = ReadRect(r);
  const Rect dst = ReadRect(r);
  r.U16();  // mode
  if (src.right - src.left != pm.width || dst.right - dst.left != pm.width || dst.bottom - dst.top != pm.height)
    throw Failure("DirectBitsRect source or destination differs from its bounds");
  // A 16-bit row may be longer than its pixels need, but a 32-bit row must be exactly 4 bytes a
  // pixel.
  if (pm.pixelSize == 16 ? (cmpSize != 5 || pm.rowBytes < 2 * pm.width)
                         : (pm.pixelSize != 32 || cmpSize != 8 || pm.rowBytes != 4 * pm.width))
    throw Failure("DirectBitsRect row size or components do not fit its pixels");
  pm.left = dst.left;
  pm.top = dst.top;
  const size_t start = r.pos;
  for (int y = 0; y < pm.height; ++y) {
    std::string row;
    // The unpacked length. 32-bit rows are stored by component, so 10 pixels with 3 components
    // make 30 bytes although rowBytes is 40.
    const size_t rowLength = pm.pixelSize == 16 ? size_t(pm.rowBytes) : size_t(pm.cmpCount * pm.width);
    // Rows shorter than 8 bytes are stored unpacked, with no count before them.
    if (pm.rowBytes < 8) {
      row = r.Bytes(size_t(pm.rowBytes));
    } else {
      // The packed row's count is itself a word or a byte, depending on rowBytes; the wrong width
      // would put every later read out of step.
      const size_t packed = pm.rowBytes > 250 ? size_t(r.U16()) : size_t(r.U8());
      if (!UnpackBits(r.Bytes(packed), pm.pixelSize == 16 ? rowLength / 2 : rowLength, pm.pixelSize == 16 ? 2 : 1, row))
        throw Failure("a packed row does not unpack to its length");
    }
    for (int x = 0; x < pm.width; ++x) {
      QRgb c;
      if (pm.pixelSize == 16) {
        const int w =
            (static_cast<unsigned char>(row[size_t(2 * x)]) << 8) | static_cast<unsigned char>(row[size_t(2 * x + 1)]);
        // Repeats the top bits at the bottom, so that the full range is reached: 31 gives 248 | 7
        // = 255, and 16 gives 128 | 4 = 132.
        auto expand = [](int v) { return (v << 3) | (v >> 2); };
        c = qRgb(expand((w >> 10) & 31), expand((w >> 5) & 31), expand(w & 31));
      } else if (pm.rowBytes < 8) {
        // At 4 bytes a pixel, a row under 8 bytes holds a single pixel, stored whole; its first
        // byte is not a colour and is skipped.
        c = qRgb(static_cast<unsigned char>(row[1]), static_cast<unsigned char>(row[2]),
                 static_cast<unsigned char>(row[3]));
      } else {
        const size_t plane = size_t(pm.width);
        // With 4 components the first plane is passed over. For a width of 10, pixel 3 then has
        // its red at 13, green at 23 and blue at 33; with 3 components they are at 3, 13 and 23.
        const size_t skip = pm.cmpCount == 4 ? plane : 0;
        c = qRgb(static_cast<unsigned char>(row[skip + size_t(x)]),
                 static_cast<unsigned char>(row[skip + plane + size_t(x)]),
                 static_cast<unsigned char>(row[skip + 2 * plane + size_t(x)]));
      }
      const int px = dst.left + x;
      const int py = dst.top + y;
      if (px >= 0 && py >= 0 && px < f.image.width() && py < f.image.height()) f.image.setPixel(px, py, c);
    }
  }
  // The rows together are padded to an even length, or the next opcode would fall on an odd
  // offset. The second test also consumes the pad byte.
  if ((r.pos - start) % 2 != 0 && r.U8() != 0) throw Failure("pixel data pad byte is not 0");
  f.pixmaps.push_back(pm);
}

void ReadOps(Reader& r, PictFile& f) {
  Player play(f);
  for (;;) {
    if (r.pos % 2 != 0) throw Failure("opcode at odd offset " + std::to_string(r.pos));
    const size_t at = r.pos;
    const uint16_t op = static_cast<uint16_t>(r.U16());
    // Recorded before its data is read, so after a failure in that data the last entry is the
    // opcode that failed.
    f.ops.push_back(PictOp{op, at});
    // Counts from the start of the opcode's data: a text of 4 characters takes 4 + 1 + 4 = 9
    // bytes, so one pad byte follows. Call it after the whole data is read.
    auto pad = [&](size_t dataStart) {
      if ((r.pos - dataStart) % 2 != 0 && r.U8() != 0) throw Failure("pad byte is not 0");
    };
    const size_t data = r.pos;
    switch (op) {
      case 0x0000:
      case 0x001E:
        break;
      case 0x0001: {
        const int size = r.U16();
        // The size counts its own 2 bytes; 10 is that word and one rectangle. The region is
        // skipped, so drawing is not clipped to it.
        if (size < 10) throw Failure("clip region too small");
        r.Bytes(size_t(size - 2));
        break;
      }
      case 0x0003:
        play.fontId = r.U16();
        break;
      case 0x0004:
        play.face = r.U8();
        pad(data);
        break;
      case 0x0005:
      case 0x0008:
        r.U16();
        break;
      case 0x0007: {
        const Point p = ReadPoint(r);
        play.penH = p.v;
        play.penW = p.h;
        break;
      }
      case 0x0009:
      case 0x000A:
        r.Bytes(8);
        break;
      case 0x000B:
        ReadPoint(r);
        break;
      case 0x000D:
        play.size = r.U16();
        break;
      case 0x001A: {
        const int red = r.U16(), green = r.U16(), blue = r.U16();
        // Components have 16 bits, of which the high byte is kept: 0xFFFF gives 255.
        play.fg = qRgb(red >> 8, green >> 8, blue >> 8);
        break;
      }
      case 0x001B:
        r.Bytes(6);
        break;
      case 0x0020: {
        // Read before the call, since the order in which arguments are evaluated is not fixed and
        // both ends come from the same reader.
        const Point a = ReadPoint(r);
        play.Line(a, ReadPoint(r));
        break;
      }
      case 0x0021:
        play.Line(play.penAt, ReadPoint(r));
        break;
      case 0x0022: {
        const Point a = ReadPoint(r);
        // The offsets are signed and come horizontal first, the reverse of a point's order.
        const int dh = r.S8();
        const int dv = r.S8();
        play.Line(a, Point{a.v + dv, a.h + dh});
        break;
      }
      case 0x0023: {
        const int dh = r.S8();
        const int dv = r.S8();
        play.Line(play.penAt, Point{play.penAt.v + dv, play.penAt.h + dh});
        break;
      }
      case 0x0028: {
        const Point p = ReadPoint(r);
        const int n = r.U8();
        play.Text(p, r.Bytes(size_t(n)));
        pad(data);
        break;
      }
      case 0x0029: {
        // Unsigned, unlike the offsets of the short lines, so this text can only start level with
        // or to the right of the last one.
        const int dh = r.U8();
        const int n = r.U8();
        play.Text(Point{play.textAt.v, play.textAt.h + dh}, r.Bytes(size_t(n)));
        pad(data);
        break;
      }
      case 0x002C: {
        const int length = r.U16();
        const int id = r.U16();
        const int n = r.U8();
        // The length covers the id (2), the count byte (1) and the name, but not itself: a name of
        // 6 characters gives 9.
        if (length != 3 + n) throw Failure("FontName length does not count its name");
        play.fontNames[id] = r.Bytes(size_t(n));
        pad(data);
        break;
      }
      case 0x0030:
        play.FrameRect(ReadRect(r));
        break;
      case 0x0031: {
        const Rect x = ReadRect(r);
        play.Fill(x.left, x.top, x.right, x.bottom);
        break;
      }
      case 0x0040:
      case 0x0041:
      case 0x0050:
      case 0x0051: {
        ReadRect(r);
        break;
      }
      case 0x0060:
      case 0x0061:
        ReadRect(r);
        r.U16();
        r.U16();
        break;
      case 0x0070:
      case 0x0071: {
        const int size = r.U16();
        // The size word and the bounding rectangle make 10 bytes, and each point adds 4: four
        // points give 26. The polygon is not drawn.
        if (size < 10 || (size - 10) % 4 != 0) throw Failure("polygon size");
        r.Bytes(size_t(size - 2));
        break;
      }
      case 0x009A:
        ReadDirectBits(r, f);
        break;
      case 0x00A0:
        r.U16();
        break;
      case 0x00A1: {
        r.U16();
        const int n = r.U16();
        r.Bytes(size_t(n));
        pad(data);
        break;
      }
      case 0x00FF:
        // The only way out without a failure; data that stops before this opcode fails in Need
        // instead.
        if (r.pos != r.Size()) throw Failure("bytes follow OpEndPic");
        return;
      default:
        // The length of an unknown opcode's data is not known, so there is no way to skip to the
        // next one.
        throw Failure("unknown opcode " + std::to_string(op) + " at " + std::to_string(at));
    }
  }
}

}  // namespace

int PictFile::Count(uint16_t opcode) const {
  return int(std::count_if(ops.begin(), ops.end(), [opcode](const PictOp& op) { return op.opcode == opcode; }));
}

// A flag of 0 to 127 copies the next flag + 1 units, -1 to -127 repeats one unit 1 - flag times,
// and -128 does nothing. With single bytes, FE AA 01 10 20 gives AA AA AA 10 20. A unit of 2 bytes
// keeps a 16-bit pixel whole.
bool UnpackBits(const std::string& packed, size_t count, int unitBytes, std::string& out) {
  out.clear();
  const size_t want = count * size_t(unitBytes);
  size_t i = 0;
  while (out.size() < want) {
    if (i >= packed.size()) return false;
    const int flag = static_cast<signed char>(packed[i++]);
    if (flag >= 0) {
      const size_t n = size_t(flag + 1) * size_t(unitBytes);
      if (i + n > packed.size()) return false;
      out.append(packed, i, n);
      i += n;
    } else if (flag != -128) {
      if (i + size_t(unitBytes) > packed.size()) return false;
      const std::string unit = packed.substr(i, size_t(unitBytes));
      i += size_t(unitBytes);
      for (int k = 0; k < 1 - flag; ++k) out += unit;
    }
  }
  // A run that overshoots the wanted length fails, as do packed bytes left over.
  return out.size() == want && i == packed.size();
}

// On a failure the result still holds what was read and drawn up to that point, so check error
// before relying on the rest.
PictFile ReadPict(const std::string& bytes) {
  PictFile f;
  try {
    Reader r(bytes);
    const std::string header = r.Bytes(kHeaderBytes);
    if (header.find_first_not_of('\0') != std::string::npos) throw Failure("application header is not zeros");
    f.picSize = r.U16();
    // Only the low 16 bits of the length fit the word: 70000 bytes after the header are stored as
    // 4464.
    if (size_t(f.picSize) != ((bytes.size() - kHeaderBytes) & 0xFFFF)) throw Failure("picture size word");
    const Rect frame = ReadRect(r);
    if (frame.top != 0 || frame.left != 0 || frame.bottom <= 0 || frame.right <= 0) throw Failure("frame");
    f.frameWidth = frame.right;
    f.frameHeight = frame.bottom;
    // Each U16() moves on by a word; || evaluates from left to right, so the words are checked in
    // file order.
    if (r.U16() != 0x0011 || r.U16() != 0x02FF || r.U16() != 0x0C00) throw Failure("not a version 2 picture");
    if (r.U16() != 0xFFFE || r.U16() != 0) throw Failure("not an extended version 2 header");
    // Fixed point with 16 fraction bits: 0x00480000 gives 72.0.
    f.hRes = r.U32() / 65536.0;
    f.vRes = r.U32() / 65536.0;
    const Rect source = ReadRect(r);
    if (source.bottom != frame.bottom || source.right != frame.right) throw Failure("source rectangle");
    r.U32();
    f.image = QImage(f.frameWidth, f.frameHeight, QImage::Format_RGB32);
    f.image.fill(Qt::white);
    ReadOps(r, f);
  } catch (const Failure& e) {
    f.error = e.what();
  }
  return f;
}

std::string ImageDifference(const QImage& actual, const QImage& expected) {
  // Comes first because the loops below read both images at coordinates taken from actual.
  if (actual.size() != expected.size())
    return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) + " instead of " +
           std::to_string(expected.width()) + "x" + std::to_string(expected.height());
  int differing = 0;
  std::string first;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x)
      if (actual.pixel(x, y) != expected.pixel(x, y)) {
        // Keeps the first difference in row order but goes on counting, so the message tells a
        // stray pixel from a shifted picture.
        if (differing++ == 0)
          first = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                  QColor(actual.pixel(x, y)).name().toStdString() + " instead of " +
                  QColor(expected.pixel(x, y)).name().toStdString();
      }
  return differing == 0 ? "" : first + " (" + std::to_string(differing) + " pixels differ)";
}
