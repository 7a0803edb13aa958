// The page scheme every image ends with: scale, header, page heights and
// size limits; one file or a folder of titled page files; stripes split by
// rows; files read back; refusals and failures that write nothing.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "app/confirmdialog.h"
#include "app/progresswindow.h"
#include "framework/folderitem.h"
#include "framework/job.h"
#include "framework/pushbutton.h"
#include "framework/safesave.h"
#include "framework/statictext.h"
#include "framework/uirecorder.h"
#include "imageexport/imagepage_.h"
#include "imagepagefixture.h"
#include "support/textfits.h"
#include "support/whenshown.h"
#include "support/yieldsweep.h"
#include "vector/cstringshape.h"

namespace fs = std::filesystem;
using namespace ImagePage_;
using imagetest::ReadPictFile;
using imagetest::RowStack;
using imagetest::Texts;

namespace {

constexpr int kHeader = 30;

TEST(ImagePageSizes, ScaleAndPageHeightFollowTheWord) {
  EXPECT_EQ(ImagePage_Scale(0x20), 1.0);
  EXPECT_EQ(ImagePage_Scale(0x30), 2.0);
  EXPECT_EQ(ImagePage_Scale(0x11), 2.0);
  EXPECT_EQ(ImagePage_PageHeight(0x20, 699), 1048);
  EXPECT_EQ(ImagePage_PageHeight(0x120, 699), 2097);
}

TEST(ImagePageSizes, PICTSidesAndBitmapPixelsHaveTheirLimits) {
  struct Case {
    int32_t word;
    int width;
    int height;
    const char* refusal;  // part of the message, "" for none
  };
  const std::vector<Case> cases = {
      {0x21, 32767, 32767, ""},
      {0x21, 32768, 10, "at most 32,767 pixels a side"},
      {0x20, 10, 32768, "at most 32,767 pixels a side"},
      {0x60, 40000, 1000, ""},
      {0x60, 10000, 5000, ""},
      {0x60, 10000, 5001, "more than 50,000,000 pixels"},
      {0x20, 7072, 7072, "more than 50,000,000 pixels"},
      {0x21, 20000, 20000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.word) + " " + std::to_string(c.width) + " x " + std::to_string(c.height));
    const std::string why = RefusedPageSize(c.word, c.width, c.height);
    if (std::string(c.refusal).empty()) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
      EXPECT_NE(why.find(std::to_string(c.width) + " x " + std::to_string(c.height)), std::string::npos) << why;
    }
  }
}

TEST(ImagePageHeader, TitleAndDateAreSizedByTheScaleAndPlacedByTheWidth) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    std::shared_ptr<CStringShape> title, date;
    const int height = ImagePage_Header("Map: pUC19", 400, 390.0, scale, title, date);
    EXPECT_EQ(title->Text(), "Map: pUC19");
    EXPECT_EQ(title->TextSize(), 12 * scale);
    EXPECT_EQ(title->TextHeight(), height);
    EXPECT_EQ(title->X(), 200.0);
    EXPECT_EQ(title->Y(), height);
    EXPECT_EQ(title->Alignment(), 9);
    EXPECT_EQ(date->TextSize(), 10 * scale);
    EXPECT_EQ(date->X(), 390.0);
    EXPECT_EQ(date->Y(), 0.0);
    EXPECT_EQ(date->Alignment(), 6);
    EXPECT_GT(height, 10 * scale);
  }
}

class ImagePageSave : public ::testing::Test {
 protected:
  void TearDown() override { rb::SetSafeSaveFailureCountdown(0); }

  fs::path Path(const std::string& name) const { return fs::path(dir.path().toStdString()) / name; }

  // Pages of `stack` under the header, as a builder hands them over.
  Pages Make(const CStripedVG& stack, int32_t word, std::vector<int32_t> breaks, int pageHeight) {
    Pages pages;
    pages.imageType = word;
    pages.scale = ImagePage_Scale(word);
    pages.widthPx = stack.WidthPixels();
    pages.pageHeight = pageHeight;
    pages.headerHeight = kHeader;
    pages.title = "Sequence: test";
    std::shared_ptr<CStringShape> date;
    ImagePage_Header(pages.title, pages.widthPx, pages.widthPx - 10, pages.scale, pages.titleShape, date);
    pages.header = {pages.titleShape, date};
    pages.stacks = {&stack};
    pages.stackX = {-1};
    pages.breaks = std::move(breaks);
    pages.classicRenderer = true;
    return pages;
  }

  rb::UiRecorder ui;
  QTemporaryDir dir;
};

TEST_F(ImagePageSave, OnePageIsWrittenToTheChosenFileAsTheWordSays) {
  const auto stack = RowStack({2, 3});
  const int height = kHeader + stack->HeightPixels();
  struct Case {
    int32_t word;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{{0x60, "one.png"}, {0x70, "high.png"}, {0x20, "one.pct"}, {0x21, "vec"}}) {
    SCOPED_TRACE(c.name);
    const rb::FolderItem file(Path(c.name));
    const ImageSaveResult result = ImagePage_Save(file, Make(*stack, c.word, {0, 4}, height), nullptr);
    ASSERT_EQ(result.outcome, ImageSaveResult::kSaved) << result.message;
    ASSERT_TRUE(fs::is_regular_file(file.Path()));
    if (c.word & 0x40) {
      QImage png(QString::fromStdString(file.NativePath()));
      ASSERT_FALSE(png.isNull());
      EXPECT_EQ(png.width(), 200);
      EXPECT_EQ(png.height(), height);
      const int dpi = (c.word & 0x10) ? 144 : 72;
      EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, dpi, 0.5);
      EXPECT_EQ(png.pixelColor(0, kHeader + 10), QColor(Qt::black)) << "the first stripe's line";
    } else {
      const PictFile pict = ReadPictFile(file.Path());
      ASSERT_TRUE(pict.ok()) << pict.error;
      EXPECT_EQ(pict.frameWidth, 200);
      EXPECT_EQ(pict.frameHeight, height);
      if (c.word & 1) {
        const std::vector<std::string> texts = Texts(pict);
        const std::vector<std::string> expected = {"Sequence: test", "s0r0", "s0r1", "s1r0", "s1r1", "s1r2"};
        EXPECT_EQ(texts, expected);
        EXPECT_TRUE(pict.pixmaps.empty());
      } else {
        EXPECT_FALSE(pict.pixmaps.empty());
        EXPECT_TRUE(pict.texts.empty());
      }
    }
  }
}

TEST_F(ImagePageSave, TwoOrMorePagesMakeAFolderOfTitledPageFiles) {
  const auto stack = RowStack({2, 2, 2});
  const int height = kHeader + 3 * 20;
  ProgressWindow* noProgress = nullptr;
  ASSERT_EQ(ImagePage_Save(rb::FolderItem(Path("seq.pct")), Make(*stack, 0x21, {0, 1, 2, 3, 4, 5}, height), noProgress)
                .outcome,
            ImageSaveResult::kSaved);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    const PictFile pict = ReadPictFile(Path("seq.pct") / ("P00" + std::to_string(page) + ".pct"));
    ASSERT_TRUE(pict.ok()) << pict.error;
    const std::string s = "s" + std::to_string(page - 1);
    const std::vector<std::string> expected = {"Sequence: test (" + std::to_string(page) + "/3)", s + "r0", s + "r1"};
    EXPECT_EQ(Texts(pict), expected);
  }
  ASSERT_EQ(ImagePage_Save(rb::FolderItem(Path("seq.png")), Make(*stack, 0x60, {0, 1, 2, 3}, height), nullptr).outcome,
            ImageSaveResult::kSaved);
  for (const char* page : {"P001.png", "P002.png"}) {
    QImage png(QString::fromStdString((Path("seq.png") / page).string()));
    EXPECT_EQ(png.size(), QSize(200, height)) << page;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("seq.png")), fs::directory_iterator()), 2);
}

// One stripe of ten rows, four rows a page: each page shows its own rows
// only, the continued ones below the header, and the stripe's line goes on
// from page to page within the rows of each.
TEST_F(ImagePageSave, AStripeTallerThanAPageGoesOnByRowsWithoutCrossingAHeader) {
  const auto stack = RowStack({10});
  const int height = kHeader + 5 * 20;
  ASSERT_EQ(
      ImagePage_Save(rb::FolderItem(Path("tall")), Make(*stack, 0x21, {0, 3, 4, 7, 8, 9}, height), nullptr).outcome,
      ImageSaveResult::kSaved);
  const std::vector<std::vector<int>> rows = {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9}};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page + 1);
    const PictFile pict = ReadPictFile(Path("tall") / ("P00" + std::to_string(page + 1) + ".pct"));
    ASSERT_TRUE(pict.ok()) << pict.error;
    std::vector<std::string> expected = {"Sequence: test (" + std::to_string(page + 1) + "/3)"};
    for (int r : rows[size_t(page)]) expected.push_back("s0r" + std::to_string(r));
    EXPECT_EQ(Texts(pict), expected);
    for (size_t t = 1; t < pict.texts.size(); ++t) {
      EXPECT_GE(pict.texts[t].y, kHeader);
      EXPECT_LT(pict.texts[t].y, kHeader + 4 * 20);
    }
    const int rowsShown = int(rows[size_t(page)].size());
    EXPECT_EQ(pict.image.pixelColor(0, kHeader - 5), QColor(Qt::white)) << "above the stripe";
    EXPECT_EQ(pict.image.pixelColor(0, kHeader + 5), QColor(Qt::black));
    EXPECT_EQ(pict.image.pixelColor(0, kHeader + rowsShown * 20 - 2), QColor(Qt::black));
    EXPECT_EQ(pict.image.pixelColor(0, kHeader + rowsShown * 20 + 5), QColor(Qt::white)) << "below its rows";
  }
}

TEST_F(ImagePageSave, APageTooLargeIsRefusedBeforeAnythingIsWritten) {
  const auto stack = RowStack({2, 2});
  for (int32_t word : {0x60, 0x21}) {
    SCOPED_TRACE(word);
    Pages pages = Make(*stack, word, {0, 1, 2, 3}, 40000);
    pages.widthPx = word == 0x60 ? 2000 : 200;
    const ImageSaveResult result = ImagePage_Save(rb::FolderItem(Path("big")), pages, nullptr);
    EXPECT_EQ(result.outcome, ImageSaveResult::kFailed);
    EXPECT_EQ(result.message, RefusedPageSize(word, pages.widthPx, 40000));
    EXPECT_FALSE(fs::exists(Path("big")));
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("")), fs::directory_iterator()), 0);
  }
}

// A file or a link where the folder of pages goes is the user's: it is
// replaced only when the user says so, asked by a question that names it
// (file or link, a long name whole) and shows whole, and a link is replaced
// itself, never the folder it names.
TEST_F(ImagePageSave, AFileOrLinkWhereTheFolderGoesIsReplacedOnlyWhenTheUserSaysSo) {
  const auto stack = RowStack({2, 2});
  const Pages pages = Make(*stack, 0x21, {0, 1, 2, 3}, kHeader + 40);
  const std::string name = std::string(52, 'm') + ".pct";
  const rb::FolderItem file(Path(name));
  const fs::path linked = Path("elsewhere");
  struct Case {
    const char* name;
    const char* kind;
    std::function<void()> lay;
    std::function<void()> expectKept;
  };
  const Case cases[] = {
      {"a file", "file", [&] { ASSERT_TRUE(file.SaveBytes("an earlier image")); },
       [&] { EXPECT_EQ(imagetest::FileBytes(file.Path()), "an earlier image"); }},
      {"a link to a folder", "link",
       [&] {
         fs::create_directory(linked);
         std::ofstream(linked / "P001.pct") << "theirs";
         fs::create_directory_symlink(linked, file.Path());
       },
       [&] { EXPECT_EQ(fs::read_symlink(file.Path()), linked); }},
      {"a link to nothing", "link", [&] { fs::create_symlink(Path("gone"), file.Path()); },
       [&] { EXPECT_EQ(fs::read_symlink(file.Path()), Path("gone")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(Path(""))) fs::remove_all(entry.path());
    c.lay();
    std::string question, title;
    std::vector<std::string> clipped;
    testsupport::WhenShown<ConfirmDialog>([&](ConfirmDialog& d) {
      question = d.MessageText()->Text();
      title = d.Title();
      clipped = testsupport::ClippedTexts(d);
      d.CancelBtn()->Push();
    });
    EXPECT_EQ(ImagePage_Save(file, pages, nullptr).outcome, ImageSaveResult::kDeclined);
    EXPECT_EQ(question, "The image has 2 pages and is saved as a folder of page files. Replace the " +
                            std::string(c.kind) + " \"" + name + "\" with that folder?");
    EXPECT_EQ(title, "Save As Image");
    EXPECT_EQ(clipped, std::vector<std::string>{});
    c.expectKept();
    EXPECT_EQ(ui.cursor, rb::MouseCursor::kArrow);

    testsupport::WhenShown<ConfirmDialog>([](ConfirmDialog& d) { d.OKBtn()->Push(); });
    EXPECT_EQ(ImagePage_Save(file, pages, nullptr).outcome, ImageSaveResult::kSaved);
    EXPECT_FALSE(fs::is_symlink(file.Path()));
    EXPECT_TRUE(fs::is_regular_file(file.Path() / "P002.pct"));
    if (fs::exists(linked)) {
      EXPECT_EQ(imagetest::FileBytes(linked / "P001.pct"), "theirs");
      EXPECT_FALSE(fs::exists(linked / "P002.pct"));
    }
  }
}

// A stop the user asked as the picture was built, or as the rows of a
// picture of one page are drawn, ends the save before it asks whether its
// folder of pages may replace the file at its name and before it writes:
// declined, with no bell, the file there as it was.
TEST_F(ImagePageSave, AStopAskedBeforeAnythingIsWrittenEndsTheSaveThere) {
  const auto stack = RowStack({2, 2});
  const struct {
    const char* name;
    std::vector<int32_t> breaks;
    bool asRowsAreDrawn;
  } cases[] = {
      {"two pages, asked as the picture was built", {0, 1, 2, 3}, false},
      {"one page, asked as its rows are drawn", {0, 3}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const rb::FolderItem file(Path("kept.pct"));
    ASSERT_TRUE(file.SaveBytes("an earlier image"));
    Pages pages = Make(*stack, 0x21, c.breaks, kHeader + 80);
    // As the image command runs it.
    const rb::Job save(nullptr);
    const rb::Job::StopsWhenAsked stops;
    if (c.asRowsAreDrawn) {
      pages.loadRows = [](int32_t, int32_t) {
        rb::Job::AskEveryJobToStop();
        return 0;
      };
    } else {
      rb::Job::AskEveryJobToStop();
    }
    // A question, were one asked, is answered Cancel.
    bool asked = false;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
      if (auto* question = testsupport::ShownDialog<ConfirmDialog>(); question && question->InModalRun()) {
        asked = true;
        question->CancelBtn()->Push();
      }
    });
    answering.start(0);
    EXPECT_EQ(ImagePage_Save(file, pages, nullptr).outcome, ImageSaveResult::kDeclined);
    EXPECT_FALSE(asked) << "the save asked after its stop";
    EXPECT_EQ(imagetest::FileBytes(file.Path()), "an earlier image");
    EXPECT_EQ(ui.beeps, 0);
  }
}

TEST_F(ImagePageSave, AnImageWithoutRowsIsItsHeaderPage) {
  CStripedVG empty;
  empty.SetXYgrid(10.0, 20.0);
  empty.SetWidth(20);
  const ImageSaveResult result =
      ImagePage_Save(rb::FolderItem(Path("empty.pct")), Make(empty, 0x21, {}, kHeader), nullptr);
  ASSERT_EQ(result.outcome, ImageSaveResult::kSaved);
  const PictFile pict = ReadPictFile(Path("empty.pct"));
  ASSERT_TRUE(pict.ok()) << pict.error;
  EXPECT_EQ(Texts(pict), std::vector<std::string>{"Sequence: test"});
  EXPECT_EQ(pict.frameHeight, kHeader);
}

TEST_F(ImagePageSave, AWriteThatFailsIsToldAndTheOldFileStays) {
  const auto stack = RowStack({2});
  const rb::FolderItem file(Path("seq.png"));
  ASSERT_TRUE(file.SaveBytes("old"));
  rb::SetSafeSaveFailureCountdown(2);
  const ImageSaveResult result = ImagePage_Save(file, Make(*stack, 0x60, {0, 1}, kHeader + 40), nullptr);
  EXPECT_TRUE(rb::SafeSaveFailureFired());
  EXPECT_EQ(result.outcome, ImageSaveResult::kFailed);
  EXPECT_EQ(result.message, "The file seq.png could not be saved.\nInput/output error.");
  EXPECT_EQ(imagetest::FileBytes(file.Path()), "old");
}

// A page that fails says why it failed, though the yield after it runs
// another save that fails for another reason, as a window closing then
// writes the preferences: the reason is read as the page fails, before the
// yield and the progress window's stop check.
TEST_F(ImagePageSave, AFailedPageKeepsItsReasonThoughAnotherSaveFailsMeanwhile) {
  const auto stack = RowStack({2, 2});
  const rb::FolderItem file(Path("seq.pct"));
  const rb::FolderItem elsewhere(Path("gone") / "GRESHAVO.pref");
  QPointer<ProgressWindow> progress = new ProgressWindow(nullptr);
  progress->Open("Saving...", 2);
  progress->Show();
  bool otherSaveFailed = false;
  testsupport::YieldSweep sweep(progress,
                                {{"another save", [&] { otherSaveFailed = !elsewhere.SaveBytes("preferences"); }}});
  // The pages' drawing yields too: the sweep waits for the bar to show the
  // failed page, and makes its move at the yield that follows.
  sweep.Stop();
  QObject::connect(progress->Progress(), &QProgressBar::valueChanged, [&sweep] {
    if (rb::SafeSaveFailureFired() && sweep.MovesMade() == 0) sweep.Resume();
  });
  rb::SetSafeSaveFailureCountdown(3, ENOSPC);  // the staging folder, page 1's file, its write
  const rb::Job save(nullptr);                 // as the image command runs it
  const ImageSaveResult result = ImagePage_Save(file, Make(*stack, 0x21, {0, 1, 2, 3}, kHeader + 40), progress);
  progress->Close();
  EXPECT_TRUE(rb::SafeSaveFailureFired());
  EXPECT_EQ(sweep.MovesMade(), 1);
  EXPECT_TRUE(otherSaveFailed) << "the other save ran in the yield after the failed page";
  EXPECT_EQ(result.outcome, ImageSaveResult::kFailed);
  EXPECT_EQ(result.message, "The file seq.pct could not be saved.\nThere is no space left on the disk.");
  EXPECT_FALSE(fs::exists(file.Path()));
}

}  // namespace
