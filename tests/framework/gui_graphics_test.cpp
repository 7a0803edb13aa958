// Drawing on pictures: pixel placement of lines, frames and text, exact
// inversion, fonts sized in pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "framework/fonts.h"
#include "framework/group2d.h"
#include "framework/picture.h"
#include "framework/rectshape.h"

namespace {

// Both tests want the exact opaque colour, so an anti-aliased grey is neither black nor white, and
// a false IsWhite does not prove black.
bool IsBlack(const rb::Picture& p, int x, int y) { return p.Image().pixel(x, y) == qRgb(0, 0, 0); }
bool IsWhite(const rb::Picture& p, int x, int y) { return p.Image().pixel(x, y) == qRgb(255, 255, 255); }

// Rows run from fromRow up to but not including toRow, so adjoining ranges such as 0 to 20 and 20
// to 40 count no row twice. Both bounds must lie within the image height.
int CountNonWhite(const QImage& image, int fromRow, int toRow) {
  int count = 0;
  for (int y = fromRow; y < toRow; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++count;
  return count;
}

TEST(GuiGraphics, NewPictureIsWhiteAndKeepsItsDepth) {
  struct Row {
    int asked, kept;
    QImage::Format format;
  };
  // Asking for 24 bits gives a picture of depth 32; the other rows keep the depth asked.
  for (Row row :
       {Row{1, 1, QImage::Format_Mono}, Row{8, 8, QImage::Format_Indexed8}, Row{16, 16, QImage::Format_RGB555},
        Row{32, 32, QImage::Format_RGB32}, Row{24, 32, QImage::Format_RGB32}}) {
    rb::Picture p(5, 4, row.asked);
    EXPECT_EQ(p.Depth(), row.kept) << row.asked;
    EXPECT_EQ(p.ToImage().format(), row.format) << row.asked;
    EXPECT_EQ(CountNonWhite(p.Image(), 0, 4), 0);
  }
}

TEST(GuiGraphics, LinesCoverBothEndsAndThePenExtendsDownRight) {
  rb::Picture p(20, 20);
  rb::Graphics* g = p.Graphics();
  // Both ends are drawn: rows 3 to 8 in column 2, six pixels, so row 9 stays white.
  g->DrawLine(2, 3, 2, 8);
  EXPECT_TRUE(IsBlack(p, 2, 3));
  EXPECT_TRUE(IsBlack(p, 2, 8));
  EXPECT_TRUE(IsWhite(p, 2, 9));
  EXPECT_TRUE(IsWhite(p, 3, 5));

  g->SetPenWidth(2);
  g->SetPenHeight(2);
  // A 2 by 2 pen hangs right and down from each point, so the line covers columns 5 to 10 and rows
  // 10 to 11. The pixel at (10, 11) is its last corner.
  g->DrawLine(5, 10, 9, 10);
  EXPECT_TRUE(IsBlack(p, 10, 11));
  EXPECT_TRUE(IsWhite(p, 11, 10));
  EXPECT_TRUE(IsWhite(p, 5, 12));
}

TEST(GuiGraphics, RectFramesInsideAndFillsExactly) {
  rb::Picture p(20, 20);
  rb::Graphics* g = p.Graphics();
  g->DrawRect(2, 2, 5, 4);  // pixels 2..6 x 2..5
  EXPECT_TRUE(IsBlack(p, 2, 2));
  EXPECT_TRUE(IsBlack(p, 6, 5));
  EXPECT_TRUE(IsWhite(p, 7, 5));
  EXPECT_TRUE(IsWhite(p, 4, 4));  // hollow

  g->SetForeColor(rb::RGB(255, 0, 0));
  // Covers columns 10 to 12 and rows 10 to 11: the far edge, position plus size, is left out.
  g->FillRect(10, 10, 3, 2);
  EXPECT_EQ(p.Image().pixel(12, 11), qRgb(255, 0, 0));
  EXPECT_TRUE(IsWhite(p, 13, 11));
  EXPECT_TRUE(IsWhite(p, 12, 12));

  // The fore colour is still red here, so the white result shows that clearing does not use it.
  g->ClearRect(10, 10, 1, 1);
  EXPECT_TRUE(IsWhite(p, 10, 10));
}

TEST(GuiGraphics, InvertingTwiceRestoresEveryPixel) {
  rb::Picture p(40, 30);
  rb::Graphics* g = p.Graphics();
  g->SetForeColor(rb::RGB(10, 200, 30));
  g->FillOval(3, 3, 20, 15);
  g->SetForeColor(rb::kBlack);
  g->DrawString("Eco", 5, 20);
  // This copy keeps its pixels while the picture is drawn on further, since QImage shares data
  // only until one side changes.
  const QImage before = p.Image();

  // Columns -5 to 24 and rows 2 to 101 are cut to columns 0 to 24 and rows 2 to 29. The second
  // call must pass the same rectangle to undo the first.
  g->InvertRect(-5, 2, 30, 100);  // partly outside: clipped
  EXPECT_NE(p.Image(), before);
  EXPECT_EQ(p.Image().pixel(0, 2), qRgb(0, 0, 0));
  g->InvertRect(-5, 2, 30, 100);
  EXPECT_EQ(p.Image(), before);

  // Highlighting turns the white background into the highlight colour, and a second pass turns it
  // back.
  g->HiliteRect(0, 0, 40, 30);
  EXPECT_EQ(p.Image().pixel(39, 29), rb::Graphics::HighlightColor().ToQColor().rgb());
  g->HiliteRect(0, 0, 40, 30);
  EXPECT_EQ(p.Image(), before);
}

TEST(GuiGraphics, InversionTakesWindowCoordinatesAndHonoursTheClip) {
  rb::Picture p(10, 10);
  rb::Graphics* g = p.Graphics();
  g->SetOrigin(100, 50);  // as a canvas at (100, 50) in its window
  // The origin is subtracted: (102, 53) in the window is pixel (2, 3) of the picture.
  g->InvertRect(102, 53, 1, 1);
  EXPECT_TRUE(IsBlack(p, 2, 3));
  // The clip counts from the picture's own corner, not in window coordinates. The next inversion
  // therefore reaches only pixels 0 to 4 each way: (2, 3), already black, turns white again, (4,
  // 4) turns black and (5, 5) stays untouched.
  g->SetClip(0, 0, 5, 5);
  g->InvertRect(100, 50, 10, 10);
  EXPECT_TRUE(IsWhite(p, 2, 3));
  EXPECT_TRUE(IsBlack(p, 4, 4));
  EXPECT_TRUE(IsWhite(p, 5, 5));
}

TEST(GuiGraphics, TextSitsOnItsBaseline) {
  rb::Picture p(100, 40);
  rb::Graphics* g = p.Graphics();
  g->SetTextFont("Monaco");
  g->SetTextSize(12);
  g->DrawString("HHHH", 2, 20);  // capitals: nothing below the baseline
  // The baseline at 20 is the first row under the letters, so their ink lies in the rows from 20
  // minus the ascent up to 19.
  EXPECT_GT(CountNonWhite(p.Image(), 20 - g->TextAscent(), 20), 0);
  EXPECT_EQ(CountNonWhite(p.Image(), 20, 40), 0);
  EXPECT_EQ(CountNonWhite(p.Image(), 0, 20 - g->TextAscent()), 0);
}

TEST(GuiGraphics, FontsMapToInstalledFamiliesAndSizeInPixels) {
  EXPECT_EQ(rb::FontFamilyFor("Monaco"), "DejaVu Sans Mono");
  // A lookup by the leading "Osaka" alone would fail here, as plain "Osaka" maps to the other
  // family below.
  EXPECT_EQ(rb::FontFamilyFor("Osaka\xE2\x88\x92\xE7\xAD\x89\xE5\xB9\x85"), "DejaVu Sans Mono");
  EXPECT_EQ(rb::FontFamilyFor("System"), "DejaVu Sans");
  EXPECT_EQ(rb::FontFamilyFor("Osaka"), "DejaVu Sans");

  // One pixel is enough, as the text is only measured and never drawn.
  rb::Picture p(1, 1);
  rb::Graphics* g = p.Graphics();
  g->SetTextFont("Monaco");
  for (int size : {9, 12, 24}) {
    g->SetTextSize(size);
    const int one = g->StringWidth("W");
    EXPECT_EQ(g->StringWidth("Wi.W"), 4 * one) << size;  // fixed pitch, no kerning
    EXPECT_GE(g->TextHeight(), size);
    // Integer arithmetic gives upper limits of 14, 19 and 37 for sizes 9, 12 and 24.
    EXPECT_LE(g->TextHeight(), size * 3 / 2 + 1);
    EXPECT_GT(g->TextAscent(), 0);
    EXPECT_LT(g->TextAscent(), g->TextHeight());
  }
  g->SetTextSize(24);
  const int wide = g->StringWidth("ab");
  g->SetTextSize(12);
  EXPECT_LT(g->StringWidth("ab"), wide);
}

TEST(GuiGraphics, PicturesDrawIntoPictures) {
  rb::Picture source(4, 4);
  source.Graphics()->FillRect(0, 0, 2, 2);
  rb::Picture target(20, 20);
  // The source is black in pixels 0 to 1 each way, which land on 10 to 11 of the target.
  target.Graphics()->DrawPicture(source, 10, 10);
  EXPECT_TRUE(IsBlack(target, 11, 11));
  EXPECT_TRUE(IsWhite(target, 12, 12));
  // The destination rectangle comes first, then the source's. Scaling 4 to 8 stretches the black
  // from pixels 0 to 1 over 0 to 3.
  target.Graphics()->DrawPicture(source, 0, 0, 8, 8, 0, 0, 4, 4);  // doubled
  EXPECT_TRUE(IsBlack(target, 3, 3));
  EXPECT_TRUE(IsWhite(target, 4, 4));
  // Without this the black left by the doubled copy would satisfy the check at (1, 1) even if
  // nothing were drawn.
  target.Graphics()->ClearRect(0, 0, 20, 20);
  target.Graphics()->DrawPicture(source, 0, 0, -10000, -10000, 0, 0, -10000, -10000);  // all, unscaled
  EXPECT_TRUE(IsBlack(target, 1, 1));
  EXPECT_TRUE(IsWhite(target, 2, 2));
}

TEST(GuiGraphics, VectorPagesDrawTheirObjectsAlone) {
  rb::Picture page(10, 10, 0);
  EXPECT_EQ(page.Depth(), 0);
  // A filled black square at (1, 1), 2 x 2.
  auto square = std::make_shared<rb::RectShape>();
  // X and Y give the centre: 2 less half the width of 2 puts the left edge at 1.
  square->SetX(2);
  square->SetY(2);
  square->SetWidth(2);
  square->SetHeight(2);
  square->SetBorder(0);
  auto objects = std::make_shared<rb::Group2D>();
  objects->Append(square);
  page.SetObjects(objects);
  rb::Picture target(20, 20);
  // On blue, a white page background would show. The square sets no fill colour, and its black
  // pixel shows that it does not take this fore colour.
  target.Graphics()->SetForeColor(rb::RGB(0, 0, 255));
  target.Graphics()->FillRect(0, 0, 20, 20);
  target.Graphics()->DrawPicture(page, 5, 5);
  // The square fills pixels 1 to 2 of the page, so drawn at (5, 5) it covers 6 to 7 of the target;
  // 5 and 8 lie just outside.
  EXPECT_EQ(target.Image().pixel(6, 6), qRgb(0, 0, 0));
  EXPECT_EQ(target.Image().pixel(5, 5), qRgb(0, 0, 255));  // no white page behind the objects
  EXPECT_EQ(target.Image().pixel(8, 8), qRgb(0, 0, 255));
}

}  // namespace
