// The information window's enzyme-information image: the blocks, comments
// and mark lines of the stripes as dumps on a fixed grid, the page breaks
// as a table, and whole images written and read back (a stripe taller than
// a page going on by rows, one page, an empty group).
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "app/fakevendors.h"
#include "framework/group2d.h"
#include "framework/runtimeexception.h"
#include "framework/uirecorder.h"
#include "imageexport/cinfowdw_image.h"
#include "imageexport/imagepage_.h"
#include "imageexport/rowband.h"
#include "imagepagefixture.h"
#include "infogroup.h"
#include "stripedump.h"
#include "vector/cstringshape.h"
#include "vector/cstripedvg.h"
#include "vector/cvectorgraphics.h"

namespace fs = std::filesystem;

namespace {

using imagetest::Enz;
using imagetest::TextDump;
using testsupport::FakeVendors;
using testsupport::Record;

// A stack on a fixed grid of 10 x 20 pixels, so that rows and columns do
// not hang on the installed fonts.
std::unique_ptr<CStripedVG> GridStack() {
  auto stack = std::make_unique<CStripedVG>();
  stack->SetUseOldRenderer(true);
  stack->SetXYgrid(10.0, 20.0);
  return stack;
}

std::shared_ptr<CVectorGraphics> GridStripe(CStripedVG& stack) {
  auto vg = std::make_shared<CVectorGraphics>();
  stack.Append(vg);
  return vg;
}

EnzymePtr Methylated(EnzymePtr e) {
  e->dam = {"GATC blocks", "", "", ""};
  e->dcm = {"", "", "", "CCWGG blocks"};
  e->star = "none";
  return e;
}

TEST(InfoImageBlock, AnEnzymeBlockIsLaidOutAsTheTabShowsIt) {
  FakeVendors vendors;
  // Vendor 0 (four buffers): a supplied buffer of 16 bytes stands half a
  // column left of its label, truncated; a second units without a second
  // code is not shown. Vendor 1 (no buffer set): no activity lines; a
  // second code shows "/" and the second units even when they are empty.
  Record first;
  first.buffer = "NEBuffer 3.1 Plu";
  first.units2 = "99";
  Record second;
  second.buffer = "2";
  second.temp = "65";
  second.code2 = "X";
  vendors.records = {{{5, 0}, first}, {{5, 1}, second}};
  CInfoWdw_Image image(vendors);
  const auto stack = GridStack();
  auto vg = GridStripe(*stack);

  image.Build_InfoVG(*vg, *Methylated(Enz(5, "AccB7I", "CCANNNNNTGG")), true, true, 3);

  const std::vector<std::string> expected = {
      "1,3 AccB7I _",
      "13,3 Recognition",
      "25,3 CCANNNNNTGG",
      "2,5 V0 _",
      "13,5 Supplied Buffer",
      "12,6 NEBuffer 3.1 Plu",
      "30,5 Reaction Temp.",
      "36,6 37",
      "46,5 % Activity in ",
      "60,5 Set0",
      "46,6 1",
      "46,7 100",
      "51,6 2",
      "51,7 75",
      "56,6 3",
      "56,7 50",
      "61,6 4",
      "61,7 10",
      "2,8 Code R0101  Units 500",
      "2,9 (last updated 2007/3/9)",
      "2,11 V1 _",
      "13,11 Supplied Buffer",
      "20,12 2",
      "30,11 Reaction Temp.",
      "36,12 65",
      "2,14 Code R0101/X  Units 500/",
      "2,15 (last updated 2007/3/9)",
      "74,3 Dam Metylation(GATC)",
      "75,4 * GATC blocks",
      "75,5 * ",
      "75,6 * ",
      "75,7 * ",
      "74,9 Dcm Metylation(CC(A/T)GG)",
      "75,10 * ",
      "75,11 * ",
      "75,12 * ",
      "75,13 * CCWGG blocks",
      "74,15 Star Activity: none",
  };
  EXPECT_EQ(TextDump(*vg), expected);
  EXPECT_EQ(vg->Height(), 3 + 2 + 2 * 6 + 1);
  EXPECT_EQ(vg->Width(), 103);
}

// Heights and widths a block leaves, and where its recognition label goes.
TEST(InfoImageBlock, BlockSizesFollowTheVendorsAndTheName) {
  struct Case {
    const char* name;
    std::string enzyme;
    std::string cc;
    bool withName;
    int vendorRecords;
    int height;  // from row 2
    int width;   // the stripe's width was 40
    std::string firstTexts;
  };
  const std::vector<Case> cases = {
      {"no vendor record: the methylation column's rows", "EcoRI", "", true, 0, 2 + 13, 103,
       "1,2 EcoRI _|13,2 Recognition"},
      {"three vendor records", "EcoRI", "", true, 3, 2 + 21, 103, "1,2 EcoRI _|13,2 Recognition"},
      {"a name of ten bytes moves the label to its length and 2", "Bsp1286I", "A", true, 0, 2 + 13, 103,
       "1,2 Bsp1286I/A _|12,2 Recognition"},
      {"a name of twelve bytes", "Bsp1286I", "ABC", true, 0, 2 + 13, 103, "1,2 Bsp1286I/ABC _|14,2 Recognition"},
      {"without the name", "EcoRI", "", false, 1, 2 + 13, 103, "1,2 Recognition|13,2 GAATTC"},
      {"cc beginning with 0: one row, as wide as it", "EcoRI", "0x", true, 3, 2 + 1, 40,
       "1,2 EcoRI/0x _|13,2 Recognition|25,2 GAATTC"},
      {"cc beginning with 0, a long site widens", "EcoRI", "0x", true, 0, 2 + 1, 13 + 12 + 30,
       "1,2 EcoRI/0x _|13,2 Recognition|25,2 NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeVendors vendors;
    for (int v = 0; v < c.vendorRecords; ++v) vendors.records[{9, v}] = Record();
    CInfoWdw_Image image(vendors);
    const auto stack = GridStack();
    auto vg = GridStripe(*stack);
    vg->SetWidth(40);
    const std::string site =
        std::string(c.name).find("long site") != std::string::npos ? std::string(30, 'N') : std::string("GAATTC");
    image.Build_InfoVG(*vg, *Enz(9, c.enzyme, site, c.cc), true, c.withName, 2);
    EXPECT_EQ(vg->Height(), c.height);
    EXPECT_EQ(vg->Width(), c.width);
    const std::vector<std::string> dump = TextDump(*vg);
    std::string first;
    for (size_t i = 0; i < dump.size() && i < 3 && first.size() < c.firstTexts.size(); ++i) {
      first += (i ? "|" : "") + dump[i];
    }
    EXPECT_EQ(first, c.firstTexts);
    if (!c.cc.empty() && c.cc[0] == '0') {
      EXPECT_EQ(dump.size(), 3u) << "no vendor block, no methylation column";
      EXPECT_EQ(vendors.lookups, 0);
    }
  }
}

// A comment's lines stand a row and one pixel apart: rows of 20 pixels, so
// 1.05 rows.
TEST(InfoImageBlock, ACommentIsWrappedAtAHundredColumnsItsLinesAPixelApart) {
  CInfoWdw_Image image;
  const auto stack = GridStack();
  auto vg = GridStripe(*stack);
  image.Build_CommentVG(*vg, std::string(150, 'c') + "\rshort", 1);
  const std::vector<std::string> expected = {"1,1 " + std::string(100, 'c'), "1,2.05 " + std::string(50, 'c'),
                                             "1,3.1 short"};
  EXPECT_EQ(TextDump(*vg), expected);
  EXPECT_EQ(vg->Height(), 5);  // Int(1 + 3 x 1.05 + 1)
  EXPECT_EQ(vg->Width(), 101);

  auto empty = GridStripe(*stack);
  empty->SetHeight(4);
  image.Build_CommentVG(*empty, "", 4);
  EXPECT_EQ(empty->Count(), 0);
  EXPECT_EQ(empty->Height(), 4);
  EXPECT_EQ(empty->Width(), 0);
}

class InfoImageGroup : public ::testing::Test {
 protected:
  std::vector<std::vector<std::string>> Stripes() {
    CInfoWdw_Image image(vendors);
    image.SetResult(&group, &group);
    stack = GridStack();
    image.Build_InfoSVG(*stack);
    std::vector<std::vector<std::string>> dumps;
    for (int i = 0; i < stack->StripeCount(); ++i) dumps.push_back(TextDump(stack->NthVG(i)));
    return dumps;
  }

  FakeVendors vendors;
  imagetest::InfoGroup group;
  std::unique_ptr<CStripedVG> stack;
};

// A key isoschizomer with a comment of three lines and one member, then an
// enzyme outside any group.
TEST_F(InfoImageGroup, AKeyIsoschizomerShowsItsCommentItsBlockAndEachMember) {
  EnzymePtr key = Enz(1, "EcoRI");
  EnzymePtr member = Enz(2, "MfeI", "CAATTG");
  member->SetHasIsoshizomers(true, false);
  key->SetHasIsoshizomers(true, true);
  key->AddIsoschizomer(member);
  group.Add(key);
  group.Add(Enz(3, "PstI", "CTGCAG"));
  group.comments = {{1, "one\rtwo\rthree"}, {3, "not shown: PstI is no key isoschizomer"}};

  const auto stripes = Stripes();
  ASSERT_EQ(stripes.size(), 2u);
  const std::vector<std::string> keyHead(stripes[0].begin(), stripes[0].begin() + 7);
  EXPECT_EQ(keyHead, (std::vector<std::string>{"0,0 a.EcoRI", "1,1 one", "1,2.05 two", "1,3.1 three", "1,5 EcoRI _",
                                               "13,5 Recognition", "25,5 GAATTC"}));
  // Block rows 5..17, an empty row, the member's block 19..31, an empty row.
  EXPECT_EQ(stack->NthVG(0).Height(), 33);
  int memberAt = -1;
  for (size_t i = 0; i < stripes[0].size(); ++i) {
    if (stripes[0][i] == "1,19 MfeI _") memberAt = int(i);
  }
  EXPECT_GT(memberAt, 0) << "the member's block, with its name";

  const std::vector<std::string> plainHead(stripes[1].begin(), stripes[1].begin() + 3);
  EXPECT_EQ(plainHead, (std::vector<std::string>{"0,0 b.PstI", "1,1 Recognition", "13,1 CTGCAG"}));
  EXPECT_EQ(stack->NthVG(1).Height(), 1 + 13 + 1);
  EXPECT_EQ(stack->Width(), 103);
}

TEST_F(InfoImageGroup, AGroupOfOneHasNoMarkLineAndANonKeyEnzymeNoName) {
  group.Add(Enz(1, "PstI", "CTGCAG"));
  const auto stripes = Stripes();
  ASSERT_EQ(stripes.size(), 1u);
  EXPECT_EQ(stripes[0].front(), "1,0 Recognition");
  EXPECT_EQ(stack->NthVG(0).Height(), 14);
}

TEST_F(InfoImageGroup, TheTwentySixthEnzymeIsZAndEveryLaterOneAStar) {
  for (int i = 0; i < 28; ++i) group.Add(Enz(i, "E" + std::to_string(i), "GATC", "0"));
  const auto stripes = Stripes();
  ASSERT_EQ(stripes.size(), 28u);
  EXPECT_EQ(stripes[0].front(), "0,0 a.E0/0");
  EXPECT_EQ(stripes[25].front(), "0,0 z.E25/0");
  EXPECT_EQ(stripes[26].front(), "0,0 *.E26/0");
  EXPECT_EQ(stripes[27].front(), "0,0 *.E27/0");
  // Only recognition rows without names: the stack is as wide as they are.
  EXPECT_EQ(stack->Width(), 1 + 12 + 4);
}

TEST(InfoImageGroupData, ABuilderWithoutDataFailsAsANilObject) {
  CInfoWdw_Image image;
  const auto stack = GridStack();
  EXPECT_THROW(image.Build_InfoSVG(*stack), rb::NilObjectException);
}

// A stripe of `height` rows on a stack, with a text on its first row and on
// every row down to the last `blankRows`, which show nothing.
void TextStripe(CStripedVG& stack, int height, int blankRows = 0) {
  auto vg = GridStripe(stack);
  for (int row = 0; row < height - blankRows; ++row) vg->DrawString("x", 0, row);
  vg->SetHeight(height);
}

// True when rows first..end - 1 of the stack show something on a page.
bool RowsShowSomething(const CStripedVG& stack, int32_t first, int32_t end) {
  std::shared_ptr<rb::Group2D> rows = stack.GetSelection(0, first, stack.Width(), end - first);
  RowBand::KeepBand(*rows, 0.0, (end - first) * stack.Ygrid());
  return rows->Count() > 0;
}

// (first row, end row) pairs; a stripe that does not fit what is left of a
// page opens the next, one taller than a page goes on by rows, and the
// empty rows that end it open no page of their own.
TEST(InfoImagePages, PagesHoldWholeStripesAndATallStripeGoesOnByRows) {
  struct Stripe {
    int height;
    int blankRows;
  };
  struct Case {
    const char* name;
    int pageRows;
    std::vector<Stripe> stripes;
    std::vector<int32_t> breaks;
  };
  const std::vector<Case> cases = {
      {"no stripe, no page", 20, {}, {}},
      {"the stripe that would not fit opens a page; the tall one is split",
       20,
       {{14, 0}, {6, 0}, {14, 0}, {25, 0}},
       {0, 20, 20, 34, 34, 54, 54, 59}},
      {"a stripe that fills the page exactly stays on it", 20, {{19, 0}, {1, 0}, {1, 0}}, {0, 20, 20, 21}},
      {"a first stripe taller than two pages", 10, {{25, 0}}, {0, 10, 10, 20, 20, 25}},
      {"the end of a split stripe shares its page", 10, {{25, 0}, {3, 0}, {3, 0}}, {0, 10, 10, 20, 20, 28, 28, 31}},
      {"the empty end of a split stripe opens no page", 10, {{23, 3}, {3, 0}}, {0, 10, 10, 20, 23, 26}},
      {"nor does it at the end of the stack", 86, {{89, 3}, {89, 3}}, {0, 86, 89, 175}},
      {"an end that shows a row shares its page", 86, {{89, 2}, {5, 0}}, {0, 86, 86, 94}},
      {"an empty stripe that fits is a page's rows", 10, {{4, 0}, {3, 3}}, {0, 7}},
      {"rows per page below 1 are 1", 0, {{2, 0}, {1, 0}}, {0, 1, 1, 2, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto stack = GridStack();
    for (const Stripe& stripe : c.stripes) TextStripe(*stack, stripe.height, stripe.blankRows);
    CInfoWdw_Image image;
    std::vector<int32_t> breaks = {99};
    EXPECT_EQ(image.Calc_PageBreak(*stack, c.pageRows, breaks), int32_t(c.breaks.size() / 2));
    EXPECT_EQ(breaks, c.breaks);
  }
}

// Three enzymes with fourteen vendor blocks each make stripes of 89 rows,
// whose last three rows are empty: on pages of 86 rows no page of the table
// shows nothing.
TEST(InfoImagePages, EveryPageOfAGroupOfTallEnzymesShowsSomething) {
  FakeVendors vendors;
  vendors.vendors = 14;
  for (int32_t id : {1, 2, 3})
    for (int32_t v = 0; v < 14; ++v) vendors.records[{id, v}] = Record();
  imagetest::InfoGroup group;
  group.Add(Enz(1, "EcoRI"));
  group.Add(Enz(2, "BamHI", "GGATCC"));
  group.Add(Enz(3, "HindIII", "AAGCTT"));
  CInfoWdw_Image image(vendors);
  image.SetResult(&group, &group);
  const auto stack = GridStack();
  image.Build_InfoSVG(*stack);
  ASSERT_EQ(stack->StripeCount(), 3);
  ASSERT_EQ(stack->NthVG(0).Height(), 89);

  std::vector<int32_t> breaks;
  const int32_t pages = image.Calc_PageBreak(*stack, 86, breaks);
  EXPECT_EQ(breaks, (std::vector<int32_t>{0, 86, 89, 175, 178, 264}));
  for (int32_t p = 0; p < pages; ++p) {
    EXPECT_TRUE(RowsShowSomething(*stack, breaks[size_t(2 * p)], breaks[size_t(2 * p + 1)])) << "page " << p + 1;
  }
}

// ---- whole images

class InfoImageFile : public ::testing::Test {
 protected:
  // The stack SaveInfoImage builds, for its grid.
  std::unique_ptr<CStripedVG> FontStack(double scale = 1.0) {
    auto s = std::make_unique<CStripedVG>();
    s->SetUseOldRenderer(true);
    s->SetXYgridWithFont("Monaco", 10 * scale, false, false, false);
    return s;
  }
  int HeaderHeight(int width, double scale = 1.0) {
    std::shared_ptr<CStringShape> title, date;
    return 3 * ImagePage_::ImagePage_Header("Information: pX", width, 0, scale, title, date);
  }
  ImageSaveResult Save(const fs::path& path, int32_t word) {
    CInfoWdw_Image image(vendors);
    image.SetResult(&group, &group);
    return image.SaveInfoImage(rb::FolderItem(path), word, "Monaco", 10, "Information: pX", nullptr);
  }

  rb::UiRecorder ui;
  FakeVendors vendors;
  imagetest::InfoGroup group;
  QTemporaryDir dir;
};

// Twenty vendor blocks make an enzyme taller than a page: it goes on over
// the next pages, each text on exactly one page and below its header.
TEST_F(InfoImageFile, AStripeTallerThanAPageGoesOnOverTheNextPagesByRows) {
  vendors.vendors = 20;
  for (int v = 0; v < 20; ++v) {
    Record r;
    r.updated = "v" + std::to_string(v);
    vendors.records[{1, v}] = r;
  }
  group.Add(Enz(1, "EcoRI"));
  group.Add(Enz(2, "PstI", "CTGCAG", "0"));
  const fs::path path = fs::path(dir.path().toStdString()) / "pX_Info.pct";
  ASSERT_EQ(Save(path, 0x21).outcome, ImageSaveResult::kSaved);

  const auto grid = FontStack();
  const int width = int((103 + 2) * grid->Xgrid());
  const int header = HeaderHeight(width);
  ASSERT_TRUE(fs::is_directory(path));
  std::multiset<std::string> shown;
  int pages = 0;
  for (int p = 1; fs::exists(path / ("P00" + std::to_string(p) + ".pct")); ++p) {
    const PictFile pict = imagetest::ReadPictFile(path / ("P00" + std::to_string(p) + ".pct"));
    ASSERT_TRUE(pict.ok()) << pict.error;
    EXPECT_EQ(pict.frameWidth, width);
    ++pages;
    for (const PictText& t : pict.texts) {
      if (t.macRoman.rfind("Information: pX", 0) == 0 || t.macRoman.empty()) continue;
      EXPECT_GT(t.y, header) << "page " << p << ": " << t.macRoman << " over the header";
      EXPECT_LE(t.y, pict.frameHeight) << "page " << p << ": " << t.macRoman << " below the page";
      shown.insert(t.macRoman);
    }
  }
  // 2 + 20 x 6 + 1 rows and an empty one: more than a page of about a
  // hundred rows at this font.
  EXPECT_GE(pages, 2);
  for (int v = 0; v < 20; ++v) {
    EXPECT_EQ(shown.count("(last updated v" + std::to_string(v) + ")"), 1u) << "vendor " << v;
  }
  EXPECT_EQ(shown.count("Star Activity: "), 1u);
  EXPECT_EQ(shown.count("b.PstI/0"), 1u);
  EXPECT_EQ(shown.count("Recognition"), 2u);
}

TEST_F(InfoImageFile, OnePageIsTheChosenFileWithASpareRowBelowTheStripes) {
  group.Add(Enz(1, "EcoRI"));
  group.Add(Enz(2, "PstI", "CTGCAG"));
  for (const int32_t word : {0x60, 0x70}) {
    SCOPED_TRACE(word);
    const double scale = word & 0x10 ? 2.0 : 1.0;
    const fs::path path = fs::path(dir.path().toStdString()) / ("one" + std::to_string(word) + ".png");
    ASSERT_EQ(Save(path, word).outcome, ImageSaveResult::kSaved);
    const auto grid = FontStack(scale);
    const QImage png(QString::fromStdString(path.string()));
    ASSERT_FALSE(png.isNull());
    const int width = int((103 + 2) * grid->Xgrid());
    EXPECT_EQ(png.width(), width);
    EXPECT_EQ(png.height(), int(HeaderHeight(width, scale) + std::ceil(2 * 15 * grid->Ygrid()) + grid->Ygrid()));
    EXPECT_EQ(png.dotsPerMeterX(), qRound(72 * scale / 0.0254));
  }
}

// A group without enzymes: the title and the date, on a page wide enough
// for both, with or without pages.
TEST_F(InfoImageFile, AnEmptyGroupWritesItsHeaderPage) {
  for (const int32_t word : {0x21, 0x01}) {
    SCOPED_TRACE(word);
    const fs::path path = fs::path(dir.path().toStdString()) / ("empty" + std::to_string(word) + ".pct");
    ASSERT_EQ(Save(path, word).outcome, ImageSaveResult::kSaved);
    ASSERT_TRUE(fs::is_regular_file(path));
    const PictFile pict = imagetest::ReadPictFile(path);
    ASSERT_TRUE(pict.ok()) << pict.error;
    ASSERT_FALSE(pict.texts.empty());
    EXPECT_EQ(pict.texts.front().macRoman, "Information: pX");
    std::shared_ptr<CStringShape> title, date;
    ImagePage_::ImagePage_Header("Information: pX", 0, 0, 1.0, title, date);
    EXPECT_GT(pict.frameWidth, title->StringWidth());
    EXPECT_GE(pict.frameHeight, HeaderHeight(pict.frameWidth));
  }
}

}  // namespace
