// A map list rendered off screen as the list window shows it, saved as a
// PNG file, and checked pixel by pixel where the rows' marks must stand.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QImage>
#include <QTemporaryDir>

#include "framework/window.h"
#include "views/graphiclist.h"
#include "views/mapdrawer.h"

namespace {

// Three enzymes on a 2,000-base sequence with one marker.
class ThreeEnzymes : public MapDrawer {
 public:
  std::vector<std::vector<int>> cuts = {{500}, {1000, 1500}, {}};
  int GetDataCount() override { return 3; }
  int GetCount(int row) override { return int(cuts[size_t(row)].size()); }
  int GetPosition(int row, int i) override { return cuts[size_t(row)][size_t(i)]; }
  int GetSeqLengthLocal() override { return 2000; }
  int GetMarkerCount() override { return 1; }
  int GetMarker(int) override { return 250; }
  bool IsMethylation(int row, int i) override { return row == 1 && i == 1; }
};

TEST(MapListRenderTest, RendersRowsOffScreenAndSavesThemAsPng) {
  rb::Window window(400, 200, "Map");
  auto* list = new GraphicList(&window, "MapList", 0, 0, 300, 60);
  list->mRowHeight = 20;
  list->mWidth = 300;
  list->mBGColor[1] = rb::RGB(238, 238, 238);
  list->mDepth = 16;
  list->SetLineWidth(0.5);
  list->SetDrawer(std::make_shared<ThreeEnzymes>());
  list->Update(true);
  list->SetSelectedRow(2);
  list->RefreshNow();
  const QImage& image = list->Image();

  // Margin 10, 280 pixels for 2,000 bases: position p at 10 + 0.14 p, the
  // line one column left of it. Rows are 20 high, their middle at 10.
  const QRgb red = qRgb(238, 0, 0);
  const QRgb met = qRgb(238, 0, 255);
  EXPECT_EQ(image.pixel(79, 10), red);  // 500 on row 0
  EXPECT_EQ(image.pixel(79, 4), red);   // half-height 6
  EXPECT_EQ(image.pixel(79, 3), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(149, 30), red);              // 1000 on row 1
  EXPECT_EQ(image.pixel(219, 30), met);              // 1500, blocked
  EXPECT_EQ(image.pixel(44, 0), qRgb(85, 85, 238));  // the marker at 250, full height
  EXPECT_EQ(image.pixel(44, 19), qRgb(85, 85, 238));
  EXPECT_EQ(image.pixel(100, 10), qRgb(68, 68, 68));     // base line
  EXPECT_EQ(image.pixel(100, 25), qRgb(238, 238, 238));  // row 1's stripe
  // Row 2 is selected: white inverted to black, the grey line to light grey.
  EXPECT_EQ(image.pixel(100, 45), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(100, 50), qRgb(187, 187, 187));

  QTemporaryDir folder;
  const QString path = folder.filePath("maplist.png");
  ASSERT_TRUE(image.save(path, "PNG"));
  QImage back(path);
  ASSERT_FALSE(back.isNull());
  EXPECT_TRUE(back.convertToFormat(image.format()) == image);
}

}  // namespace
