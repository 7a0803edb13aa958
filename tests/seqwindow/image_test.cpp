// The sequence window's "Save As Image...": the page the window shows, at
// its own line width and font, with its owner's markers, read back from the
// PNG and PICT files written; the proposed name; nothing before the window
// has an owner or after Cancel.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>

#include "framework/scheduler.h"
#include "imageexport/imagetypeanswer.h"
#include "support/pictreader.h"
#include "vector/cstripedvg.h"
#include "views/stringdata.h"
#include "views/strpagedata.h"
#include "views/strrowdata.h"
#include "windowfixture.h"

namespace {

using testsupport::AnswerImageType;
using testsupport::ImageKind;

class SequenceImage : public seqtest::SequenceWindowTest {
 protected:
  std::filesystem::path Path(const std::string& name) const {
    return std::filesystem::path(folder.path().toStdString()) / name;
  }
  void Save(SequenceWdw* w, ImageKind kind, bool png, const std::string& name) {
    AnswerImageType(kind, png);
    ui.fileAnswers.push_back(rb::FolderItem(Path(name)));
    ASSERT_TRUE(w->HandleMenu("FileSaveAsImage", -1));
  }
  // The grid of the window's font, as the image lays it out.
  static std::unique_ptr<CStripedVG> Grid(const SequenceWdw& w) {
    auto grid = std::make_unique<CStripedVG>();
    grid->SetUseOldRenderer(true);
    grid->SetXYgridWithFont(w.FontName(), w.TextSize(), false, false, false);
    grid->SetWidth(w.LineWidth() + 25);
    return grid;
  }
  // The column of the sequence text (the same on every line).
  static int SequenceColumn(const SequenceWdw& w) {
    const StrPageData& page = *w.Data();
    const rb::YieldHold reading;  // the page is read here, with no event between
    for (int32_t r = 0; r < page.GetCount(); ++r) {
      const StrRowData* row = page.GetRow(r);
      if (row == nullptr) continue;
      const int32_t item = row->FindDataIndex(0, StrFlagSequence);
      if (item >= 0) return row->GetX(item);
    }
    return -1;
  }

  QTemporaryDir folder;
};

TEST_F(SequenceImage, ThePNGShowsTheOwnersMarkersAtTheRightEdgeOfTheirBases) {
  owner.markers = {0, 1, 150};
  SequenceWdw* w = Open();
  ASSERT_EQ(w->LineWidth(), 100);
  Save(w, ImageKind::kLowBitmap, true, "seq.png");
  EXPECT_EQ(ui.calls.front(), "SaveFileDialog: Save as | PNG Images, saved as .png | pBR322_Seq.png");
  EXPECT_TRUE(ui.messages.empty());
  const QImage image(QString::fromStdString(Path("seq.png").string()));
  ASSERT_FALSE(image.isNull());
  const std::unique_ptr<CStripedVG> grid = Grid(*w);
  EXPECT_EQ(image.width(), grid->WidthPixels());
  EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 72, 0.5);

  // Marker blue (&h5555EE, at 5 bits a component) marks only the markers'
  // columns: the left edge of base 1 (marker 0), base 1 of the first line,
  // base 150 of the second (the 50th).
  std::set<int> blue;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qBlue(p) > 0xD0 && qRed(p) < 0x70 && qGreen(p) < 0x70) blue.insert(x);
    }
  const int column = SequenceColumn(*w);
  ASSERT_GE(column, 0);
  std::set<int> expected;
  for (int base : {0, 1, 50}) expected.insert(int((column + base) * grid->Xgrid()) - 1);  // lines shift one pixel left
  EXPECT_EQ(blue, expected);
}

TEST_F(SequenceImage, TheVectorPictureIsTheWindowsPageAtItsOwnLineWidth) {
  SequenceWdw* w = Open();
  w->SetLineWidth(60);
  Save(w, ImageKind::kVector, false, "seq.pct");
  EXPECT_EQ(ui.calls.front(), "SaveFileDialog: Save as | PICT Images, saved as .pct | pBR322_Seq.pct");
  std::ifstream in(Path("seq.pct"), std::ios::binary);
  const PictFile pict = ReadPict(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(pict.ok()) << pict.error;
  EXPECT_EQ(pict.frameWidth, Grid(*w)->WidthPixels());
  ASSERT_FALSE(pict.texts.empty());
  EXPECT_EQ(pict.texts.front().macRoman, "Sequence: pBR322");
  // Every item of the page is drawn once, in the page's order.
  std::vector<std::string> items;
  const StrPageData& page = *w->Data();
  for (int32_t r = 0; r < page.GetCount(); ++r) {
    const StrRowData* row = page.GetRow(r);
    for (int32_t i = 0; row && i < row->GetCount(); ++i) items.push_back(std::string(row->GetText(i)));
  }
  std::vector<std::string> drawn;
  for (size_t t = 2; t < pict.texts.size(); ++t) drawn.push_back(pict.texts[t].macRoman);  // after title and date
  EXPECT_EQ(drawn, items);
  EXPECT_NE(std::find(items.begin(), items.end(), "EcoRI"), items.end());
}

TEST_F(SequenceImage, NothingHappensBeforeTheWindowHasAnOwnerOrAfterCancel) {
  auto* lone = new SequenceWdw();
  EXPECT_TRUE(lone->HandleMenu("FileSaveAsImage", -1));
  SequenceWdw* w = Open();
  AnswerImageType(ImageKind::kCancel);
  EXPECT_TRUE(w->HandleMenu("FileSaveAsImage", -1));
  EXPECT_TRUE(ui.calls.empty());
  EXPECT_TRUE(std::filesystem::is_empty(Path("")));
}

}  // namespace
