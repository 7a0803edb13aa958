// The text shape: placement by the shape alignment code, which changes
// place the text again and which do not, grid changes, rotation, and the
// text metrics it reads.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/stringshape.h"
#include "vector/cstringshape.h"
#include "vector/mfont.h"

namespace {

// "Monaco" at 10 is DejaVu Sans Mono: every character 6 pixels wide, ascent
// 9, line height 11. The tables below count on these.
std::shared_ptr<CStringShape> Shape(const std::string& text, int code) {
  auto shape = std::make_shared<CStringShape>();
  shape->SetFont("Monaco", 10, false, false, false);
  shape->SetX(100);
  shape->SetY(50);
  shape->SetText(text, code);
  return shape;
}

double InnerX(const CStringShape& s) { return s.InnerText().X(); }
double InnerY(const CStringShape& s) { return s.InnerText().Y(); }

TEST(TextShape, TheFontMetricsTheTablesCountOn) {
  auto shape = Shape("abcde", 0);
  EXPECT_EQ(shape->StringWidth(), 30);
  EXPECT_EQ(shape->TextAscent(), 9);
  EXPECT_EQ(shape->TextHeight(), 11);
}

TEST(TextShape, TheCodePutsItsPointOfTheTextOnTheAnchor) {
  struct Row {
    int code;
    double x, y;
  };
  // Anchor (100, 50); the text 30 wide, ascent 9, line height 11. A code of
  // 3 in the low bits leaves x where a first placement at code 0 put it.
  const Row rows[] = {{4, 115, 59},  {9, 100, 54.5}, {6, 85, 59},      {13, 100, 48},  {0, 115, 50},
                      {15, 115, 48}, {1, 100, 50},   {2, 85, 50},      {8, 115, 54.5}, {12, 115, 48},
                      {19, 115, 50}, {-1, 115, 48},  {16 + 5, 100, 59}};
  for (const Row& row : rows) {
    auto shape = Shape("abcde", 0);
    shape->SetAlignment(row.code);
    EXPECT_EQ(shape->Alignment(), row.code);
    EXPECT_DOUBLE_EQ(InnerX(*shape), row.x) << row.code;
    EXPECT_DOUBLE_EQ(InnerY(*shape), row.y) << row.code;
  }
  auto empty = Shape("", 4);
  for (int code : {0, 1, 2}) {
    empty->SetAlignment(code);
    EXPECT_DOUBLE_EQ(InnerX(*empty), 100) << "an empty text has width 0";
  }
}

// Whether an operation placed the text: the inner text is pushed away first;
// a placement brings it back.
bool Places(CStringShape& shape, const std::function<void(CStringShape&)>& change) {
  auto inner = std::const_pointer_cast<rb::Object2D>(shape.rb::Group2D::Item(0));
  inner->SetX(-999);
  change(shape);
  return InnerX(shape) != -999;
}

TEST(TextShape, OnlyRealChangesPlaceTheText) {
  struct Row {
    const char* name;
    std::function<void(CStringShape&)> change;
    bool places;
  };
  const Row rows[] = {
      {"same text", [](CStringShape& s) { s.SetText("abcde"); }, false},
      {"text in other letter case", [](CStringShape& s) { s.SetText("ABCDE"); }, true},
      {"same font in other letter case", [](CStringShape& s) { s.SetTextFont("MONACO"); }, false},
      {"SetFont, nothing changed", [](CStringShape& s) { s.SetFont("monaco", 10, false, false, false); }, false},
      {"SetFont, bold", [](CStringShape& s) { s.SetFont("Monaco", 10, true, false, false); }, true},
      {"same size", [](CStringShape& s) { s.SetTextSize(10); }, false},
      {"another size", [](CStringShape& s) { s.SetTextSize(10.5); }, true},
      {"same underline", [](CStringShape& s) { s.SetUnderline(false); }, false},
      {"italic", [](CStringShape& s) { s.SetItalic(true); }, true},
      {"same code", [](CStringShape& s) { s.SetAlignment(4); }, false},
      {"SetText, same text, -1", [](CStringShape& s) { s.SetText("abcde", -1); }, false},
      {"SetText, same text, new code", [](CStringShape& s) { s.SetText("abcde", 9); }, true},
      {"SetText, new text, -1", [](CStringShape& s) { s.SetText("xyz", -1); }, true},
      {"same grid", [](CStringShape& s) { s.SetXYgrid(1, 1); }, false},
      {"a grid of 0", [](CStringShape& s) { s.SetXYgrid(0, 5); }, false},
      {"another grid", [](CStringShape& s) { s.SetYgrid(2); }, true},
      {"fill and colour", [](CStringShape& s) { s.SetFill(0), s.SetFillColor(rb::RGB(1, 1, 1)); }, false},
      {"renderer flag", [](CStringShape& s) { s.SetUseOldRenderer(true); }, false},
  };
  for (const Row& row : rows) {
    auto shape = Shape("abcde", 4);
    EXPECT_EQ(Places(*shape, row.change), row.places) << row.name;
  }
}

TEST(TextShape, SetTextWithoutACodeKeepsTheCode) {
  auto shape = Shape("abcde", 9);
  shape->SetText("abc", -1);
  EXPECT_EQ(shape->Alignment(), 9);
  EXPECT_EQ(shape->Text(), "abc");
  EXPECT_DOUBLE_EQ(InnerX(*shape), 100);  // centred again
  shape->SetText("abc", 4);
  EXPECT_EQ(shape->Alignment(), 4);
  EXPECT_DOUBLE_EQ(InnerX(*shape), 109);
}

TEST(TextShape, MovingTheAnchorMovesThePlacedTextWithoutMeasuring) {
  auto shape = Shape("abcde", 4);
  shape->SetX(110);
  EXPECT_DOUBLE_EQ(InnerX(*shape), 125);
  EXPECT_DOUBLE_EQ(shape->X(), 110);
  auto inner = std::const_pointer_cast<rb::Object2D>(shape->rb::Group2D::Item(0));
  inner->SetX(0);  // a move carries the text where it is, measured or not
  shape->SetY(60);
  EXPECT_DOUBLE_EQ(InnerX(*shape), 0);
  EXPECT_DOUBLE_EQ(InnerY(*shape), 69);
}

TEST(TextShape, ANewGridMovesTheAnchorToItsGridPlaceAndKeepsTheSize) {
  auto shape = std::make_shared<CStringShape>();
  shape->SetXYgrid(6, 11);
  shape->SetX(10);
  shape->SetY(2);
  shape->SetFont("Monaco", 10, false, false, false);
  shape->SetText("abcde", 4);
  const rb::Group2D& pixels = *shape;
  EXPECT_DOUBLE_EQ(pixels.X(), 60);
  EXPECT_DOUBLE_EQ(pixels.Y(), 22);
  shape->SetXYgrid(12, 22);
  EXPECT_DOUBLE_EQ(pixels.X(), 120);
  EXPECT_DOUBLE_EQ(pixels.Y(), 44);
  EXPECT_DOUBLE_EQ(shape->X(), 10);
  EXPECT_DOUBLE_EQ(shape->Y(), 2);
  EXPECT_EQ(shape->TextSize(), 10);
  EXPECT_DOUBLE_EQ(InnerX(*shape), 135);
  EXPECT_DOUBLE_EQ(InnerY(*shape), 53);
}

TEST(TextShape, ATurnedTextStaysTurnedAboutItsAnchorThroughChanges) {
  auto shape = Shape("abcde", 4);
  shape->SetRotation(0.5);
  for (const auto& change : std::vector<std::function<void(CStringShape&)>>{
           [](CStringShape& s) { s.SetText("abcdefgh"); }, [](CStringShape& s) { s.SetTextSize(12); },
           [](CStringShape& s) { s.SetXYgrid(2, 2); }}) {
    change(*shape);
    EXPECT_DOUBLE_EQ(shape->Rotation(), 0.5);
    EXPECT_DOUBLE_EQ(shape->InnerText().Rotation(), 0.5);
    // The alignment point (left end, top) lies on the anchor: the text's
    // centre sits at half its width along the turned baseline and its
    // ascent across it.
    const double w = shape->StringWidth();
    const double a = shape->TextAscent();
    const rb::Group2D& anchor = *shape;
    const double c = std::cos(0.5), s = std::sin(0.5);
    EXPECT_NEAR(InnerX(*shape), anchor.X() + w / 2 * c - a * s, 1e-9);
    EXPECT_NEAR(InnerY(*shape), anchor.Y() + w / 2 * s + a * c, 1e-9);
  }
}

TEST(TextShape, ANewShapeHasCodeZeroGridOneAndTheCurrentRenderer) {
  CStringShape shape;
  EXPECT_EQ(shape.Alignment(), 0);
  EXPECT_EQ(shape.Xgrid(), 1.0);
  EXPECT_EQ(shape.Ygrid(), 1.0);
  EXPECT_EQ(shape.X(), 0);
  EXPECT_EQ(shape.Y(), 0);
  EXPECT_FALSE(shape.UseOldRenderer());
  EXPECT_EQ(shape.Count(), 1);
  EXPECT_EQ(shape.Fill(), shape.InnerText().Fill());
}

TEST(TextMetrics, SizesAreMeasuredAtTheirWholePartOnTheSharedWorkGraphics) {
  rb::StringShape text;
  text.SetText("abcde");
  text.SetTextFont("Monaco");
  text.SetTextSize(10.7);
  EXPECT_EQ(MFont::StringWidth(text, false), 30);
  EXPECT_EQ(MFont::GetWkG()->TextSize(), 10);
  EXPECT_EQ(MFont::TextFont("Osaka"), "Osaka");

  // The width leaves the renderer flag as the last ascent or height set it.
  MFont::TextAscent(text, true);
  MFont::StringWidth(text, false);
  EXPECT_TRUE(MFont::GetWkG()->UseOldRenderer());
  MFont::TextHeight(text, false);
  MFont::StringWidth(text, true);
  EXPECT_FALSE(MFont::GetWkG()->UseOldRenderer());

  // A Graphics given keeps the shape's settings; the work graphics is untouched.
  rb::Picture picture(1, 1, 1);
  rb::Graphics* g = picture.Graphics();
  text.SetBold(true);
  text.SetTextFont("System");
  const int ascent = MFont::TextAscent(text, true, g);
  EXPECT_EQ(ascent, g->TextAscent());
  EXPECT_EQ(g->TextFont(), "System");
  EXPECT_EQ(g->TextSize(), 10);
  EXPECT_TRUE(g->Bold());
  EXPECT_TRUE(g->UseOldRenderer());
  EXPECT_FALSE(MFont::GetWkG()->Bold());
}

}  // namespace
