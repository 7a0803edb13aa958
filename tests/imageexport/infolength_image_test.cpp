// The information window's fragment-length image: the table as a dump on a
// fixed grid against worked examples, the enzyme list's wrapping and
// marks, a group without cuts, and whole pictures written and read back or
// refused before they are drawn.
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
#include "stripedump.h"
#include "support/textsapart.h"
#include "vector/cstringshape.h"
#include "vector/cvectorgraphics.h"

namespace fs = std::filesystem;

namespace {

using imagetest::Enz;
using imagetest::TextDump;

// Lays the group's table out on a fixed grid of 10 x 20 pixels.
std::vector<std::string> Table(imagetest::InfoGroup& group, CVectorGraphics& vg) {
  CInfoWdw_Image image;
  image.SetResult(&group, &group);
  vg.SetXYgrid(10.0, 20.0);
  image.Build_LengthVG(vg);
  return TextDump(vg);
}

TEST(LengthImageTable, TheTableOfTheWorkedExamples) {
  struct Case {
    const char* name;
    bool circular;
    std::vector<std::string> dump;
  };
  // One enzyme cutting 1000 bases at 100 and 250: W = 5; H = 11 linear
  // ("Band Size" and 2), 9 circular ("2 sites" and 2).
  const std::vector<Case> cases = {
      {"linear: each cut between the fragments it separates",
       false,
       {"0,0 EcoRI GAATTC", "0,2 2 sites", "0,4 Band Size", "0,5 Sorted", "12,4 100", "12,5 750", "14.5,2 100",
        "17,4 150", "17,5 150", "19.5,2 250", "22,4 750", "22,5 100"}},
      {"circular: each fragment right of the cut that opens it, the one across the origin last",
       true,
       {"0,0 EcoRI GAATTC", "0,2 2 sites", "0,4 Band Size", "0,5 Sorted", "10,2 100", "12.5,4 150", "12.5,5 850",
        "15,2 250", "17.5,4 850", "17.5,5 150"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imagetest::InfoGroup group;
    group.Add(Enz(1, "EcoRI"));
    group.circular = c.circular;
    group.cuts = {100, 250};
    CVectorGraphics vg;
    EXPECT_EQ(Table(group, vg), c.dump);
    EXPECT_EQ(vg.Height(), 5);
    EXPECT_EQ(vg.Width(), 100) << "a small table is still a hundred columns wide";
  }
}

TEST(LengthImageTable, PositionsShowTheirFirstMarkAndColumnsFollowTheLastPosition) {
  imagetest::InfoGroup group;
  group.Add(Enz(1, "EcoRI"));
  group.Add(Enz(2, "MfeI", "CAATTG"));
  group.seqLength = 200000;
  // A single-digit first cut, a six-digit last one: W = 8; the long first
  // fragment is drawn whole although wider than its column.
  group.cuts = {5, 120000};
  group.marks = {"ab", "b"};
  CVectorGraphics vg;
  EXPECT_EQ(Table(group, vg),
            (std::vector<std::string>{"0,0 a.EcoRI GAATTC", "14,0 , b.MfeI CAATTG", "0,2 2 sites", "0,4 Band Size",
                                      "0,5 Sorted", "12,4 5", "12,5 119995", "16,2 5a", "20,4 119995", "20,5 80000",
                                      "24,2 120000b", "28,4 80000", "28,5 5"}));
}

// Every number stands apart from the next on its row: an item holds the
// widest number and a blank column, the sizes' too where they are wider
// than the positions (a digest whose cuts lie near the start of a long
// molecule), and keeps the positions' width where they are not.
TEST(LengthImageTable, EveryNumberStandsApartFromTheNext) {
  struct Case {
    const char* name;
    bool circular;
    int32_t seqLength;
    std::vector<int32_t> cuts;
    std::vector<std::string> marks;
    std::vector<std::string> table;
  };
  const std::vector<Case> cases = {
      {"three enzymes cutting a circular 4,361 bases at 24, 24 and 29: W = 5 for 4356, H = 9",
       true,
       4361,
       {24, 29},
       {"ab", "c"},
       {"10,2 24a", "12.5,4 5", "12.5,5 4356", "15,2 29c", "17.5,4 4356", "17.5,5 5"}},
      {"one cut near the start of a linear 10,000 bases: W = 5 for 9995, H = 11",
       false,
       10000,
       {5},
       {},
       {"12,4 5", "12,5 9995", "14.5,2 5", "17,4 9995", "17,5 5"}},
      {"sizes no wider than the positions keep W = 5 of 100 and 250",
       false,
       1000,
       {100, 250},
       {"a", "b"},
       {"12,4 100", "12,5 750", "14.5,2 100a", "17,4 150", "17,5 150", "19.5,2 250b", "22,4 750", "22,5 100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imagetest::InfoGroup group;
    group.Add(Enz(1, "EcoRI"));
    if (!c.marks.empty()) group.Add(Enz(2, "MfeI", "CAATTG"));
    group.circular = c.circular;
    group.seqLength = c.seqLength;
    group.cuts = c.cuts;
    group.marks = c.marks;
    CVectorGraphics vg;
    std::vector<std::string> table;
    std::vector<testsupport::ColumnText> texts;
    for (const std::string& line : Table(group, vg)) {
      const size_t comma = line.find(',');
      const size_t space = line.find(' ');
      const int row = std::stoi(line.substr(comma + 1, space - comma - 1));
      if (row < 2) continue;  // the enzyme list
      texts.push_back({line.substr(space + 1), std::stod(line.substr(0, comma)), row});
      if (texts.back().column > 0) table.push_back(line);
    }
    EXPECT_EQ(table, c.table);
    EXPECT_EQ(testsupport::TextsNotApart(texts), "");
  }
}

// The list goes on behind ", " while it fits the table's width (100
// columns here) and starts a new row otherwise; the first item of a row
// stands however wide.
TEST(LengthImageTable, TheEnzymeListWrapsAtTheTableWidth) {
  imagetest::InfoGroup group;
  group.Add(Enz(1, std::string(120, 'A')));
  for (int i = 2; i <= 28; ++i) group.Add(Enz(i, "E" + std::to_string(i), "GATC"));
  group.cuts = {10};
  CVectorGraphics vg;
  const std::vector<std::string> dump = Table(group, vg);
  std::vector<std::string> list;
  for (const std::string& line : dump) {
    if (line.find(" sites") != std::string::npos) break;
    list.push_back(line);
  }
  ASSERT_GE(list.size(), 4u);
  EXPECT_EQ(list[0], "0,0 a." + std::string(120, 'A') + " GAATTC");
  EXPECT_EQ(list[1], "0,1 b.E2 GATC");
  EXPECT_EQ(list[2], "9,1 , c.E3 GATC");
  // Items of 9 or 10 bytes and 2 for ", ": the row ends before column 100.
  int lastRow = 0;
  for (const std::string& item : list) {
    const double x = std::stod(item.substr(0, item.find(',')));
    const int row = std::stoi(item.substr(item.find(',') + 1));
    const std::string text = item.substr(item.find(' ') + 1);
    if (row > 0) {
      EXPECT_LE(x + text.size(), 100) << item;
    }
    lastRow = row;
  }
  EXPECT_NE(list[26].find("*.E27 GATC"), std::string::npos) << list[26];
  EXPECT_NE(list[27].find("*.E28 GATC"), std::string::npos) << list[27];
  EXPECT_NE(list[25].find("z.E26"), std::string::npos) << list[25];
  EXPECT_EQ(dump[list.size()], "0," + std::to_string(lastRow + 2) + " 1 sites");
  EXPECT_EQ(vg.Height(), lastRow + 5);
}

// No cut position: the head column and the labels, and no number at all.
TEST(LengthImageTable, AGroupWithoutACutShowsItsLabelsOnly) {
  for (const bool circular : {false, true}) {
    SCOPED_TRACE(circular ? "circular" : "linear");
    imagetest::InfoGroup group;
    group.circular = circular;
    group.Add(Enz(1, "SmaI", "CCCGGG"));
    CVectorGraphics vg;
    EXPECT_EQ(Table(group, vg),
              (std::vector<std::string>{"0,0 SmaI CCCGGG", "0,2 0 sites", "0,4 Band Size", "0,5 Sorted"}));
    EXPECT_EQ(vg.Width(), 100);
    EXPECT_EQ(vg.Height(), 5);
  }
}

class LengthImageFile : public ::testing::Test {
 protected:
  ImageSaveResult Save(const fs::path& path, int32_t word) {
    CInfoWdw_Image image;
    image.SetResult(&group, &group);
    return image.SaveLengthImage(rb::FolderItem(path), word, "Monaco", 10, "Information: pX", nullptr);
  }
  fs::path Path(const std::string& name) const { return fs::path(dir.path().toStdString()) / name; }

  rb::UiRecorder ui;
  imagetest::InfoGroup group;
  QTemporaryDir dir;
};

// One picture whatever the word says of pages: the table with a column on
// each side, under three title heights, and two spare rows.
TEST_F(LengthImageFile, OnePictureOfTheTableUnderItsHeader) {
  group.Add(Enz(1, "EcoRI"));
  group.cuts = {100, 250};
  for (const int32_t word : {0x60, 0x170 | 0x40, 0x21}) {
    SCOPED_TRACE(word);
    const double scale = word & 0x10 ? 2.0 : 1.0;
    CVectorGraphics grid;
    grid.SetUseOldRenderer(true);
    grid.SetScaleWithFont("Monaco", 10 * scale, false, false, false);
    const int width = int((100 + 2) * grid.Xgrid());
    std::shared_ptr<CStringShape> title, date;
    const int header = 3 * ImagePage_::ImagePage_Header("t", width, 0, scale, title, date);
    const int height = int(header + 7 * grid.Ygrid());
    const fs::path path = Path("length" + std::to_string(word) + (word & 0x40 ? ".png" : ".pct"));
    ASSERT_EQ(Save(path, word).outcome, ImageSaveResult::kSaved);
    ASSERT_TRUE(fs::is_regular_file(path)) << "never a folder of pages";
    if (word & 0x40) {
      const QImage png(QString::fromStdString(path.string()));
      EXPECT_EQ(png.size(), QSize(width, height));
      EXPECT_EQ(png.dotsPerMeterX(), qRound(72 * scale / 0.0254));
    } else {
      const PictFile pict = imagetest::ReadPictFile(path);
      ASSERT_TRUE(pict.ok()) << pict.error;
      EXPECT_EQ(pict.frameWidth, width);
      EXPECT_EQ(pict.frameHeight, height);
      const std::vector<std::string> texts = imagetest::Texts(pict);
      EXPECT_EQ(texts.front(), "Information: pX") << "no page number on the title";
      EXPECT_NE(std::find(texts.begin(), texts.end(), "750"), texts.end());
    }
  }
}

// Thousands of cuts make a table far wider than a PICT side or the pixels
// of a bitmap: refused with the reason before the table is drawn, and
// nothing written.
TEST_F(LengthImageFile, ATableTooLargeForItsFileIsRefusedBeforeItIsDrawn) {
  group.Add(Enz(1, "Sau3AI", "GATC"));
  group.seqLength = 5000000;
  for (int32_t p = 1000; p < 5000000; p += 500) group.cuts.push_back(p);
  struct Case {
    int32_t word;
    const char* reason;
  };
  for (const Case& c : {Case{0x21, "too large for a PICT file"}, Case{0x60, "too large to save as a bitmap"}}) {
    SCOPED_TRACE(c.word);
    group.sizeQuestions = 0;
    const fs::path path = Path("big" + std::to_string(c.word));
    const ImageSaveResult result = Save(path, c.word);
    EXPECT_EQ(result.outcome, ImageSaveResult::kFailed);
    EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_LE(group.sizeQuestions, 1) << "no fragment size was drawn, the largest only measured";
  }
}

}  // namespace
