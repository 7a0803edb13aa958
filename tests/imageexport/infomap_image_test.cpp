// The information window's map image: the enzyme list wrapped at the map's
// width in pixels, the map row placed below it over the whole molecule,
// the picture's size at both scales, and a picture too large for its file
// refused before it is drawn.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>

#include "framework/uirecorder.h"
#include "imageexport/cinfowdw_image.h"
#include "imageexport/imagepage_.h"
#include "imagepagefixture.h"
#include "infogroup.h"
#include "vector/cstringshape.h"
#include "vector/cvectorgraphics.h"

namespace fs = std::filesystem;

namespace {

using imagetest::Enz;

class MapImage : public ::testing::Test {
 protected:
  ImageSaveResult Save(const fs::path& path, int32_t word, int32_t mapWidth) {
    CInfoWdw_Image image;
    image.SetResult(&group, &group);
    return image.SaveMapImage(rb::FolderItem(path), word, "Monaco", 10, mapWidth, "Information: pX", nullptr);
  }
  fs::path Path(const std::string& name) const { return fs::path(dir.path().toStdString()) / name; }
  // The list stripe's font and row height at a scale.
  static std::unique_ptr<CVectorGraphics> ListFont(double scale) {
    auto vg = std::make_unique<CVectorGraphics>();
    vg->SetScaleWithFont("Monaco", 10 * scale, false, false, false);
    return vg;
  }
  static int HeaderHeight(double scale) {
    std::shared_ptr<CStringShape> title, date;
    return 3 * ImagePage_::ImagePage_Header("t", 100, 0, scale, title, date);
  }
  // The texts of a vector picture from the first that starts with `first`.
  static std::vector<PictText> Body(const PictFile& pict, const std::string& first) {
    const auto from = std::find_if(pict.texts.begin(), pict.texts.end(),
                                   [&first](const PictText& t) { return t.macRoman.rfind(first, 0) == 0; });
    return std::vector<PictText>(from, pict.texts.end());
  }

  rb::UiRecorder ui;
  imagetest::InfoGroup group;
  QTemporaryDir dir;
};

// A list item goes on behind ", " while its width and the separator's stay
// within the map's pixels, else it starts a line; the map row stands one
// empty list row below the last line.
TEST_F(MapImage, TheListWrapsAtTheMapWidthAndTheMapRowFollowsIt) {
  for (int i = 0; i < 5; ++i) group.Add(Enz(i, "Enzyme" + std::to_string(i), "GGATCC"));
  group.cuts = {100, 400};
  group.marks = {"a", "bc"};
  const auto font = ListFont(1.0);
  const int item = font->StringWidthPixels("a.Enzyme0 GGATCC");
  const int joined = font->StringWidthPixels(", b.Enzyme1 GGATCC");
  // Room for two items and a little, not for three.
  const int mapWidth = item + joined + joined / 2;
  const fs::path path = Path("map.pct");
  ASSERT_EQ(Save(path, 0x21, mapWidth).outcome, ImageSaveResult::kSaved);
  const PictFile pict = imagetest::ReadPictFile(path);
  ASSERT_TRUE(pict.ok()) << pict.error;

  const std::vector<PictText> body = Body(pict, "a.Enzyme0");
  ASSERT_GE(body.size(), 5u);
  const std::vector<std::string> list = {"a.Enzyme0 GGATCC", ", b.Enzyme1 GGATCC", "c.Enzyme2 GGATCC",
                                         ", d.Enzyme3 GGATCC", "e.Enzyme4 GGATCC"};
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(body[i].macRoman, list[i]);
  EXPECT_EQ(body[0].y, body[1].y);
  EXPECT_EQ(body[2].y - body[0].y, int(font->Ygrid()));
  EXPECT_EQ(body[4].y - body[2].y, int(font->Ygrid()));
  EXPECT_EQ(body[0].x, body[2].x) << "a new line starts at the map's left edge";

  const int header = HeaderHeight(1.0);
  EXPECT_EQ(pict.frameWidth, mapWidth + 20);
  EXPECT_EQ(pict.frameHeight, int(header + (2 + 2) * font->Ygrid() + 40));
  // The map row's labels: the enzyme marks over the cuts, below the list.
  const auto mark = std::find_if(body.begin(), body.end(), [](const PictText& t) { return t.macRoman == "b"; });
  ASSERT_NE(mark, body.end());
  EXPECT_GT(mark->y, header + 3 * font->Ygrid());
}

// A pane of 600 pixels: 620 at scale 1 and 1240 at scale 2, the map row 40
// and 80 pixels high; a group without enzymes still gets its map two list
// rows under the header, whatever the word says of pages.
TEST_F(MapImage, ThePictureSizeAtBothScales) {
  group.cuts = {250};
  for (const int32_t word : {0x60, 0x70, 0x160}) {
    SCOPED_TRACE(word);
    const double scale = word & 0x10 ? 2.0 : 1.0;
    const fs::path path = Path("map" + std::to_string(word) + ".png");
    ASSERT_EQ(Save(path, word, 600).outcome, ImageSaveResult::kSaved);
    const QImage png(QString::fromStdString(path.string()));
    EXPECT_EQ(png.width(), int(620 * scale));
    EXPECT_EQ(png.height(), int(HeaderHeight(scale) + 2 * ListFont(scale)->Ygrid() + 40 * scale));
    EXPECT_EQ(png.dotsPerMeterX(), qRound(72 * scale / 0.0254));
  }
}

TEST_F(MapImage, AMapTooWideForItsFileIsRefusedBeforeItIsDrawn) {
  group.Add(Enz(1, "EcoRI"));
  group.cuts = {100};
  // 20,000 pixels at scale 2 pass PICT's 32,767 a side; a PNG of that
  // width passes its pixel count only while the picture stays low.
  const fs::path path = Path("wide.pct");
  const ImageSaveResult result = Save(path, 0x31, 20000);
  EXPECT_EQ(result.outcome, ImageSaveResult::kFailed);
  EXPECT_NE(result.message.find("40040 x "), std::string::npos) << result.message;
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
