// PICT files of bitmaps: the exact bytes of a small picture, PackBits, the
// row forms chosen by width and depth, strips for wide pictures, the size
// limit, and pixels read back through the test reader.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <QImage>

#include "framework/packbits.h"
#include "framework/pictfile.h"
#include "framework/picture.h"
#include "support/pictreader.h"

namespace {

// Bytes are taken as unsigned, since a negative char would index outside the digits.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Characters that are not hex digits are skipped, so expected bytes can be grouped with spaces.
// Digits are then paired across the gaps, and a last digit without a partner is dropped.
std::string FromHex(std::string hex) {
  std::string out;
  std::string digits;
  for (char c : hex)
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) out += char(std::stoi(digits.substr(i, 2), nullptr, 16));
  return out;
}

// A picture of random colours, the same for the same seed.
std::unique_ptr<rb::Picture> Noise(int width, int height, int depth, unsigned seed) {
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(random() & 255, random() & 255, random() & 255));
  return rb::Picture::FromImage(image, depth);
}

// A refusal fails the test with the writer's reason but does not stop it; the caller still gets
// whatever bytes there are.
std::string Pict(const rb::Picture& picture, int format = rb::kPictBitmap) {
  std::string bytes;
  std::string why;
  EXPECT_TRUE(rb::PictFileBytes(picture, format, bytes, &why)) << why;
  return bytes;
}

TEST(PictBitmap, SmallPictureHasTheExactBytesEveryReaderTakes) {
  // Two rows of four pixels: red x 4; blue, blue, white, black.
  QImage image(4, 2, QImage::Format_RGB32);
  for (int x = 0; x < 4; ++x) image.setPixel(x, 0, qRgb(255, 0, 0));
  image.setPixel(0, 1, qRgb(0, 0, 255));
  image.setPixel(1, 1, qRgb(0, 0, 255));
  image.setPixel(2, 1, qRgb(255, 255, 255));
  image.setPixel(3, 1, qRgb(0, 0, 0));
  const std::string bytes = Pict(*rb::Picture::FromImage(image, 32));
  const std::string expected = FromHex(
      "0092 0000 0000 0002 0004"
      "0011 02FF 0C00 FFFE 0000 0048 0000 0048 0000 0000 0000 0002 0004 0000 0000"
      "001E 0001 000A 0000 0000 0002 0004"
      "009A 0000 00FF 8010 0000 0000 0002 0004 0000 0004 0000 0000"
      "0048 0000 0048 0000 0010 0020 0003 0008 0000 0000 0000 0000 0000 0000"
      "0000 0000 0002 0004 0000 0000 0002 0004 0000"
      "04 FD FF F9 00"
      "0D FF 00 00 FF FE 00 01 FF 00 FE FF 00 00"
      "00"
      "00FF");
  // The picture data follows 512 zero bytes. The size is asserted first, so that the cuts below
  // stay inside the string.
  ASSERT_EQ(bytes.size(), 512 + expected.size());
  EXPECT_EQ(bytes.substr(0, 512), std::string(512, '\0'));
  // Compared as hex so that a mismatch can be read in the failure message.
  EXPECT_EQ(Hex(bytes.substr(512)), Hex(expected));
}

TEST(PictBitmap, PackBitsRoundTripsWithinItsBound) {
  std::mt19937 random(7);
  for (int unit : {1, 2}) {
    // The counts sit on both sides of 128 units, the most that one literal packet can hold, and
    // include no data at all.
    for (size_t units : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(127), size_t(128), size_t(129), size_t(255),
                         size_t(256), size_t(1000)}) {
      // Noise, runs of one value, and a mix of short runs and literals.
      for (int pattern = 0; pattern < 3; ++pattern) {
        std::string data(units * size_t(unit), '\0');
        for (size_t i = 0; i < data.size(); ++i) {
          if (pattern == 0) data[i] = char(random());
          // Each value lasts 200 units, longer than one packet can repeat, so a run has to be
          // split. With 1000 units there are five values.
          if (pattern == 1) data[i] = char(i / size_t(unit * 200));
          // About one byte in three is random, the others change every three units, so the packer
          // keeps switching between short runs and literals.
          if (pattern == 2) data[i] = char((random() % 3 == 0) ? random() : i / size_t(unit * 3));
        }
        std::string packed;
        rb::PackBits(reinterpret_cast<const uint8_t*>(data.data()), units, unit, packed);
        std::string unpacked;
        ASSERT_TRUE(UnpackBits(packed, units, unit, unpacked)) << unit << " " << units << " " << pattern;
        EXPECT_EQ(unpacked, data) << unit << " " << units << " " << pattern;
        EXPECT_LE(packed.size(), rb::PackBitsBound(data.size())) << unit << " " << units << " " << pattern;
        // Walks the packets by their flags. A flag of 0 or more is followed by flag + 1 literal
        // units, a negative one by a single unit to repeat: with two-byte units, flag 3 means a
        // step of 1 + 4 * 2 = 9 bytes.
        for (size_t i = 0; i < packed.size();) {
          const int flag = static_cast<signed char>(packed[i]);
          EXPECT_NE(flag, -128);  // the flag a decoder skips is never written
          i += 1 + size_t(flag >= 0 ? (flag + 1) * unit : unit);
        }
      }
    }
  }
}

// The row form readers agree on depends on the width: raw rows below 8
// bytes, a 252-byte row for 16-bit widths 101 to 125, an alpha plane for
// 32-bit widths 1, 2 and 63 to 66, a count word above 250 bytes.
TEST(PictBitmap, RowFormsFollowTheWidthAndThePixelsReadBack) {
  struct Row {
    int width;
    int depth;
    int rowBytes;
    int packType;
    int cmpCount;
  };
  // Widths stand at the edges of each form. At 16 bits, 101 pixels need 202 bytes but get 252,
  // while 126 pixels need 252 anyway. The widths 4095 at 32 bits and 8191 at 16 bits are the last
  // ones written as a single pixmap.
  const Row rows[] = {
      {1, 16, 2, 1, 3},        {3, 16, 6, 1, 3},     {4, 16, 8, 3, 3},     {100, 16, 200, 3, 3},
      {101, 16, 252, 3, 3},    {125, 16, 252, 3, 3}, {126, 16, 252, 3, 3}, {127, 16, 254, 3, 3},
      {1, 32, 4, 1, 4},        {2, 32, 8, 4, 4},     {3, 32, 12, 4, 3},    {62, 32, 248, 4, 3},
      {63, 32, 252, 4, 4},     {66, 32, 264, 4, 4},  {67, 32, 268, 4, 3},  {4095, 32, 16380, 4, 3},
      {8191, 16, 16382, 3, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + " px, " + std::to_string(row.depth) + " bits");
    const auto picture = Noise(row.width, 3, row.depth, unsigned(row.width));
    const PictFile file = ReadPict(Pict(*picture));
    ASSERT_TRUE(file.ok()) << file.error;
    ASSERT_EQ(file.pixmaps.size(), 1u);
    EXPECT_EQ(file.pixmaps[0].rowBytes, row.rowBytes);
    EXPECT_EQ(file.pixmaps[0].packType, row.packType);
    EXPECT_EQ(file.pixmaps[0].cmpCount, row.cmpCount);
    EXPECT_EQ(file.pixmaps[0].pixelSize, row.depth);
    // The reference is the picture's own image, not the noise it was made from, so colour detail
    // that a 16-bit picture cannot hold does not count as a difference.
    EXPECT_EQ(ImageDifference(file.image, picture->ToImage().convertToFormat(QImage::Format_RGB32)), "");
  }
}

TEST(PictBitmap, WidePicturesAreWrittenAsStripsSideBySide) {
  struct Row {
    int width;
    int depth;
    std::vector<int> strips;
  };
  // A row of 16384 bytes is already split: 4096 pixels at 32 bits, 8192 at 16. At 32 bits, 8192
  // pixels take three strips, because halves of 4096 would again be too wide. The cuts fall at
  // 8192 / 3 = 2730 and 16384 / 3 = 5461, rounded down, which leaves 2730, 2731 and 2731.
  for (const Row& row : {Row{5000, 32, {2500, 2500}}, Row{4096, 32, {2048, 2048}}, Row{8192, 32, {2730, 2731, 2731}},
                         Row{8192, 16, {4096, 4096}}, Row{4096, 16, {4096}}}) {
    SCOPED_TRACE(std::to_string(row.width) + " px, " + std::to_string(row.depth) + " bits");
    const auto picture = Noise(row.width, 2, row.depth, 3);
    const PictFile file = ReadPict(Pict(*picture));
    ASSERT_TRUE(file.ok()) << file.error;
    std::vector<int> widths;
    int left = 0;
    for (const PictPixmap& pm : file.pixmaps) {
      widths.push_back(pm.width);
      // Strips come in order from the left, each starting where the one before ended, with no gap
      // or overlap.
      EXPECT_EQ(pm.left, left);
      left += pm.width;
    }
    EXPECT_EQ(widths, row.strips);
    EXPECT_EQ(ImageDifference(file.image, picture->ToImage().convertToFormat(QImage::Format_RGB32)), "");
  }
}

TEST(PictBitmap, HeaderKeeps72DpiWhateverThePictureResolution) {
  auto picture = Noise(3, 2, 32, 1);
  // A resolution other than 72 shows that it neither reaches the header nor scales the frame,
  // which stays 3 by 2 pixels.
  picture->SetResolution(144, 144);
  const PictFile file = ReadPict(Pict(*picture));
  ASSERT_TRUE(file.ok()) << file.error;
  EXPECT_EQ(file.hRes, 72.0);
  EXPECT_EQ(file.vRes, 72.0);
  EXPECT_EQ(file.frameWidth, 3);
  EXPECT_EQ(file.frameHeight, 2);
}

TEST(PictBitmap, PicturesTooLargeOrOfUnknownFormatAreRefusedWithAReason) {
  struct Row {
    int width, height, format;
    bool written;
  };
  // 32767 is the largest side written. One more is refused for a width as for a height, and for
  // the vector format too; the last row has a fine size but a format number the writer does not
  // know.
  for (const Row& row : {Row{32767, 1, rb::kPictBitmap, true}, Row{32768, 1, rb::kPictBitmap, false},
                         Row{1, 32768, rb::kPictVector, false}, Row{5, 5, 2, false}}) {
    rb::Picture picture(row.width, row.height, row.height > 1000 ? 0 : 16);
    std::string bytes;
    std::string why;
    EXPECT_EQ(rb::PictFileBytes(picture, row.format, bytes, &why), row.written) << row.width << "x" << row.height;
    // The reason is filled in exactly when the picture is refused, so a caller can show it as it
    // stands.
    EXPECT_EQ(why.empty(), row.written) << why;
    // The wording is checked for the too-wide picture alone: its reason has to name the limit,
    // written with a comma.
    if (row.width > 32767) {
      EXPECT_NE(why.find("32,767"), std::string::npos) << why;
    }
  }
}

}  // namespace
