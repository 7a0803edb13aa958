// The stripe: what a new one holds, lines kept in runs, texts with and
// without a font of their own, texts cut to a width, rectangles, the grid
// taken from a font, and a change of grid reaching what was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/rectshape.h"
#include "vector/clinerun.h"
#include "vector/crectshape.h"
#include "vector/cstringshape.h"
#include "vector/cvectorgraphics.h"

namespace {

// Gives member i as the wanted kind, or null when it is another kind. The stripe keeps ownership,
// so the pointer is good only while the stripe holds that member.
template <typename Kind>
Kind* Member(const CVectorGraphics& stripe, int i) {
  return dynamic_cast<Kind*>(stripe.Item(i).get());
}

// A stripe in "Monaco" 10 (6-pixel columns, ascent 9, line height 11).
std::unique_ptr<CVectorGraphics> MonoStripe() {
  auto stripe = std::make_unique<CVectorGraphics>();
  stripe->SetScaleWithFont("Monaco", 10, false, false, false);
  return stripe;
}

TEST(Stripe, ANewStripeIsEmptyOnAGridOfOnePixel) {
  CVectorGraphics stripe;
  EXPECT_EQ(stripe.Xgrid(), 1.0);
  EXPECT_EQ(stripe.Ygrid(), 1.0);
  // The stripe's alignment is what a text drawn without one of its own receives, so this default
  // shows up again in the texts further down.
  EXPECT_EQ(stripe.Alignment(), 4);
  EXPECT_EQ(stripe.Height(), 0);
  EXPECT_EQ(stripe.Width(), 0);
  EXPECT_FALSE(stripe.UseOldRenderer());
  EXPECT_EQ(stripe.Count(), 0);
}

TEST(Stripe, TheGridTakenFromAFontIsItsAverageWidthAndAscentPlusOne) {
  auto stripe = MonoStripe();
  // 126 characters of 6 pixels make 756, so the average width taken for the x grid is exactly 6.
  EXPECT_EQ(stripe->StringWidthPixels(std::string(126, 'x')), 756);
  EXPECT_DOUBLE_EQ(stripe->Xgrid(), 6.0);
  EXPECT_DOUBLE_EQ(stripe->Ygrid(), 10.0);
  // Ascent and line height are given in rows, not pixels: 9 / 10 and 11 / 10, where 10 is the
  // ascent plus one that became the y grid.
  EXPECT_DOUBLE_EQ(stripe->TextAscent(), 0.9);
  EXPECT_DOUBLE_EQ(stripe->TextHeight(), 1.1);
  // A size is cut to a whole number, not rounded: 10.7 gives 10.
  stripe->SetTextSize(10.7);
  EXPECT_EQ(stripe->TextSize(), 10);
  stripe->SetUseOldRenderer(true);
  EXPECT_EQ(stripe->StringWidthPixels("abc"), 18);  // the classic renderer measures alike here
}

TEST(Stripe, LinesWithOnePenGoIntoOneRunAtTheEnd) {
  CVectorGraphics stripe;
  stripe.SetXYgrid(1, 20);
  stripe.SetBorderColor(rb::RGB(0xEE, 0, 0));
  stripe.DrawLine(5, 0.2, 5, 0.8);
  stripe.DrawLine(6, 0.2, 6, 0.8);
  stripe.SetBorderColor(rb::RGB(0xEE, 0, 0xFF));  // a methylated cut
  stripe.DrawLine(7, 0.2, 7, 0.8);
  // The pen is that of the first run again, but the line may not go back into it. Only the last
  // member is considered, because joining an earlier run would draw this line under what came
  // after.
  stripe.SetBorderColor(rb::RGB(0xEE, 0, 0));
  stripe.DrawLine(8, 0.2, 8, 0.8);
  stripe.DrawString("a", 1, 1);
  stripe.DrawLine(9, 0.2, 9, 0.8);  // after a text: a new run, drawn over it
  ASSERT_EQ(stripe.Count(), 5);
  // The count of each member in order, with -1 where the member is the text and not a run.
  const std::vector<int> counts{2, 1, 1, -1, 1};
  for (int i = 0; i < stripe.Count(); ++i) {
    auto* run = Member<CLineRun>(stripe, i);
    EXPECT_EQ(run ? run->Count() : -1, counts[size_t(i)]) << i;
  }
  EXPECT_EQ(Member<CLineRun>(stripe, 1)->BorderColor(), rb::RGB(0xEE, 0, 0xFF));
  const auto line = Member<CLineRun>(stripe, 0)->Item(1);
  EXPECT_EQ(line, (rb::LineRun::Line{6, 4, 6, 16}));  // y rounded to whole pixels
}

TEST(Stripe, LinesTakeTheShiftOfTheirMomentAndTextsNone) {
  CVectorGraphics stripe;
  stripe.SetXYgrid(10, 10);
  stripe.DrawLine(1, 1, 2, 1);
  // The shift is in pixels and touches only lines drawn from here on: 10 - 1 = 9 and 10 + 1 = 11.
  // Setting it back to 0 afterwards does not move them, since it is part of the stored pixels.
  stripe.Shift(-1, 1);
  stripe.DrawLine(1, 1, 2, 1);
  stripe.DrawString("a", 1, 1, 0, 0);
  stripe.Shift(0, 0);
  ASSERT_EQ(stripe.Count(), 3);
  EXPECT_EQ(Member<CLineRun>(stripe, 0)->Item(0), (rb::LineRun::Line{10, 10, 20, 10}));
  EXPECT_EQ(Member<CLineRun>(stripe, 1)->Item(0), (rb::LineRun::Line{9, 11, 19, 11}));
  // A text has its position in pixels as a group, so it is read through rb::Group2D; 10 and 10
  // show that the shift of that moment was not added.
  const rb::Group2D& text = *Member<CStringShape>(stripe, 2);
  EXPECT_EQ(text.X(), 10);
  EXPECT_EQ(text.Y(), 10);
}

TEST(Stripe, TextsTakeTheStripesSettingsUnlessTheyHaveTheirOwn) {
  auto stripe = MonoStripe();
  stripe->SetFill(100);
  stripe->SetFillColor(rb::RGB(1, 2, 3));
  // After the position the arguments are rotation, alignment, font and size. This text names none
  // of them and has to take all four from the stripe.
  stripe->DrawString("plain", 2, 1);
  stripe->DrawString("left", 2, 1, 0, 0);
  stripe->DrawString("own size", 2, 1, 0, -1, "", 10.7);
  stripe->DrawString("own font", 2, 1, 0.3, -1, "System");
  const CStringShape& plain = *Member<CStringShape>(*stripe, 0);
  EXPECT_EQ(plain.Alignment(), 4);
  EXPECT_EQ(plain.TextFont(), "Monaco");
  EXPECT_EQ(plain.TextSize(), 10);
  EXPECT_EQ(plain.FillColor(), rb::RGB(1, 2, 3));
  EXPECT_EQ(plain.Xgrid(), 6);
  EXPECT_DOUBLE_EQ(plain.rb::Group2D::X(), 12);
  EXPECT_FALSE(stripe->HasCustomFontSetting(&plain));
  EXPECT_EQ(Member<CStringShape>(*stripe, 1)->Alignment(), 0);
  const CStringShape& ownSize = *Member<CStringShape>(*stripe, 2);
  // The size asked for, 10.7, is cut to 10 and so equals the stripe's. The text still counts as
  // having its own font setting: what matters is that a size was given, not that it differs.
  EXPECT_EQ(ownSize.TextSize(), 10);
  EXPECT_TRUE(stripe->HasCustomFontSetting(&ownSize));
  const CStringShape& ownFont = *Member<CStringShape>(*stripe, 3);
  EXPECT_EQ(ownFont.TextFont(), "System");
  EXPECT_EQ(ownFont.Rotation(), 0.3);
  EXPECT_TRUE(stripe->HasCustomFontSetting(&ownFont));
  // The stripe's own font state is back.
  EXPECT_EQ(stripe->TextFont(), "Monaco");
  EXPECT_EQ(stripe->TextSize(), 10);
}

TEST(Stripe, ANewGridReFontsPlainTextsAndScalesTextsOfTheirOwn) {
  CVectorGraphics stripe;
  stripe.SetTextFont("Monaco");
  stripe.SetTextSize(10);
  stripe.SetXYgrid(6, 11);
  stripe.DrawString("plain", 10, 2);
  stripe.DrawString("own", 10, 2, 0, -1, "", 12);
  stripe.DrawLine(0, 1, 4, 1);
  stripe.FillRect(2, 1, 3, 1);
  // The same grid moves nothing but gives plain texts the stripe's font.
  stripe.SetTextFont("System");
  stripe.SetXYgrid(6, 11);
  auto* plain = Member<CStringShape>(stripe, 0);
  auto* own = Member<CStringShape>(stripe, 1);
  EXPECT_EQ(plain->TextFont(), "System");
  // Giving only a size is enough to keep the whole font: this text stays in Monaco although it
  // never named a font.
  EXPECT_EQ(own->TextFont(), "Monaco");
  EXPECT_EQ(own->TextSize(), 12);
  EXPECT_DOUBLE_EQ(plain->rb::Group2D::X(), 60);

  stripe.SetXYgrid(12, 22);
  // A text with its own setting grows with the grid, 12 * 2 = 24. The plain one takes the stripe's
  // size, which is still 10, and only its position moves.
  EXPECT_EQ(own->TextSize(), 24);
  EXPECT_EQ(plain->TextSize(), 10);
  EXPECT_DOUBLE_EQ(plain->rb::Group2D::X(), 120);
  EXPECT_DOUBLE_EQ(plain->rb::Group2D::Y(), 44);
  // Lines and rectangles follow by the same factor of 2: the line ends at 4 * 12 = 48, and the
  // rectangle begins at 2 * 12 = 24 and is 3 * 12 = 36 wide.
  EXPECT_EQ(Member<CLineRun>(stripe, 2)->Item(0), (rb::LineRun::Line{0, 22, 48, 22}));
  const rb::RectShape& rect = *Member<CRectShape>(stripe, 3);
  EXPECT_DOUBLE_EQ(rect.X() - rect.Width() / 2, 24);
  EXPECT_DOUBLE_EQ(rect.Width(), 36);

  stripe.SetXYgrid(0, 22);  // no grid: nothing changes
  // Here x is 0 and y is the value already set; the stripe and its members must refuse the pair
  // together, or their grids would drift apart.
  EXPECT_EQ(stripe.Xgrid(), 12);
  EXPECT_DOUBLE_EQ(plain->rb::Group2D::X(), 120);
}

TEST(Stripe, RectanglesArePlacedInGridUnitsWithTheStripesPen) {
  CVectorGraphics stripe;
  stripe.SetXYgrid(6, 11);
  stripe.SetFillColor(rb::RGB(0, 0x80, 0));
  stripe.SetBorderWidth(3);
  stripe.SetBorderColor(rb::RGB(0, 0, 0x80));
  stripe.FillRect(2, 1, 3, 1);
  stripe.FrameRect(0, 0, 1, 1);
  // The base class gives pixels with X() and Y() at the centre, so half the size is taken off to
  // get the corner: column 2 is at 12, row 1 at 11.
  const rb::RectShape& fill = *Member<CRectShape>(stripe, 0);
  EXPECT_DOUBLE_EQ(fill.X() - fill.Width() / 2, 12);
  EXPECT_DOUBLE_EQ(fill.Y() - fill.Height() / 2, 11);
  EXPECT_DOUBLE_EQ(fill.Width(), 18);
  EXPECT_DOUBLE_EQ(fill.Height(), 11);
  // Only the frame uses the border pen. The fill has no border although the stripe's pen is set to
  // 3 pixels.
  EXPECT_EQ(fill.Border(), 0);
  EXPECT_EQ(fill.FillColor(), rb::RGB(0, 0x80, 0));
  const rb::RectShape& frame = *Member<CRectShape>(stripe, 1);
  EXPECT_EQ(frame.Fill(), 0);
  EXPECT_EQ(frame.BorderWidth(), 3);
  EXPECT_EQ(frame.BorderColor(), rb::RGB(0, 0, 0x80));
}

TEST(Stripe, TextsTooWideAreCutToTheirLongestFittingStart) {
  struct Row {
    const char* name;
    std::string text;
    double maxWidth;
    const char* drawn;
  };
  // 6 pixels a character: "abc..." is 36 wide, "abcd..." 42.
  const Row rows[] = {
      {"fits", "abcdef", 36, "abcdef"},
      {"three characters and the dots", "abcdefgh", 41, "abc..."},
      {"not even one character", "abcdef", 23, "."},
      {"one character too wide", "a", 5, "."},
      {"an empty text", "", 0, ""},
  };
  for (const Row& row : rows) {
    auto stripe = MonoStripe();
    // A text exactly as wide as the limit is kept whole. Otherwise the longest start that fits
    // together with the dots is taken. At 23 even "a..." with its 24 pixels is too wide, and a
    // single dot is drawn, which at a limit of 5 is itself wider than the limit.
    stripe->DrawStringIn(row.text, 0, 0, row.maxWidth);
    EXPECT_EQ(Member<CStringShape>(*stripe, 0)->Text(), row.drawn) << row.name;
  }
  // Measured in the size it is drawn in: 20 points make 12-pixel characters.
  auto stripe = MonoStripe();
  // At 20 points the text is 72 wide and "a..." is 48, so only the dot is left. Measured at the
  // stripe's own 10 points it would be 36 and pass uncut.
  stripe->DrawStringIn("abcdef", 0, 0, 41, 0, -1, "", 20);
  EXPECT_EQ(Member<CStringShape>(*stripe, 0)->Text(), ".");
  // Measuring in another size must not leave that size behind in the stripe, or the next text
  // would be drawn with it.
  EXPECT_EQ(stripe->TextSize(), 10);
}

}  // namespace
