// PICT files of vector pictures: what they draw equals the bitmap of the
// same objects, shapes are clipped to the frame, texts carry their font,
// style, colour and place, long texts are split, and the pen, colour and
// font opcodes appear only when they change.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <QFontInfo>
#include <QFontMetricsF>

#include "framework/curveshape.h"
#include "framework/fonts.h"
#include "framework/group2d.h"
#include "framework/linerun.h"
#include "framework/macroman.h"
#include "framework/pictfile.h"
#include "framework/picture.h"
#include "framework/rectshape.h"
#include "framework/stringshape.h"
#include "support/pictreader.h"

namespace {

constexpr uint16_t kShortLine = 0x0022;
constexpr uint16_t kLine = 0x0020;
constexpr uint16_t kPaintRect = 0x0031;
constexpr uint16_t kFrameRect = 0x0030;
constexpr uint16_t kRGBFgCol = 0x001A;
constexpr uint16_t kPnSize = 0x0007;
constexpr uint16_t kLongText = 0x0028;
constexpr uint16_t kFontName = 0x002C;

std::shared_ptr<rb::CurveShape> Line(double x1, double y1, double x2, double y2, double width, uint32_t colour) {
  auto line = std::make_shared<rb::CurveShape>();
  line->SetX(x1);
  line->SetY(y1);
  line->SetX2(x2);
  line->SetY2(y2);
  line->SetBorderWidth(width);
  line->SetBorderColor(rb::Color::FromInteger(colour));
  return line;
}

std::shared_ptr<rb::RectShape> Rect(double left, double top, double w, double h, bool filled, uint32_t colour) {
  auto rect = std::make_shared<rb::RectShape>();
  rect->SetX(left + w / 2);
  rect->SetY(top + h / 2);
  rect->SetWidth(w);
  rect->SetHeight(h);
  rect->SetFill(filled ? 100 : 0);
  rect->SetBorder(filled ? 0 : 100);
  rect->SetFillColor(rb::Color::FromInteger(colour));
  rect->SetBorderColor(rb::Color::FromInteger(colour));
  rect->SetBorderWidth(2);
  return rect;
}

std::shared_ptr<rb::StringShape> Text(const std::string& text, double centreX, double baseline) {
  auto shape = std::make_shared<rb::StringShape>();
  shape->SetText(text);
  shape->SetTextFont("Monaco");
  shape->SetTextSize(10);
  shape->SetX(centreX);
  shape->SetY(baseline);
  return shape;
}

PictFile Vector(int width, int height, std::shared_ptr<rb::Group2D> objects) {
  rb::Picture picture(width, height, 1);
  picture.SetObjects(std::move(objects));
  std::string bytes;
  std::string why;
  EXPECT_TRUE(rb::PictFileBytes(picture, rb::kPictVector, bytes, &why)) << why;
  PictFile file = ReadPict(bytes);
  EXPECT_TRUE(file.ok()) << file.error;
  return file;
}

QImage Bitmap(int width, int height, std::shared_ptr<rb::Group2D> objects) {
  rb::Picture picture(width, height, 32);
  picture.SetObjects(std::move(objects));
  return picture.Flattened();
}

// Lines and rectangles of a map row, some hanging over the frame's edges.
std::shared_ptr<rb::Group2D> MapLikeDrawing() {
  auto g = std::make_shared<rb::Group2D>();
  g->Append(Line(0, 10, 120, 10, 0.5, 0x444444));     // base line
  g->Append(Line(7.3, 3, 7.3, 17, 0.8, 0x444444));    // a tick
  g->Append(Line(-3, 12, -3, 30, 1, 0xEE0000));       // wholly left of the frame
  g->Append(Line(59.9, -4, 59.9, 16, 1, 0xEE0000));   // over the top edge
  g->Append(Line(80.2, 4, 80.2, 16, 2, 0xEE00FF));    // a 2-pixel pen
  g->Append(Line(10, 25, 30, 35, 1, 0x000000));       // slanted
  g->Append(Rect(90, 2, 20, 10, true, 0x5555EE));     // filled
  g->Append(Rect(95, 15, 40, 10, false, 0x008800));   // framed, over the right edge
  g->Append(Rect(-50, -50, 10, 10, true, 0x5555EE));  // wholly outside
  auto run = std::make_shared<rb::LineRun>();
  run->SetBorderWidth(1);
  run->SetBorderColor(rb::Color::FromInteger(0xEE0000));
  for (double x : {20.2, 20.6, 21.1, 40.0, 119.9}) run->Append(x, 4, x, 16);
  g->Append(run);
  return g;
}

TEST(PictVector, LinesAndRectanglesDrawTheSamePixelsAsTheBitmap) {
  const PictFile file = Vector(120, 40, MapLikeDrawing());
  EXPECT_EQ(ImageDifference(file.image, Bitmap(120, 40, MapLikeDrawing())), "");
  EXPECT_EQ(file.frameWidth, 120);
  EXPECT_EQ(file.frameHeight, 40);
  EXPECT_TRUE(file.pixmaps.empty());
}

TEST(PictVector, ShapesOutsideTheFrameAreLeftOutAndCutShapesStayInside) {
  const PictFile file = Vector(120, 40, MapLikeDrawing());
  // Lines: the tick, the 2-pixel line, the slanted line and four run lines
  // (two of the five share a column). Painted as their visible rectangles:
  // the base line (its last pixel hangs over the right edge), the line over
  // the top edge and three sides of the framed rectangle (the fourth is
  // outside); and the filled rectangle.
  EXPECT_EQ(file.Count(kShortLine) + file.Count(kLine), 7);
  EXPECT_EQ(file.Count(kFrameRect), 0);
  EXPECT_EQ(file.Count(kPaintRect), 1 + 1 + 3 + 1);
  // Colour and pen opcodes only when they change.
  EXPECT_EQ(file.Count(kPnSize), 3);  // 1, 2, 1
  EXPECT_LE(file.Count(kRGBFgCol), 10);
}

TEST(PictVector, TextCarriesItsFontStyleColourAndPlace) {
  auto g = std::make_shared<rb::Group2D>();
  auto plain = Text("EcoRI 5", 60.3, 20.6);
  plain->SetFillColor(rb::Color::FromInteger(0x102030));
  auto styled = Text("HindIII", 60, 40);
  styled->SetBold(true);
  styled->SetUnderline(true);
  styled->SetTextFont("System");
  styled->SetTextSize(12.9);
  g->Append(plain);
  g->Append(styled);
  const PictFile file = Vector(200, 60, g);
  ASSERT_EQ(file.texts.size(), 2u);

  const QFont mono = rb::MakeFont("Monaco", 10);
  const double width = QFontMetricsF(mono).horizontalAdvance("EcoRI 5");
  EXPECT_EQ(file.texts[0].x, int(std::floor(60.3 - width / 2 + 0.5)));
  EXPECT_EQ(file.texts[0].y, 21);
  EXPECT_EQ(file.texts[0].macRoman, "EcoRI 5");
  EXPECT_EQ(file.texts[0].fontName, QFontInfo(mono).family().toStdString());
  EXPECT_EQ(file.texts[0].fontName, "DejaVu Sans Mono");
  EXPECT_GE(file.texts[0].fontId, 1024);
  EXPECT_EQ(file.texts[0].size, 10);
  EXPECT_EQ(file.texts[0].face, 0);
  EXPECT_EQ(file.texts[0].color, QColor(0x10, 0x20, 0x30));

  EXPECT_EQ(file.texts[1].fontName, "DejaVu Sans");
  EXPECT_NE(file.texts[1].fontId, file.texts[0].fontId);
  EXPECT_EQ(file.texts[1].size, 12);
  EXPECT_EQ(file.texts[1].face, 1 | 4);
  EXPECT_EQ(file.texts[1].color, QColor(0, 0, 0));
  EXPECT_EQ(file.Count(kFontName), 2);
}

TEST(PictVector, TextIsWrittenInMacRomanWithSubstitutes) {
  EXPECT_EQ(rb::ToMacRoman(U"Caf\u00E9 \u00B5g \u20AC\u2026"), "Caf\x8E \xB5g \xDB\xC9");
  EXPECT_EQ(rb::ToMacRoman(U"\u3042\U0001F600\x01\t"), "???\t");
  auto g = std::make_shared<rb::Group2D>();
  g->Append(Text("5\u2019-\u00C5", 50, 20));
  EXPECT_EQ(Vector(100, 30, g).texts.at(0).macRoman, "5\xD5-\x81");
}

TEST(PictVector, LongTextIsSplitIntoRunsOnOneBaselineNothingDropped) {
  std::string text;
  for (int i = 0; i < 600; ++i) text += char('a' + i % 26);
  auto g = std::make_shared<rb::Group2D>();
  g->Append(Text(text, 2000, 30));
  const PictFile file = Vector(4000, 40, g);
  ASSERT_EQ(file.Count(kLongText), 3);
  const QFontMetricsF metrics(rb::MakeFont("Monaco", 10));
  const double left = 2000 - metrics.horizontalAdvance(QString::fromStdString(text)) / 2;
  std::string joined;
  for (size_t i = 0; i < file.texts.size(); ++i) {
    const PictText& run = file.texts[i];
    EXPECT_EQ(run.y, 30);
    EXPECT_EQ(run.x,
              int(std::floor(left + metrics.horizontalAdvance(QString::fromStdString(text.substr(0, 255 * i))) + 0.5)));
    joined += run.macRoman;
  }
  EXPECT_EQ(file.texts[0].macRoman.size(), 255u);
  EXPECT_EQ(joined, text);
}

TEST(PictVector, TextLeftOfTheFrameLosesTheCharactersOutsideAndTextAboveItIsLeftOut) {
  const double charWidth = QFontMetricsF(rb::MakeFont("Monaco", 10)).horizontalAdvance("a");
  auto g = std::make_shared<rb::Group2D>();
  g->Append(Text("abcdef", 2.5 * charWidth, 20));  // starts half a character left of 0
  g->Append(Text("above", 50, -1));
  g->Append(Text("below", 50, 60));
  const PictFile file = Vector(100, 30, g);
  ASSERT_EQ(file.texts.size(), 1u);
  EXPECT_EQ(file.texts[0].macRoman, "bcdef");
  EXPECT_GE(file.texts[0].x, 0);
}

TEST(PictVector, RepeatedLinesOfAGenomeSizedRowCollapseToTheirColumns) {
  // 20,000 cuts over a 600-pixel row: no more lines than columns.
  auto run = std::make_shared<rb::LineRun>();
  run->SetBorderColor(rb::Color::FromInteger(0xEE0000));
  for (int i = 0; i < 20000; ++i) {
    const double x = i * 600.0 / 20000;
    run->Append(x, 4, x, 16);
  }
  auto g = std::make_shared<rb::Group2D>();
  g->Append(run);
  const PictFile file = Vector(600, 20, g);
  EXPECT_EQ(file.Count(kShortLine) + file.Count(kLine), 600);
  EXPECT_EQ(ImageDifference(file.image, Bitmap(600, 20, g)), "");
}

// A page written from its shapes alone (no picture, so no pixels) is the
// file a picture holding them gives; its side is held to the PICT limit
// before anything is drawn.
TEST(PictVector, AShapesPageIsThePictureFileAndKeepsTheSideLimit) {
  rb::Picture picture(120, 40, 0);
  picture.SetObjects(MapLikeDrawing());
  std::string fromPicture;
  ASSERT_TRUE(rb::PictFileBytes(picture, rb::kPictVector, fromPicture));
  std::string fromShapes;
  ASSERT_TRUE(rb::PictVectorBytes(120, 40, *MapLikeDrawing(), fromShapes));
  EXPECT_EQ(fromShapes, fromPicture);

  struct Row {
    int width, height;
    bool written;
  };
  for (const Row& row : {Row{32767, 2, true}, Row{32768, 1, false}, Row{1, 32768, false}}) {
    std::string bytes;
    std::string why;
    EXPECT_EQ(rb::PictVectorBytes(row.width, row.height, *MapLikeDrawing(), bytes, &why), row.written)
        << row.width << "x" << row.height;
    EXPECT_EQ(why.find("32,767") != std::string::npos, !row.written) << why;
    if (row.written) {
      const PictFile file = ReadPict(bytes);
      ASSERT_TRUE(file.ok()) << file.error;
      EXPECT_EQ(file.frameWidth, row.width);
      EXPECT_EQ(file.frameHeight, row.height);
    }
  }
}

TEST(PictVector, APictureWithoutObjectsGivesItsPixels) {
  rb::Picture picture(3, 2, 32);
  picture.Graphics()->FillRect(0, 0, 1, 1);
  std::string bytes;
  ASSERT_TRUE(rb::PictFileBytes(picture, rb::kPictVector, bytes));
  const PictFile file = ReadPict(bytes);
  ASSERT_TRUE(file.ok()) << file.error;
  EXPECT_EQ(file.pixmaps.size(), 1u);
  EXPECT_EQ(file.image.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(file.image.pixel(1, 0), qRgb(255, 255, 255));
}

}  // namespace
