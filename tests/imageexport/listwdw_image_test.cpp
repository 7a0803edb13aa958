// The list window's image: its rows and their styles, the map rows' answers
// (dual cuts, placement on the molecule), the ruler step, the two stacks as
// built, and whole images written and read back (sizes, scale, pages of
// whole rows).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/findresultarray.h"
#include "core/search_fixtures.h"
#include "framework/job.h"
#include "framework/uirecorder.h"
#include "imageexport/clistwdw_image.h"
#include "imagepagefixture.h"
#include "vector/clayeredsvg.h"
#include "vector/clinerun.h"
#include "vector/cstringshape.h"
#include "vector/cstripedvg.h"
#include "vector/cvectorgraphics.h"

namespace fs = std::filesystem;

namespace {

using searchtest::MakeEnzyme;

// A result of `name` with cuts at the given positions (methylated where
// `met` says), dual with `offset` when it is not 0.
FindResultPtr Result(const std::string& name, std::vector<int32_t> cuts, int32_t offset = 0,
                     std::vector<bool> met = {}) {
  // The counter is shared by every test in this program run, so each enzyme gets an id of its own.
  // The ids depend on which tests ran before, so no expectation may rest on their values.
  static int32_t id = 0;
  auto r = std::make_shared<FindResult>(MakeEnzyme({.id = ++id, .name = name}));
  // An offset of 0 means a single cutter, which is why passing 0 and leaving the argument out give
  // the same result.
  r->isDual = offset != 0;
  r->dualOffset = offset;
  // `met` may be shorter than `cuts`: positions past its end count as not methylated, so the
  // default empty list methylates none.
  for (size_t i = 0; i < cuts.size(); ++i) r->Add(cuts[i], i < met.size() && met[i]);
  return r;
}

TEST(ListImageRows, HiddenZeroRowsAreLeftOutAndNamesAreStyledAsInTheList) {
  FindResultArray results;
  auto key = Result("Sau3AI", {10});
  auto member = Result("MboI", {10});
  // The first flag puts an enzyme among the isoschizomers, the second makes it the key of its
  // group. Both enzymes cut at 10, but only Sau3AI gets the second flag.
  key->info->SetHasIsoshizomers(true, true);
  member->info->SetHasIsoshizomers(true, false);
  // Three results cut and two do not, so hiding the zero rows leaves 3 of 5.
  results.data = {key, member, Result("EcoRI", {5, 50}, 0), Result("BamHI", {}), Result("HindIII", {})};
  CListWdw_Image image;
  image.SetResult(&results, true, {}, 100, false);
  EXPECT_EQ(image.PageHeight(), 3);
  // The same image is given its results a second time. Its rows must be built anew and not added
  // to the first three, or the height would be 8.
  image.SetResult(&results, false, {}, 100, false);
  ASSERT_EQ(image.PageHeight(), 5);
  EXPECT_EQ(image.Name(2), "EcoRI");
  EXPECT_EQ(image.Count(2), 2);
  EXPECT_EQ(image.Count(3), 0);
  EXPECT_TRUE(image.IsIsoschizomer(0) && image.IsKeyIsoschizomer(0));
  EXPECT_TRUE(image.IsIsoschizomer(1) && !image.IsKeyIsoschizomer(1));
  EXPECT_FALSE(image.IsIsoschizomer(2));

  // An image that was never given a result must still answer: no rows, and a name stack whose grid
  // reads -1, where a filled one at scale 2 has 1.
  CListWdw_Image none;
  EXPECT_EQ(none.PageHeight(), 0);
  EXPECT_EQ(none.EnzymeSVG(1.0, false)->Xgrid(), -1.0);
}

TEST(ListImageRows, ADualCutterOffersBothCutsOfEachSitePlacedOnTheMolecule) {
  FindResultArray results;
  // Three sites with a second cut 10 bases on, and only the last site, at 95, is methylated.
  results.data = {Result("Dual", {10, 40, 95}, 10, {false, false, true})};
  CListWdw_Image image;
  image.SetResult(&results, false, {}, 100, false);
  // Each site gives two neighbouring entries, its own cut and then the offset one: j / 2 is the
  // site, and an odd j is the second cut.
  ASSERT_EQ(image.mrdCount(0), 6);
  std::vector<int> linear;
  for (int j = 0; j < 6; ++j) linear.push_back(image.mrdPosition(0, j));
  // The last entry would be 95 + 10 = 105, past the 100 bases. It keeps its place as -1, so the
  // entries still pair up by site.
  EXPECT_EQ(linear, (std::vector<int>{10, 20, 40, 50, 95, -1})) << "past the end of a linear molecule: no cut";
  // Methylation belongs to the site, so entries 4 and 5 both have it, even though 5 has no
  // position here. Entry 3 is the second cut of the site at 40.
  EXPECT_TRUE(image.mrdIsMethylation(0, 5));
  EXPECT_TRUE(image.mrdIsMethylation(0, 4));
  EXPECT_FALSE(image.mrdIsMethylation(0, 3));
  EXPECT_FALSE(image.mrdWithInfo());
  EXPECT_EQ(image.mrdInfo(0, 0), "");
  image.SetResult(&results, false, {}, 100, true);
  // 105 - 100 = 5: the same cut that was dropped on the linear molecule.
  EXPECT_EQ(image.mrdPosition(0, 5), 5) << "a circular molecule wraps it round";
}

TEST(ListImageRuler, TheStepIsAPowerOfTenAbout50ScaledPixelsWide) {
  struct Case {
    int width;
    int length;
    double scale;
    int step;
  };
  // The expected steps are the smallest power of ten not below the whole bases in 50 scaled
  // pixels. 600 px for 5000 bases gives 416, so 1000; 500 px for 20 bases gives 2, so 10, but 19
  // bases give 1.9, cut to 1, so 1. Doubling both width and scale changes nothing. An empty map or
  // a width of 0 falls back to 1, and the last case ends at the largest power of ten that 32
  // signed bits hold.
  for (const Case& c : std::vector<Case>{{600, 5000, 1, 1000},
                                         {500, 300, 1, 100},
                                         {500, 100, 1, 10},
                                         {500, 20, 1, 10},
                                         {500, 19, 1, 1},
                                         {500, 0, 1, 1},
                                         {1200, 5000, 2, 1000},
                                         {0, 5000, 1, 1},
                                         {300, 2000000000, 1, 1000000000}}) {
    EXPECT_EQ(CListWdw_Image::Calc_ScaleSize(c.width, c.length, c.scale, false), c.step)
        << c.width << " px, " << c.length << " bases, scale " << c.scale;
  }
}

TEST(ListImageStacks, NamesAndNumbersFillTheirColumnsAndEachRowHasItsThreeMapRows) {
  FindResultArray results;
  auto key = Result("Sau3AI", {10, 30});
  auto member = Result("MboI", {10, 30});
  key->info->SetHasIsoshizomers(true, true);
  member->info->SetHasIsoshizomers(true, false);
  results.data = {key, member, Result("EcoRI", {5, 50, 120}), Result("BamHI", {})};
  CListWdw_Image image;
  // The third marker, 200, and EcoRI's cut at 120 lie outside the 100 bases on purpose: the line
  // counts at the end must leave them out.
  image.SetResult(&results, false, {20, 60, 200}, 100, false);

  int32_t nameWidth = 0, countWidth = 0;
  // Both widths come back through the reference arguments. The expected positions below are built
  // from them and not from fixed numbers, as text widths depend on the font.
  const int32_t sum = image.Calc_NameMinimumWidth(2.0, nameWidth, countWidth);
  EXPECT_EQ(sum, nameWidth + countWidth);
  EXPECT_GT(nameWidth, countWidth);
  const std::unique_ptr<CStripedVG> names = image.EnzymeSVG(2.0, false);
  EXPECT_EQ(names->Xgrid(), 1.0);
  EXPECT_EQ(names->Ygrid(), 40.0);
  // Across, a grid unit is one pixel; down, it is a whole row of 40 pixels. The 10 between the
  // columns leaves 5 on each side of the name, which starts at 5.
  EXPECT_EQ(names->Width(), nameWidth + 10 + countWidth);
  ASSERT_EQ(names->StripeCount(), 4);
  struct Expected {
    const char* name;
    bool underline;
    bool italic;
    const char* count;
  };
  // Every isoschizomer is underlined, but only one that is not the key is italic. A row without
  // cuts still shows its 0.
  const std::vector<Expected> rows = {{"Sau3AI", true, false, "2"},
                                      {"MboI", true, true, "2"},
                                      {"EcoRI", false, false, "3"},
                                      {"BamHI", false, false, "0"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[size_t(i)].name);
    const CVectorGraphics& stripe = names->NthVG(i);
    EXPECT_EQ(stripe.Height(), 1);
    ASSERT_EQ(stripe.Count(), 2);
    const auto* name = dynamic_cast<const CStringShape*>(stripe.Item(0).get());
    const auto* count = dynamic_cast<const CStringShape*>(stripe.Item(1).get());
    // A shape of another type makes the cast null, so the test must stop here before either
    // pointer is used.
    ASSERT_TRUE(name && count);
    EXPECT_EQ(name->Text(), rows[size_t(i)].name);
    EXPECT_EQ(name->X(), 5.0);
    EXPECT_EQ(name->Y(), 0.5);
    EXPECT_EQ(name->Alignment(), 8);
    EXPECT_EQ(name->TextSize(), 20.0);
    EXPECT_EQ(name->Underline(), rows[size_t(i)].underline);
    EXPECT_EQ(name->Italic(), rows[size_t(i)].italic);
    EXPECT_EQ(count->Text(), rows[size_t(i)].count);
    // Dividing by 2.0 keeps the half pixel when the column's width is odd.
    EXPECT_EQ(count->X(), nameWidth + 10 + countWidth / 2.0);
    EXPECT_EQ(count->Alignment(), 9);
    EXPECT_FALSE(count->Underline() || count->Italic());
  }

  int32_t step = 0;
  const std::unique_ptr<CLayeredSVG> map = image.MapSVG(500, 0, 100, 2.0, false, step);
  EXPECT_EQ(step, CListWdw_Image::Calc_ScaleSize(500, 100, 2.0, false));
  // Layer 0 holds the ruler, layer 1 the markers and layer 2 the cuts. Each has a stripe for every
  // row, so one row index serves all three.
  ASSERT_EQ(map->Count(), 3);
  EXPECT_EQ(map->Ygrid(), 40.0);
  for (int layer = 0; layer < 3; ++layer) {
    EXPECT_EQ(map->NthLayer(layer).StripeCount(), 4) << layer;
    EXPECT_EQ(map->NthLayer(layer).Width(), 500) << layer;
  }
  // Lines of a row's stripe in a layer.
  const auto lines = [&map](int layer, int row) {
    int count = 0;
    const CVectorGraphics& stripe = map->NthLayer(layer).NthVG(row);
    // One run can hold many lines, so the lines inside the runs are added up, not the stripe's
    // items. Shapes of other types are passed over.
    for (int i = 0; i < stripe.Count(); ++i) {
      if (const auto* run = dynamic_cast<const rb::LineRun*>(stripe.Item(i).get())) count += run->Count();
    }
    return count;
  };
  // BamHI has no cuts, yet its row shows the markers 20 and 60, as they belong to the map and not
  // to an enzyme.
  EXPECT_EQ(lines(1, 3), 2) << "the markers inside the map";
  EXPECT_EQ(lines(2, 2), 2) << "EcoRI's cuts on the map; 120 lies past it";
  EXPECT_EQ(lines(2, 3), 0);
  EXPECT_EQ(lines(0, 0), lines(0, 3)) << "every row has the same ruler";
}

// A save the user asked to stop builds no more rows of its stacks (a
// genome's map rows take long), however many there are: it ends before it
// writes.
TEST(ListImageStacks, NoRowIsBuiltOnceTheSaveIsAskedToStop) {
  FindResultArray results;
  results.data = {Result("EcoRI", {5, 50}), Result("BamHI", {20})};
  CListWdw_Image image;
  image.SetResult(&results, false, {}, 100, false);
  const rb::Job save(nullptr);
  const rb::Job::StopsWhenAsked stops;
  // The job and its readiness to stop must exist before the ask and stay alive while the stacks
  // are built. There are two results, so the 0 stripes below can only come from the stop.
  ASSERT_TRUE(rb::Job::AskEveryJobToStop());
  EXPECT_EQ(image.EnzymeSVG(1.0, false)->StripeCount(), 0);
  int32_t step = 0;
  const std::unique_ptr<CLayeredSVG> map = image.MapSVG(300, 0, 100, 1.0, false, step);
  // The map still comes back with its three layers, each of them empty.
  for (int layer = 0; layer < 3; ++layer) EXPECT_EQ(map->NthLayer(layer).StripeCount(), 0) << layer;
}

// GoogleTest makes a new fixture for each test, so each has an empty folder of its own, which goes
// with the fixture.
class ListImageFiles : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return fs::path(dir.path().toStdString()) / name; }
  // `count` results named Enz001 ... each cutting once.
  static FindResultArray Rows(int count) {
    FindResultArray results;
    for (int i = 1; i <= count; ++i) {
      std::string name = std::to_string(i);
      // Zeros pad the number to three digits, so `count` must stay below 1000: a fourth digit
      // would make the unsigned subtraction wrap to a huge length. The cuts at 10, 20 and so on
      // stay on the 5000-base map of Save up to 500 rows.
      results.data.push_back(Result("Enz" + std::string(3 - name.size(), '0') + name, {i * 10}));
    }
    return results;
  }
  ImageSaveResult Save(const FindResultArray& results, bool hideZero, int32_t word, const std::string& name) {
    CListWdw_Image image;
    // The image is handed a pointer to the caller's results and is gone when this method returns,
    // so a temporary from Rows() lives long enough.
    image.SetResult(&results, hideZero, {}, 5000, false);
    return image.SaveImage(rb::FolderItem(Path(name)), word, 0, 5000, 300, "Map: test", "5000 bp", nullptr);
  }
  // The names drawn on a vector page.
  static int NameRows(const PictFile& page) {
    int rows = 0;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that leaves out the title and the counts.
    for (const PictText& t : page.texts) rows += t.macRoman.rfind("Enz", 0) == 0 ? 1 : 0;
    return rows;
  }

  rb::UiRecorder ui;
  QTemporaryDir dir;
};

TEST_F(ListImageFiles, PagesHoldFixedChunksOfRowsAtTheFullPageHeight) {
  ASSERT_EQ(Save(Rows(200), false, 0x21, "many").outcome, ImageSaveResult::kSaved);
  const PictFile first = imagetest::ReadPictFile(Path("many") / "P001.pct");
  ASSERT_TRUE(first.ok()) << first.error;
  // The rows of a full page are measured, not fixed, so the cases below sit exactly on the page
  // limit whatever the row height. The check that follows keeps them from being trivial.
  const int rowsPerPage = NameRows(first);
  ASSERT_GT(rowsPerPage, 5);
  EXPECT_EQ(first.frameHeight, first.frameWidth * 3 / 2);

  // A page filled exactly stays a single file at the path itself, with no page count in its title.
  ASSERT_EQ(Save(Rows(rowsPerPage), false, 0x21, "exact.pct").outcome, ImageSaveResult::kSaved);
  ASSERT_TRUE(fs::is_regular_file(Path("exact.pct")));
  const PictFile exact = imagetest::ReadPictFile(Path("exact.pct"));
  EXPECT_EQ(exact.frameHeight, first.frameHeight);
  EXPECT_EQ(exact.texts.front().macRoman, "Map: test");

  // One row more turns the same kind of path into a folder, whose second page holds just that row.
  ASSERT_EQ(Save(Rows(rowsPerPage + 1), false, 0x21, "more.pct").outcome, ImageSaveResult::kSaved);
  const PictFile second = imagetest::ReadPictFile(Path("more.pct") / "P002.pct");
  EXPECT_EQ(second.texts.front().macRoman, "Map: test (2/2)");
  EXPECT_EQ(NameRows(second), 1);
  EXPECT_FALSE(fs::exists(Path("more.pct") / "P003.pct"));
}

TEST_F(ListImageFiles, TheWidthAddsBothColumnsAndMarginsAndHighResolutionDoublesEverything) {
  FindResultArray results = Rows(3);
  ASSERT_EQ(Save(results, false, 0x40, "low.png").outcome, ImageSaveResult::kSaved);
  ASSERT_EQ(Save(results, false, 0x50, "high.png").outcome, ImageSaveResult::kSaved);
  CListWdw_Image image;
  image.SetResult(&results, false, {}, 5000, false);
  // The name stack is measured at each scale, since text at double size need not be exactly twice
  // as wide. The map's 300 and the margins' 20 do double.
  const int names1 = image.EnzymeSVG(1.0, false)->WidthPixels();
  const int names2 = image.EnzymeSVG(2.0, false)->WidthPixels();
  const QImage low(QString::fromStdString(Path("low.png").string()));
  const QImage high(QString::fromStdString(Path("high.png").string()));
  EXPECT_EQ(low.width(), names1 + 300 + 20);
  EXPECT_EQ(high.width(), names2 + 600 + 40);
  // Qt gives dots per metre; times 0.0254 that is dots per inch. PNG stores whole dots per metre,
  // so 72 dpi comes back as 2835 * 0.0254 = 72.009, hence the tolerance.
  EXPECT_NEAR(low.dotsPerMeterX() * 0.0254, 72, 0.5);
  EXPECT_NEAR(high.dotsPerMeterX() * 0.0254, 144, 0.5);
}

// Pixels that differ at the 5 bits a component that a 16-bit page keeps.
int Differing(const QImage& a, const QImage& b) {
  // A negative answer keeps images of different sizes from passing as equal. Two images that both
  // failed to load have the same size and would give 0, so callers must check that one of them is
  // not null.
  if (a.size() != b.size()) return -1;
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      // Shifting by 3 drops the low bits: 255 and 248 both become 31 and count as equal, while 247
      // becomes 30. A pixel adds at most 1, however many components differ.
      differing += (qRed(p) >> 3) != (qRed(q) >> 3) || (qGreen(p) >> 3) != (qGreen(q) >> 3) ||
                   (qBlue(p) >> 3) != (qBlue(q) >> 3);
    }
  return differing;
}

// The same page as PNG and as a PICT bitmap, read back through Qt, through
// the test reader and, when installed, through ImageMagick: one picture.
TEST_F(ListImageFiles, APNGAndAPICTBitmapOfAPageHoldTheSamePixels) {
  FindResultArray results = Rows(4);
  // One row is underlined and italic, so that styled text is compared too.
  results.data[1]->info->SetHasIsoshizomers(true, false);
  ASSERT_EQ(Save(results, false, 0x40, "page.png").outcome, ImageSaveResult::kSaved);
  ASSERT_EQ(Save(results, false, 0x00, "page.pct").outcome, ImageSaveResult::kSaved);
  const QImage png = QImage(QString::fromStdString(Path("page.png").string())).convertToFormat(QImage::Format_RGB32);
  const PictFile pict = imagetest::ReadPictFile(Path("page.pct"));
  ASSERT_TRUE(pict.ok()) << pict.error;
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(Differing(png, pict.image), 0);
  // Not a blank page: the names, numbers and map lines are there.
  int dark = 0;
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) dark += qGray(png.pixel(x, y)) < 128;
  EXPECT_GT(dark, 200);

  const QString convert = QStandardPaths::findExecutable("convert");
  ASSERT_FALSE(convert.isEmpty()) << "ImageMagick (convert) is not installed (scripts/deps.sh installs it)";
  const QString read = QString::fromStdString(Path("read.png").string());
  // The call waits for the program to end and gives its exit code, so the file is complete before
  // it is read back.
  ASSERT_EQ(QProcess::execute(convert, {QString::fromStdString(Path("page.pct").string()), read}), 0);
  EXPECT_EQ(Differing(QImage(read).convertToFormat(QImage::Format_RGB32), png), 0);
}

TEST_F(ListImageFiles, WithEveryRowHiddenTheImageIsItsHeader) {
  FindResultArray results;
  results.data = {Result("BamHI", {}), Result("HindIII", {})};
  // Both formats keep their texts as text, so the header can be read back. The word in the file
  // name gives each its own file.
  for (int32_t word : {0x21, 0x01}) {
    SCOPED_TRACE(word);
    const std::string name = "empty" + std::to_string(word) + ".pct";
    ASSERT_EQ(Save(results, true, word, name).outcome, ImageSaveResult::kSaved);
    const PictFile page = imagetest::ReadPictFile(Path(name));
    ASSERT_TRUE(page.ok()) << page.error;
    EXPECT_EQ(imagetest::Texts(page), (std::vector<std::string>{"Map: test", "5000 bp"}));
  }
}

}  // namespace
